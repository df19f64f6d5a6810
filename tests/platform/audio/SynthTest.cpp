// Synthesised sounds: length, loudness, clean edges, pitch measured by zero
// crossings, layering, tunes, the recipe format's errors, and WAV output.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/audio/WavFile.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing::HasSubstr;
using testing_support::SceneTest;

namespace {
constexpr int kRate = Synth::kSampleRate;

// Frequency from sign changes between seconds a and b.
double Pitch(const std::vector<float>& s, double a, double b) {
    // The end is clamped to the samples, but the division below uses the full b - a, so the range
    // should lie inside the sound or the pitch reads too low.
    const size_t from = size_t(a * kRate), to = std::min(s.size(), size_t(b * kRate));
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    // A tone changes sign twice per cycle: 440 Hz over 0.4 s gives 352 crossings, 176 cycles, and
    // 176 / 0.4 = 440.
    return crossings / 2.0 / (b - a);
}

// The default end is clamped to the sample count, so it means up to the end. An empty range gives
// 0, the same as silence.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The largest jump between neighbouring samples, which is what is heard as a click. It sees only
// jumps inside the vector, not the one from silence into the first sample.
float MaxStep(const std::vector<float>& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// Uses EXPECT because an ASSERT cannot return from a function with a result. On failure the test
// goes on with an empty recipe, so later checks may fail as well.
SynthRecipe Must(const std::string& xml) {
    std::optional<SynthRecipe> r = SynthRecipe::Parse(xml);
    EXPECT_TRUE(r.has_value()) << xml;
    return r.value_or(SynthRecipe{});
}

using SynthTest = SceneTest;
}  // namespace

TEST_F(SynthTest, EveryWaveHasItsLengthPitchAndCleanEdges) {
    struct Case {
        const char* voice;
        double pitch;  // 0: not a tone
    };
    const Case cases[] = {
        {"wave='sine' freq='440'", 440},
        {"wave='square' freq='440' duty='0.3'", 440},
        {"wave='square' freq='440' lowpass='2000'", 440},
        {"wave='triangle' freq='440'", 440},
        {"wave='saw' freq='220'", 220},
        {"wave='noise'", 0},
        {"wave='noise' freq='300' lowpass='3000'", 0},
    };
    // Each voice gets the same length, volume and envelope from the text around it, so only the
    // wave and its filter differ between cases.
    for (const Case& c : cases) {
        const SynthRecipe r =
            Must(std::string("<sound name='t' duration='0.5' volume='0.8'><voice ") + c.voice +
                 " attack='0.01' release='0.05'/></sound>");
        const AudioClipPtr clip = Synth::Render(r);
        ASSERT_NE(clip, nullptr) << c.voice;
        EXPECT_EQ(clip->samples(), kRate / 2) << c.voice;
        EXPECT_EQ(clip->frequency(), kRate);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->name(), "t");
        const std::vector<float> s(clip->floatData().begin(), clip->floatData().end());
        // Filters and duty change a wave's raw level, yet the loudest sample must come out at the
        // sound's 0.8.
        EXPECT_NEAR(Peak(s), 0.8f, 1e-4) << c.voice << ": normalised to the recipe's peak";
        EXPECT_LT(std::fabs(s.front()), 1e-3) << c.voice;
        EXPECT_LT(std::fabs(s.back()), 1e-3) << c.voice;
        // The release of 0.05 s is 2205 samples at 44100 Hz, so the last 20 lie in the final
        // hundredth of the fade.
        EXPECT_LT(Peak(s, s.size() - 20), 0.05f) << c.voice << ": fades out to the end";
        if (c.pitch > 0) {
            // The window avoids the attack, over by 0.01 s, and the release, which begins at 0.45
            // s. One crossing more or less shifts the result by 1.25 Hz, inside the 1% allowed
            // (4.4 Hz at 440).
            EXPECT_NEAR(Pitch(s, 0.05, 0.45), c.pitch, c.pitch * 0.01) << c.voice;
        }
    }
}

TEST_F(SynthTest, AZeroAttackOrReleaseStillFadesInsteadOfClicking) {
    const SynthRecipe r = Must(
        "<sound name='hard' duration='0.11'>"
        "<voice wave='square' freq='40' attack='0' decay='0' sustain='1' release='0'/></sound>");
    // At 40 Hz the wave's own edges fall at 551 and 4410 samples, clear of both ends.
    const std::vector<float> s = Synth::RenderSamples(r);
    // 200 samples at either end, free of the wave's own edges, so a large step in them can only
    // come from a missing fade.
    const std::vector<float> head(s.begin(), s.begin() + 200), tail(s.end() - 200, s.end());
    EXPECT_LT(MaxStep(head), 0.1f);
    EXPECT_LT(MaxStep(tail), 0.1f);
    // MaxStep cannot see the jump between silence and the outermost samples, so those are checked
    // to be near zero on their own.
    EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 1e-3);
}

TEST_F(SynthTest, NoiseIsTheSameEveryTimeButNotSilent) {
    const SynthRecipe r = Must("<sound name='hit' duration='0.2'><voice wave='noise'/></sound>");
    const std::vector<float> a = Synth::RenderSamples(r), b = Synth::RenderSamples(r);
    // Exact equality, sample by sample: the noise must start from the same state on each render
    // and not carry on from the last one.
    EXPECT_EQ(a, b);
    double energy = 0;
    for (float x : a) energy += x * x;
    // The root mean square. A peak would not do, as one stray sample could raise it in an
    // otherwise silent sound.
    EXPECT_GT(std::sqrt(energy / double(a.size())), 0.1);
}

TEST_F(SynthTest, SlideMovesThePitchFromStartToEnd) {
    const SynthRecipe r = Must(
        "<sound name='up'><voice freq='200' slide='800' duration='1' release='0.01'/></sound>");
    const std::vector<float> s = Synth::RenderSamples(r);
    // Exponential: a quarter of the way is 200 × 4^0.25 = 283 Hz.
    EXPECT_NEAR(Pitch(s, 0.2, 0.3), 200 * std::pow(4.0, 0.25), 15);
    // Three quarters of the way is 200 × 4^0.75 = 566 Hz. The tolerance is wide because the pitch
    // moves within the window, and one crossing in 0.1 s already counts for 5 Hz.
    EXPECT_NEAR(Pitch(s, 0.7, 0.8), 200 * std::pow(4.0, 0.75), 30);
}

TEST_F(SynthTest, LayeredVoicesStartOnTimeAndNeverClip) {
    const SynthRecipe r = Must(
        "<sound name='two' volume='0.9'>"
        "<voice freq='440' duration='0.2'/>"
        "<voice freq='880' start='0.3' duration='0.2'/>"
        "</sound>");
    // The sound gives no duration, so its length is the end of the last voice: 0.3 + 0.2.
    EXPECT_FLOAT_EQ(r.Length(), 0.5f);
    const std::vector<float> s = Synth::RenderSamples(r);
    EXPECT_EQ(s.size(), size_t(kRate / 2));
    EXPECT_NEAR(Pitch(s, 0.02, 0.18), 440, 5);
    // One sample is left out at each side, where rounding seconds to samples could touch a voice.
    // The rest must be exactly zero, not just quiet.
    EXPECT_EQ(Peak(s, size_t(0.2 * kRate) + 1, size_t(0.3 * kRate) - 1), 0.0f)
        << "the gap is silent";
    EXPECT_NEAR(Pitch(s, 0.32, 0.48), 880, 9);

    // Three full voices on top of each other still peak at the recipe's volume.
    const SynthRecipe loud = Must(
        "<sound name='stack' duration='0.3' volume='1'>"
        "<voice wave='square'/><voice wave='saw' freq='441'/><voice wave='noise' volume='4'/>"
        "</sound>");
    // The noise alone asks for four times the normal level, so the sum goes far over the limit
    // unless the mix is scaled down.
    EXPECT_LE(Peak(Synth::RenderSamples(loud)), 1.0f);
}

TEST_F(SynthTest, AVoicePastTheSoundsEndIsCutAndStillEndsSilent) {
    const SynthRecipe r = Must(
        "<sound name='cut' duration='0.25'><voice wave='square' duration='2' "
        "release='0.1'/></sound>");
    // The voice's own release would come at the end of its 2 s, long after the cut at 0.25 s. The
    // fade has to happen at the cut instead.
    const std::vector<float> s = Synth::RenderSamples(r);
    EXPECT_EQ(s.size(), size_t(kRate / 4));
    EXPECT_LT(std::fabs(s.back()), 1e-3);
}

TEST_F(SynthTest, ATuneHasItsNotesInTimeAndJoinsItselfWithoutAClick) {
    const SynthRecipe r = Must(
        "<sound name='bgm' tempo='120'>"
        "<voice wave='sine' notes='C5 8, E5 8, G5 4, R 4' attack='0.01' release='0.03'/>"
        "</sound>");
    const std::vector<float> s = Synth::RenderSamples(r);
    ASSERT_EQ(s.size(), size_t(1.5 * kRate)) << "two eighths, a quarter and a quarter rest at 120";
    // A beat lasts 0.5 s at tempo 120, so the notes span 0 to 0.25, 0.25 to 0.5 and 0.5 to 1 s.
    // The windows stay inside them, clear of the fades.
    EXPECT_NEAR(Pitch(s, 0.03, 0.22), 523.25, 8);
    EXPECT_NEAR(Pitch(s, 0.28, 0.47), 659.26, 8);
    EXPECT_NEAR(Pitch(s, 0.55, 0.95), 783.99, 8);
    EXPECT_EQ(Peak(s, size_t(kRate)), 0.0f) << "the rest";
    // Each note fades to nothing at its end, so neither the note changes nor the
    // loop's wrap from the last sample to the first can click.
    for (double edge : {0.25, 0.5, 1.0})
        EXPECT_LT(Peak(s, size_t(edge * kRate) - 2, size_t(edge * kRate) + 2), 0.01f) << edge;
    // A full-scale sine at 784 Hz, the highest note here, moves by at most 2π × 784 / 44100 =
    // 0.112 per sample. A larger step than 0.15 would be a break in the wave.
    EXPECT_LT(MaxStep(s), 0.15f);
    EXPECT_LT(std::fabs(s.back() - s.front()), 1e-3);
}

TEST_F(SynthTest, NotesParseNamesAccidentalsOctavesAndLengths) {
    struct Case {
        const char* text;
        float frequency, beats;
    };
    // Lengths are note values counted in quarter-note beats: 8 is half a beat, 1 is four, and a
    // dot adds half again, so "4." is 1.5. Without a length the note is a quarter. A rest has
    // frequency 0.
    const Case cases[] = {
        {"A4", 440.0f, 1.0f},     {"A4 8", 440.0f, 0.5f},         {"a4 4.", 440.0f, 1.5f},
        {"C4 1", 261.626f, 4.0f}, {"C#5 16", 554.365f, 0.25f},    {"Bb3 2", 233.082f, 2.0f},
        {"R 4", 0.0f, 1.0f},      {"  E5   8  ", 659.255f, 0.5f},
    };
    for (const Case& c : cases) {
        const std::vector<SynthNote> n = SynthRecipe::ParseNotes(c.text);
        ASSERT_EQ(n.size(), 1u) << c.text;
        EXPECT_NEAR(n[0].frequency, c.frequency, 0.01f) << c.text;
        EXPECT_FLOAT_EQ(n[0].beats, c.beats) << c.text;
    }
    // Empty entries, from a doubled or a trailing comma, are skipped without an error.
    EXPECT_EQ(SynthRecipe::ParseNotes("C5 8, E5 8,, G5 4,").size(), 3u);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(SynthTest, RecipeErrorsAreLoggedWithTheRecipesName) {
    struct Case {
        const char* xml;
        const char* error;
        bool parses;  // with the bad value left at its default
    };
    // A bad value, attribute or child element is logged and the recipe survives. Broken XML, a
    // missing sound element or a sound left with nothing to play gives no recipe.
    const Case cases[] = {
        {"<sound name='x'><voice duration='0.1'", "XML error at line 1", false},
        {"<sounds/>", "no <sound> element", false},
        {"<sound name='x'/>", "\"x\": no voice to play", false},
        {"<sound name='x'><voice/></sound>", "\"x\": voice 1: has no length", false},
        {"<sound name='x'><voice wave='sawtooth' duration='0.1'/></sound>",
         "unknown wave \"sawtooth\"", true},
        {"<sound name='x'><voice attack='fast' duration='0.1'/></sound>",
         "bad value \"fast\" for attack", true},
        {"<sound name='x'><voice freq='99999' duration='0.1'/></sound>", "freq 99999 is outside",
         true},
        {"<sound name='x'><voice atack='0.1' duration='0.1'/></sound>",
         "unknown attribute \"atack\"", true},
        {"<sound name='x' tempo='0'><voice notes='C5 4'/></sound>", "tempo 0 is outside", true},
        {"<sound name='x'><voice notes='C5 8, H5 4, C5 3.5, C 4'/></sound>", "bad note \"H5 4\"",
         true},
        {"<sound name='x'><voice notes='H5 4'/></sound>", "voice 1: no playable notes", false},
        {"<sound name='x'><voice duration='0.1'><env/></voice></sound>", "unknown element <env>",
         true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error logged by an earlier one cannot satisfy the check.
        log->Clear();
        const std::optional<SynthRecipe> r = SynthRecipe::Parse(c.xml);
        EXPECT_EQ(r.has_value(), c.parses) << c.xml;
        EXPECT_TRUE(log->HasError(c.error))
            << c.xml << "\n  errors: " << testing::PrintToString(log->errors());
    }

    log->Clear();
    const SynthRecipe bad =
        Must("<sound name='x'><voice notes='C5 8, H5 4, C5 3.5, C 4, E5 8'/></sound>");
    ASSERT_EQ(bad.voices.size(), 1u);
    // The first and last notes remain. H5 is no note name, 3.5 no valid length, and C lacks its
    // octave: three bad notes, one error each.
    EXPECT_EQ(bad.voices[0].notes.size(), 2u) << "the good notes stay";
    EXPECT_EQ(log->errors().size(), 3u);

    const SynthRecipe defaults =
        Must("<sound name='x'><voice attack='fast' freq='-3' duration='0.1'/></sound>");
    EXPECT_FLOAT_EQ(defaults.voices[0].envelope.attack, SynthEnvelope{}.attack);
    // A frequency out of range falls back to the default 440 and is not moved to the nearest
    // limit.
    EXPECT_FLOAT_EQ(defaults.voices[0].frequency, 440.0f);
}

TEST_F(SynthTest, AnEndlessTuneIsCutAtTheLimit) {
    std::string notes;
    // At tempo 20 a beat is 3 s and a whole note 12 s, so 200 of them would run for 2400 s, twenty
    // times the limit.
    for (int i = 0; i < 200; ++i) notes += "C4 1,";
    const SynthRecipe r =
        Must("<sound name='long' tempo='20'><voice notes='" + notes + "'/></sound>");
    EXPECT_FLOAT_EQ(r.Length(), SynthRecipe::kMaxSeconds);
    EXPECT_TRUE(log->HasError("\"long\": longer than 120 s"));

    // A recipe made in code skips the parser's checks; a zero tempo must not
    // divide by zero.
    SynthRecipe coded;
    coded.name = "coded";
    coded.tempo = 0;
    coded.voices.push_back(SynthVoice{});
    coded.voices[0].notes = SynthRecipe::ParseNotes("C5 4, D5 4");
    // The zero tempo is taken as 20, the lowest used here: two quarter notes of 60 / 20 = 3 s each
    // make 6 s.
    EXPECT_FLOAT_EQ(coded.Length(), 2 * 60.0f / 20.0f);
    EXPECT_EQ(Synth::RenderSamples(coded).size(), size_t(6 * kRate));
}

TEST_F(SynthTest, ABankRendersItsGoodRecipesInOrder) {
    const std::string xml =
        "<sounds>\n"
        "  <sound name='jump' duration='0.1'><voice wave='square'/></sound>\n"
        "  <sound name='broken'/>\n"
        "  <sound name='coin'><voice notes='B5 16, E6 8.'/></sound>\n"
        "</sounds>\n";
    const std::vector<AudioClipPtr> clips = Synth::RenderAll(xml);
    // The sound without a voice is logged and dropped, and it leaves no null entry between its
    // neighbours.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "jump");
    EXPECT_EQ(clips[1]->name(), "coin");
    // A sixteenth is 0.25 beats and a dotted eighth 0.75. The recipe names no tempo, and the
    // default gives half a second per beat.
    EXPECT_NEAR(clips[1]->length(), (0.25 + 0.75) * 0.5, 1e-4);
    EXPECT_TRUE(log->HasError("\"broken\": no voice to play"));

    // The same from the assets folder.
    const std::string assets = testing_support::MakeTempDir("assets");
    ASSERT_TRUE(Files::WriteAllText(Files::Combine(assets, "Sounds.xml"), xml));
    // The assets path is shared by the whole program, so it is saved here and put back at the end
    // for the tests that follow.
    const std::string oldAssets = Resources::AssetsPath();
    Resources::SetAssetsPath(assets);
    EXPECT_EQ(Synth::LoadBank("Sounds").size(), 2u);
    EXPECT_TRUE(Synth::LoadBank("NoSuchSounds").empty());
    EXPECT_TRUE(log->HasError("\"NoSuchSounds\" not found"));
    Resources::SetAssetsPath(oldAssets);
}

TEST_F(SynthTest, AClipWritesAsA16BitWav) {
    const AudioClipPtr clip =
        AudioClip::FromFloat("s", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}, 2, 22050);
    ASSERT_NE(clip, nullptr);
    const std::string path = Files::Combine(dataDir, "s.wav");
    ASSERT_TRUE(WavFile::Write(*clip, path));
    const std::optional<std::string> text = Files::ReadAllText(path);
    ASSERT_TRUE(text.has_value());
    const std::string& b = *text;
    // A 44-byte header, then six 16-bit samples of 2 bytes each.
    ASSERT_EQ(b.size(), 44u + 12u);
    // WAV numbers are little-endian. The cast to uint8_t matters: where char is signed, a byte of
    // 0x80 or more would otherwise extend its sign over the upper bits.
    auto u16 = [&](size_t at) {
        return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u) << "PCM";
    EXPECT_EQ(u16(22), 2u) << "channels";
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: a stereo frame of 16-bit samples takes 4 bytes, which is also the block
    // size checked next.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 8192};
    // Full scale is 32767 on both sides, so -1 gives -32767. A difference of 1 is allowed for
    // rounding: 0.5 × 32767 is 16383.5 and may go either way.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(int16_t(u16(44 + 2 * size_t(i))), expected[i], 1) << i;
}
