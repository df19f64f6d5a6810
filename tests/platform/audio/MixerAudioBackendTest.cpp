// The SDL2_mixer backend under SDL's dummy driver, which consumes sound in real
// time: sounds start, end after their length, hold in pauses, and get channels
// of their own however many play at once.
#include <gmock/gmock.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;
using Clock = std::chrono::steady_clock;

namespace {

// Samples are interleaved, so the count is frames times channels: 0.25 s at 48000 Hz in stereo is
// 12000 frames and 24000 values.
AudioClipPtr Tone(const std::string& name, float seconds, int rate = 44100, int channels = 1) {
    std::vector<float> s(size_t(seconds * rate) * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t frame = i / size_t(channels);  // both channels of a frame alike
        s[i] = 0.3f * std::sin(float(frame) * 0.06f);
    }
    return AudioClip::FromFloat(name, std::move(s), channels, rate);
}

// Runs each test on the real mixer with the dummy driver. The driver variable must be set before
// OpenDevice, because SDL reads it when audio is initialised.
class MixerTest : public SceneTest {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SceneTest::SetUp();
        ASSERT_TRUE(Audio::OpenDevice()) << (log->warnings().empty() ? "" : log->warnings()[0]);
        // Opening could succeed and still leave another backend in place; the cast proves that the
        // mixer is the active one and gives access to its channel count.
        mixer = dynamic_cast<MixerAudioBackend*>(&Audio::backend());
        ASSERT_NE(mixer, nullptr);
    }
    AudioSource* NewSource(const std::string& name) {
        return scene->CreateObject(name)->AddComponent<AudioSource>();
    }
    // Steps frames in real time until done() or the time is up; the seconds taken.
    double WaitUntil(const std::function<bool()>& done, double limit = 3.0) {
        const auto t0 = Clock::now();
        // The condition is tested before the first sleep, so a condition already met returns at
        // once. On a timeout the result is about the limit, which is why callers check for less
        // than 2 s against the default limit of 3.
        while (!done() && std::chrono::duration<double>(Clock::now() - t0).count() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1);
        }
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    void Sleep(double seconds) {
        // Goes through WaitUntil so that frames keep stepping meanwhile. Its default limit applies
        // here too, so a sleep of more than 3 s would be cut short.
        const auto t0 = Clock::now();
        WaitUntil(
            [&] { return std::chrono::duration<double>(Clock::now() - t0).count() >= seconds; });
    }
    MixerAudioBackend* mixer = nullptr;
};

}  // namespace

TEST_F(MixerTest, ClipsOfEveryFormatPlayForTheirLength) {
    EXPECT_STREQ(Audio::backend().name(), "SDL2_mixer");
    EXPECT_TRUE(Audio::deviceOpen());
    EXPECT_TRUE(Audio::OpenDevice()) << "opening again keeps the open device";

    struct Case {
        const char* what;
        AudioClipPtr clip;
    };
    const Case cases[] = {
        {"float mono 44.1 kHz", Tone("a", 0.25f)},
        {"float stereo 48 kHz", Tone("b", 0.25f, 48000, 2)},
        {"int16 mono 22.05 kHz",
         AudioClip::FromInt16("c", std::vector<int16_t>(22050 / 4, 3000), 1, 22050)},
    };
    AudioSource* src = NewSource("Speaker");
    for (const Case& c : cases) {
        ASSERT_NE(c.clip, nullptr) << c.what;
        src->setClip(c.clip);
        src->Play();
        EXPECT_TRUE(src->isPlaying()) << c.what;
        const double took = WaitUntil([&] { return !src->isPlaying(); });
        // The bounds are wide because this is real time: the device takes sound in blocks and the
        // end is only noticed on a 5 ms poll.
        EXPECT_GT(took, 0.15) << c.what << ": a quarter second clip ends too soon";
        EXPECT_LT(took, 2.0) << c.what << ": never ended";
        EXPECT_EQ(mixer->VoiceCount(), 0) << c.what;
    }
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(MixerTest, StopAndLoop) {
    AudioSource* src = NewSource("Music");
    src->setClip(Tone("bgm", 0.05f));
    src->setLoop(true);
    src->Play();
    // About six lengths of the 0.05 s clip.
    Sleep(0.3);
    EXPECT_TRUE(src->isPlaying()) << "a loop outlasts its clip";
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

TEST_F(MixerTest, GlobalPauseHoldsEverySoundAndStartsNewOnesOnlyAfterIt) {
    AudioSource* a = NewSource("A");
    AudioSource* b = NewSource("B");
    a->setClip(Tone("a", 0.1f));
    b->setClip(Tone("b", 0.1f));
    a->Play();
    AudioListener::setPause(true);
    // Asked for while the listener is paused: the source already reads as playing, but its sound
    // may not advance until the pause is lifted.
    b->Play();
    // Four times the length of either clip, so a sound that was not held would have ended.
    Sleep(0.4);
    EXPECT_TRUE(a->isPlaying()) << "held, not ended";
    EXPECT_TRUE(b->isPlaying()) << "asked for in the pause: waits";

    // A source paused on its own stays paused when the game resumes.
    a->Pause();
    AudioListener::setPause(false);
    const double took = WaitUntil([&] { return !b->isPlaying(); });
    // The clip is 0.1 s long. Ending sooner than half of that would mean b had used up time during
    // the pause.
    EXPECT_GT(took, 0.05);
    EXPECT_LT(took, 2.0);
    // Three times a's whole clip, so a sound let go by the global resume would be gone before the
    // count.
    Sleep(0.3);
    EXPECT_EQ(mixer->VoiceCount(), 1) << "a's sound is still held";
    a->UnPause();
    EXPECT_LT(WaitUntil([&] { return !a->isPlaying(); }), 2.0);
}

TEST_F(MixerTest, ChannelsAreAddedWhenAllAreBusy) {
    const int before = mixer->channelCount();
    auto clip = Tone("coin", 1.0f);
    std::vector<AudioSource*> sources;
    // Asks for 24 more sounds than there are channels, which forces growth. The clip lasts a
    // second so that the early sounds are still going when the last one starts.
    for (int i = 0; i < before + 24; ++i) {
        sources.push_back(NewSource("Effect"));
        sources.back()->PlayOneShot(clip);
    }
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    // At least, not exactly: the backend may add more channels than were needed. The voice count
    // below must match exactly.
    EXPECT_GE(mixer->channelCount(), before + 24);
    EXPECT_EQ(mixer->VoiceCount(), before + 24);
    for (AudioSource* s : sources) s->Stop();
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

TEST_F(MixerTest, VolumesAndMaster) {
    AudioListener::setVolume(0.5f);
    VoiceId v = Audio::backend().Play(Tone("x", 1.0f), {0.5f, false, false});
    // Volume 0.5 times master 0.5 gives 0.25. Later, with the master back at 1, the voice's own
    // 0.8 comes through unchanged.
    EXPECT_FLOAT_EQ(Audio::backend().EffectiveVolume(v), 0.25f);
    AudioListener::setVolume(1.0f);
    Audio::backend().SetVolume(v, 0.8f);
    EXPECT_FLOAT_EQ(Audio::backend().EffectiveVolume(v), 0.8f);
    Audio::backend().Stop(v);
}

TEST_F(MixerTest, ClosingGoesBackToTheNullBackend) {
    AudioSource* src = NewSource("Speaker");
    src->setClip(Tone("a", 1.0f));
    src->Play();
    // Replaces the mixer backend, so the fixture's mixer pointer must not be used from here on.
    // The source's sound goes with the old backend.
    Audio::CloseDevice();
    EXPECT_FALSE(Audio::deviceOpen());
    EXPECT_NE(Audio::nullBackend(), nullptr);
    EXPECT_FALSE(src->isPlaying());
    // And the device opens again afterwards.
    EXPECT_TRUE(Audio::OpenDevice());
}

// Uses no fixture, since MixerTest insists on a device that opens. It therefore resets the audio
// state itself, and starts capturing the log only after that, so the single warning comes from
// OpenDevice.
TEST(MixerOpenTest, NoDeviceLeavesTheNullBackendWithAWarning) {
    Debug::SetEcho(false);
    Audio::Reset();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(Audio::OpenDevice());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(Audio::nullBackend(), nullptr);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], testing::HasSubstr("No sound device"));
    EXPECT_TRUE(log.errors().empty()) << "a phone without sound is not an error of the game";
}
