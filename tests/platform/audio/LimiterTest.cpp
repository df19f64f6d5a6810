// The guard on the mixed output: quiet sound passes at its level, a loud sum
// never reaches the rails, and the gain comes back smoothly afterwards.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;
constexpr float kMakeup = 1.0f / kMixHeadroom;
constexpr float kCeiling = 0.97f;
const int kLimit = int(std::lround(kCeiling * 32767.0f)) + 1;  // first value past the ceiling

// A stereo block of a sine at the given amplitude (of full scale, before the makeup).
std::vector<int16_t> Block(float amplitude, size_t frames = 1024, size_t phase = 0) {
    std::vector<int16_t> s(frames * 2);
    for (size_t f = 0; f < frames; ++f)
        s[2 * f] = s[2 * f + 1] =
            int16_t(std::lround(amplitude * 32767.0f * std::sin(float(f + phase) * 0.05f)));
    return s;
}

int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t x : s) p = std::max(p, std::abs(int(x)));
    return p;
}

}  // namespace

TEST(LimiterTest, QuietSoundComesBackAtItsOwnLevel) {
    Limiter lim(kMakeup, kCeiling, kRate, 2);
    std::vector<int16_t> in = Block(0.1f), out = in;
    lim.Process(out.data(), out.size());
    for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], int16_t(std::lround(in[i] * kMakeup)));
    EXPECT_EQ(lim.gain(), 1.0f);
    EXPECT_EQ(lim.limitedBlocks(), 0u);
}

TEST(LimiterTest, LoudSumStaysUnderTheCeilingAndRecoversSmoothly) {
    Limiter lim(kMakeup, kCeiling, kRate, 2);
    // Four full-scale sounds at once, as the mixer sums them with headroom.
    std::vector<int16_t> loud = Block(0.9f);
    lim.Process(loud.data(), loud.size());
    EXPECT_LT(Peak(loud), kLimit);
    EXPECT_GT(Peak(loud), int(0.9f * kCeiling * 32767.0f)) << "limited far more than needed";
    EXPECT_EQ(lim.limitedBlocks(), 1u);

    // Then a level that fits: the gain climbs back without a jump and without
    // letting any sample past the ceiling on the way.
    float last = lim.gain();
    for (int b = 0; b < 20; ++b) {
        std::vector<int16_t> s = Block(0.2f, 1024, size_t(b) * 1024);
        lim.Process(s.data(), s.size());
        EXPECT_LT(Peak(s), kLimit);
        EXPECT_GE(lim.gain(), last);
        EXPECT_LE(lim.gain() - last, 1024.0f / (0.15f * kRate) + 1e-4f);
        last = lim.gain();
    }
    EXPECT_EQ(lim.gain(), 1.0f) << "the gain never came back";
}

// The real mixer under SDL's disk driver, which writes what it would play to a
// file: several loud sounds at once come out loud, and not one sample clips.
class MixedOutputTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        raw = testing_support::MakeTempDir("limiter") + "/out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        SceneTest::SetUp();
    }
    void TearDown() override {
        Audio::CloseDevice();
        SceneTest::TearDown();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::string raw;
};

TEST_F(MixedOutputTest, LoudSoundsAtOnceNeverClip) {
    if (!Audio::OpenDevice()) GTEST_SKIP() << "no disk audio driver here";
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 4; ++i) {
        std::vector<float> s(kRate / 2);
        for (size_t f = 0; f < s.size(); ++f) s[f] = 0.95f * std::sin(float(f) * 0.03f);
        auto* src = scene->CreateObject("s" + std::to_string(i))->AddComponent<AudioSource>();
        src->setClip(AudioClip::FromFloat("loud", std::move(s), 1, kRate));
        sources.push_back(src);
    }
    for (auto* s : sources) s->Play();
    // Until the sound has played out (bounded), stepping frames.
    auto playing = [&] {
        return std::any_of(sources.begin(), sources.end(),
                           [](AudioSource* s) { return s->isPlaying(); });
    };
    const auto t0 = std::chrono::steady_clock::now();
    while (playing() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_FALSE(playing());
    Audio::CloseDevice();  // flushes and closes the file

    auto bytes = Files::ReadAllText(raw);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), size_t(kRate));
    std::vector<int16_t> mixed(bytes->size() / 2);
    std::memcpy(mixed.data(), bytes->data(), mixed.size() * 2);
    EXPECT_LT(Peak(mixed), kLimit);
    EXPECT_GT(Peak(mixed), int(0.8f * 32767.0f)) << "the sounds did not come out loud";
}
