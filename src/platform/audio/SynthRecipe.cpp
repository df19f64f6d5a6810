/*
 * Turns XML text into sound recipes and works out how long they and their voices last. Parse and
 * ParseAll load the document, ParseSound reads one sound element, ParseVoice each voice in it, and
 * ParseNotes the note text. A sound's attributes must be read before its voices, because a voice
 * with no length of its own relies on the sound's duration. Problems are logged and the smallest
 * possible part is given up: a bad number keeps its default, a bad note is dropped, and a sound is
 * refused only when no voice remains.
 */
#include "platform/audio/SynthRecipe.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<float> ToFloat(std::string_view s) {
    s = Trim(s);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "1.5x" fails instead of reading as 1.5. The finite test
    // is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reports problems of one recipe, each line naming it.
struct Reporter {
    std::string recipe;
    void Error(const std::string& what) const {
        Debug::LogError("Sound recipe \"" + recipe + "\": " + what);
    }
};

std::string Fmt(float v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.01f shows as 0.01 in messages.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Reads attribute into out when present and in [lo, hi]; otherwise reports and
// leaves the default.
void ReadNumber(const pugi::xml_attribute& a, float lo, float hi, float& out, const Reporter& r,
                const std::string& where) {
    const std::optional<float> v = ToFloat(a.value());
    if (!v) {
        r.Error(where + "bad value \"" + a.value() + "\" for " + a.name() + "; using " + Fmt(out));
        return;
    }
    // Both ends are allowed. A value outside is dropped, not clamped: a duty of 1.5 leaves out as
    // it was and does not become 0.99.
    if (*v < lo || *v > hi) {
        r.Error(where + a.name() + " " + Fmt(*v) + " is outside " + Fmt(lo) + " to " + Fmt(hi) +
                "; using " + Fmt(out));
        return;
    }
    out = *v;
}

std::optional<Waveform> ToWave(std::string_view s) {
    static constexpr std::pair<std::string_view, Waveform> kWaves[] = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"saw", Waveform::Saw},   {"noise", Waveform::Noise},
    };
    // The match is exact and case-sensitive, so "Sine" is unknown.
    for (auto& [name, w] : kWaves)
        if (s == name) return w;
    return std::nullopt;
}

// One <voice>; nullopt when it cannot sound.
std::optional<SynthVoice> ParseVoice(const pugi::xml_node& node, int index,
                                     const SynthRecipe& recipe, const Reporter& r) {
    const std::string where = "voice " + std::to_string(index) + ": ";
    SynthVoice v;
    bool freqGiven = false;
    std::string notesText;
    constexpr float kMax = SynthRecipe::kMaxSeconds;
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string_view n = a.name();
        if (n == "wave") {
            if (auto w = ToWave(a.value()))
                v.wave = *w;
            else
                r.Error(where + "unknown wave \"" + a.value() +
                        "\" (sine, square, triangle, saw or noise); using sine");
        } else if (n == "freq") {
            // Set even if the value turns out bad: what counts below is that the attribute was
            // there.
            freqGiven = true;
            ReadNumber(a, 0, 20000, v.frequency, r, where);
        } else if (n == "slide") {
            // 0 means no slide, since RenderStretch slides only towards a frequency above 0.
            ReadNumber(a, 0, 20000, v.slideTo, r, where);
        } else if (n == "duty") {
            // The ends are kept off 0 and 1, where a square wave would stay on one level and have
            // no pitch.
            ReadNumber(a, 0.01f, 0.99f, v.duty, r, where);
        } else if (n == "start") {
            ReadNumber(a, 0, kMax, v.start, r, where);
        } else if (n == "duration") {
            // 0 counts as not given; VoiceLength then falls back on the sound's duration.
            ReadNumber(a, 0, kMax, v.duration, r, where);
        } else if (n == "attack") {
            ReadNumber(a, 0, kMax, v.envelope.attack, r, where);
        } else if (n == "decay") {
            ReadNumber(a, 0, kMax, v.envelope.decay, r, where);
        } else if (n == "sustain") {
            ReadNumber(a, 0, 1, v.envelope.sustain, r, where);
        } else if (n == "release") {
            ReadNumber(a, 0, kMax, v.envelope.release, r, where);
        } else if (n == "volume") {
            ReadNumber(a, 0, 4, v.volume, r, where);
        } else if (n == "lowpass") {
            // 0 leaves the oscillator's filter off.
            ReadNumber(a, 0, 20000, v.lowpass, r, where);
        } else if (n == "vibrato") {
            // In semitones: Vibrato divides by 12 for an exponent of two, so 12 swings a full
            // octave each way.
            ReadNumber(a, 0, 12, v.vibratoDepth, r, where);
        } else if (n == "vibratoRate") {
            ReadNumber(a, 0, 50, v.vibratoRate, r, where);
        } else if (n == "notes") {
            notesText = a.value();
        } else {
            r.Error(where + "unknown attribute \"" + std::string(n) + "\"");
        }
    }
    // Notes may also be the element's text, which reads better for a long tune.
    const std::string_view text = Trim(node.text().get());
    if (!text.empty()) {
        // The comma keeps the last note of the attribute apart from the first of the text: "C5 8"
        // and "D5 8" must not join into one token.
        if (!notesText.empty()) notesText += ",";
        notesText += text;
    }
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element)
            r.Error(where + "unknown element <" + child.name() + ">");

    // At frequency 0 the oscillator draws a new random value for every sample. With a frequency it
    // holds each value for a while: 440 Hz gives 16 * 440 = 7040 new values a second, a coarser
    // noise.
    if (v.wave == Waveform::Noise && !freqGiven) v.frequency = 0;
    if (!notesText.empty()) {
        // ParseNotes has no Reporter, so it gets the full message prefix, recipe and voice
        // included.
        v.notes = SynthRecipe::ParseNotes(notesText, "Sound recipe \"" + r.recipe + "\": " + where);
        // Reached when every token was bad. A voice made only of rests has notes and is kept.
        if (v.notes.empty()) {
            r.Error(where + "no playable notes");
            return std::nullopt;
        }
    }
    // Notes bring their own length; without them either the voice or the sound must supply one.
    if (v.notes.empty() && v.duration <= 0 && recipe.duration <= 0) {
        r.Error(where + "has no length (give it a duration, or the sound one)");
        return std::nullopt;
    }
    return v;
}

std::optional<SynthRecipe> ParseSound(const pugi::xml_node& node, int index) {
    SynthRecipe recipe;
    recipe.name = node.attribute("name").value();
    // A nameless recipe is told apart by its place in the file.
    Reporter r{recipe.name};
    if (r.recipe.empty()) {
        char label[16];
        std::snprintf(label, sizeof label, "#%d", index);
        r.recipe = label;
    }
    // Only reported: parsing goes on and the recipe may be returned with an empty name.
    if (recipe.name.empty()) r.Error("has no name");
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string_view n = a.name();
        if (n == "name") continue;
        // A duration of 0 is allowed and means that the voices decide; see Length().
        if (n == "duration")
            ReadNumber(a, 0, SynthRecipe::kMaxSeconds, recipe.duration, r, "");
        else if (n == "volume")
            ReadNumber(a, 0.01f, 1, recipe.volume, r, "");
        else if (n == "tempo")
            ReadNumber(a, 20, 400, recipe.tempo, r, "");
        else
            r.Error("unknown attribute \"" + std::string(n) + "\"");
    }
    int voiceIndex = 0;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "voice") != 0) {
            r.Error(std::string("unknown element <") + child.name() + ">");
            continue;
        }
        // Counts refused voices too, so the number in a message matches the voice's place in the
        // sound.
        ++voiceIndex;
        // Compares the voices kept so far, so refused ones do not use up the limit.
        if (recipe.voices.size() == SynthRecipe::kMaxVoices) {
            r.Error("more than " + std::to_string(SynthRecipe::kMaxVoices) +
                    " voices; the rest are left out");
            break;
        }
        if (auto v = ParseVoice(child, voiceIndex, recipe, r))
            recipe.voices.push_back(std::move(*v));
    }
    if (recipe.voices.empty()) {
        r.Error("no voice to play");
        return std::nullopt;
    }
    // Length() never returns more than kMaxSeconds, so reaching the limit is the sign of a cut; a
    // test with > could never be true.
    if (recipe.Length() >= SynthRecipe::kMaxSeconds)
        r.Error("longer than " + Fmt(SynthRecipe::kMaxSeconds) + " s; cut there");
    return recipe;
}

// The 1-based line of a byte offset, for XML errors a person can find.
int LineOf(std::string_view text, ptrdiff_t offset) {
    offset = std::clamp<ptrdiff_t>(offset, 0, ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool Load(pugi::xml_document& doc, std::string_view xml) {
    // load_buffer parses a copy of its own, so the document does not depend on xml staying alive,
    // and the text needs no terminating zero.
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        Debug::LogError("Sound recipes: XML error at line " +
                        std::to_string(LineOf(xml, res.offset)) + ": " + res.description());
        return false;
    }
    return true;
}

}  // namespace

float SynthRecipe::VoiceLength(const SynthVoice& v) const {
    // Notes override a duration, and rests count as well. Four eighths at tempo 120 are 4 * 0.5
    // beats of 0.5 s each, so 1 s.
    if (!v.notes.empty()) {
        double beats = 0;
        for (const SynthNote& n : v.notes) beats += n.beats;
        return float(beats * BeatSeconds());
    }
    if (v.duration > 0) return v.duration;
    // A sound of 2 s with a voice starting at 0.5 leaves it 1.5 s; a start past the end gives 0.
    // This reads the duration field and not Length(), which itself calls VoiceLength.
    return std::max(0.0f, duration - v.start);
}

double SynthRecipe::BeatSeconds() const {
    // Recipes need not come from the parser, so the tempo is limited again here, which also rules
    // out dividing by zero. NaN needs its own test because clamp lets it through. Tempo 120 gives
    // 0.5 s a beat.
    const double bpm = std::isnan(tempo) ? 120.0 : std::clamp<double>(tempo, 20.0, 400.0);
    return 60.0 / bpm;
}

float SynthRecipe::Length() const {
    // A duration above 0 is final, even if voices run longer. Otherwise the latest voice end
    // counts: a start of 0.5 and 1 s of sound give 1.5. RenderSamples sizes its buffer from this
    // result, so the cap also bounds memory.
    float len = duration;
    if (len <= 0)
        for (const SynthVoice& v : voices) len = std::max(len, v.start + VoiceLength(v));
    return std::min(len, kMaxSeconds);
}

// Reads comma-separated notes such as "C5 8, R, F#4 2.". A bad one is logged and takes no time, so
// the notes after it move earlier.
std::vector<SynthNote> SynthRecipe::ParseNotes(std::string_view text, std::string_view context) {
    // Counted up from C, where octave numbers change, which is why A and B have the highest
    // values.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::vector<SynthNote> notes;
    auto bad = [&](std::string_view token, const char* why) {
        Debug::LogError(std::string(context) + "bad note \"" + std::string(token) + "\" (" + why +
                        "); left out");
    };
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view token = Trim(text.substr(0, comma));
        // The text moves on before any continue, so each pass uses up a token and the loop ends.
        // Doubled or trailing commas are harmless.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (token.empty()) continue;
        if (notes.size() == kMaxNotes) {
            // Logged once, for the first note over the limit; the rest is dropped unread.
            bad(token, "too many notes");
            break;
        }
        // Pitch, then an optional length.
        const size_t space = token.find_first_of(" \t\r\n");
        const std::string_view pitch = token.substr(0, space);
        // substr throws when its start is past the end, so a token without a blank must not reach
        // it with npos.
        const std::string_view len =
            space == std::string_view::npos ? std::string_view{} : Trim(token.substr(space));

        SynthNote note;
        // The token is trimmed and not empty, so pitch has a first character. Only the note name
        // ignores case: "bb4" is B flat, but a capital B is not a flat sign.
        const char letter = char(std::toupper(static_cast<unsigned char>(pitch[0])));
        if (letter == 'R' || letter == '-') {
            if (pitch.size() != 1) {
                bad(token, "a rest is R alone");
                continue;
            }
        } else if (letter >= 'A' && letter <= 'G') {
            int semitone = kSemitone[letter - 'A'];
            size_t i = 1;
            if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
                // This may leave 0 to 11, and the sum below carries it into the next octave: Cb4
                // is 60 - 1 = 59, the same as B3.
                semitone += pitch[i] == '#' ? 1 : -1;
                ++i;
            }
            int octave = 0;
            auto [end, ec] = std::from_chars(pitch.data() + i, pitch.data() + pitch.size(), octave);
            // from_chars accepts a minus sign, so "C-1" parses as octave -1 and is stopped by the
            // range test.
            if (i == pitch.size() || ec != std::errc() || end != pitch.data() + pitch.size() ||
                octave < 0 || octave > 9) {
                bad(token, "octave 0 to 9 expected after the name");
                continue;
            }
            // C4 is 12 * 5 + 0 = 60 and A4 is 69, the 440 Hz reference; each 12 steps double the
            // frequency, so A5 at 81 is 880 Hz.
            const int midi = 12 * (octave + 1) + semitone;
            note.frequency = float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
        } else {
            bad(token, "names are C D E F G A B, with # or b, or R for a rest");
            continue;
        }

        // A note without a length is a quarter, which is one beat.
        int denominator = 4;
        bool dotted = false;
        if (!len.empty()) {
            std::string_view digits = len;
            if (digits.back() == '.') {
                dotted = true;
                digits.remove_suffix(1);
            }
            auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), denominator);
            // The empty test catches a dot with no number before it.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
                denominator < 1 || denominator > 64) {
                bad(token, "length 1 to 64 expected, as in C5 8");
                continue;
            }
        }
        // "C5 8." gives 4 / 8 * 1.5 = 0.75 beats.
        note.beats = 4.0f / float(denominator) * (dotted ? 1.5f : 1.0f);
        notes.push_back(note);
    }
    return notes;
}

std::optional<SynthRecipe> SynthRecipe::Parse(std::string_view xml) {
    pugi::xml_document doc;
    if (!Load(doc, xml)) return std::nullopt;
    pugi::xml_node root = doc.document_element();
    // The sound may be the root itself or a direct child of it; with several, the first is taken
    // and the others are ignored.
    pugi::xml_node sound = std::strcmp(root.name(), "sound") == 0 ? root : root.child("sound");
    if (!sound) {
        Debug::LogError("Sound recipes: no <sound> element");
        return std::nullopt;
    }
    return ParseSound(sound, 1);
}

std::vector<SynthRecipe> SynthRecipe::ParseAll(std::string_view xml) {
    std::vector<SynthRecipe> out;
    pugi::xml_document doc;
    if (!Load(doc, xml)) return out;
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "sound") == 0) {
        if (auto r = ParseSound(root, 1)) out.push_back(std::move(*r));
        return out;
    }
    int index = 0;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        // Counts unknown elements too, so a nameless sound's "#3" means the third element under
        // the root.
        ++index;
        if (std::strcmp(child.name(), "sound") != 0) {
            Debug::LogError(std::string("Sound recipes: unknown element <") + child.name() + ">");
            continue;
        }
        if (auto r = ParseSound(child, index)) out.push_back(std::move(*r));
    }
    // Only for a root with no child elements; unknown ones have been reported in the loop.
    if (index == 0) Debug::LogError("Sound recipes: no <sound> element");
    return out;
}

}  // namespace platform
