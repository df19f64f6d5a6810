// Sources on the null backend: how long sounds last in game time, loops,
// one-shots, pauses (the source's own and the listener's), volumes, and sources
// falling silent with their objects.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing::ElementsAre;
using testing_support::SceneTest;

namespace {
// A silent clip of a whole number of 1/60 s frames.
AudioClipPtr ClipOfFrames(const std::string& name, int frames60) {
    // At 44100 Hz one 1/60 s frame is 735 mono samples, so 30 frames make 22050 samples, half a
    // second. The whole number lets a test name the exact frame on which a sound ends.
    return AudioClip::FromFloat(name, std::vector<float>(size_t(735 * frames60), 0.0f), 1, 44100);
}

// Gives each test a fresh null backend and one active source with no clip. The base SetUp has to
// run first, because the speaker object is created in its scene.
class AudioSourceTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pointer refers to the backend installed here. Another UseNullBackend call puts a
        // different one in its place, so a test that makes that call must check the new one.
        null = &Audio::UseNullBackend();
        obj = scene->CreateObject("Speaker");
        src = obj->AddComponent<AudioSource>();
    }
    NullAudioBackend* null = nullptr;
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
};
}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfGameTime) {
    src->setClip(ClipOfFrames("half", 30));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The clip is 30 frames long, so 29 steps leave it playing and the 30th ends it. This pins the
    // end to the frame.
    Frames(29);
    EXPECT_TRUE(src->isPlaying()) << "one frame of the clip is left";
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null->VoiceCount(), 0);

    // Play again restarts from the beginning, not from where it was.
    src->Play();
    // Twenty frames before the second Play and twenty after it make 40, more than the clip's 30.
    // The source can only still be playing if the position went back to zero.
    Frames(20);
    src->Play();
    Frames(20);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(null->VoiceCount(), 1) << "the restarted clip replaced the old sound";
    EXPECT_EQ(null->PlayCount("half"), 3);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    src->setClip(ClipOfFrames("bgm", 6));
    src->setLoop(true);
    src->Play();
    // 600 frames are a hundred passes of the 6-frame clip.
    Frames(600);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(null->Playing().empty());
}

TEST_F(AudioSourceTest, TimeStandsStillInTheGlobalPauseAndAtTimeScaleZero) {
    src->setClip(ClipOfFrames("jingle", 30));
    src->Play();
    Frames(10);
    AudioListener::setPause(true);
    // The hold lasts ten times the clip's length, so a sound that kept counting would be long
    // over.
    Frames(300);
    EXPECT_TRUE(src->isPlaying()) << "the global pause holds the sound, it does not end it";
    AudioListener::setPause(false);
    // Frames are still stepped at scale zero but game time does not advance, and the sound has to
    // follow game time rather than the number of frames.
    Time::setTimeScale(0);
    Frames(300);
    EXPECT_TRUE(src->isPlaying());
    Time::setTimeScale(1);
    // Only the 10 frames before the pause count so far. With these 19 the clip has played 29 of
    // its 30 frames, and the next one ends it.
    Frames(19);
    EXPECT_TRUE(src->isPlaying());
    Frames(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, SourcePauseHoldsAndReadsAsNotPlaying) {
    src->setClip(ClipOfFrames("run", 30));
    src->Play();
    src->PlayOneShot(ClipOfFrames("coin", 30));
    Frames(10);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    // Both sounds have 20 of their 30 frames left when the pause begins. A hundred frames would
    // use that up if either the clip or the one-shot went on counting.
    Frames(100);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(null->VoiceCount(), 2) << "both sounds were held, none ran out";
    // Exactly the 20 frames left over from before the pause, so the end also shows that no time
    // was lost or gained in it.
    Frames(20);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopWithIt) {
    auto music = ClipOfFrames("music", 60);
    src->setClip(music);
    src->Play();
    src->PlayOneShot(ClipOfFrames("jump", 6), 0.5f);
    src->PlayOneShot(ClipOfFrames("jump", 6));
    EXPECT_EQ(src->clip(), music) << "a one-shot leaves the source's clip alone";
    // ElementsAre checks order as well as names: the sounds are listed as they were started, and
    // the same name appears once for each one-shot.
    EXPECT_THAT(null->Playing(), ElementsAre("music", "jump", "jump"));
    Frames(6);
    EXPECT_THAT(null->Playing(), ElementsAre("music"));

    // A source playing only a one-shot reads as playing: the sound manager's
    // pool relies on that to cut off the oldest effect.
    src->Stop();
    src->PlayOneShot(ClipOfFrames("land", 6));
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(null->Playing().empty());
}

TEST_F(AudioSourceTest, MissingClipsAreSilentWithoutErrors) {
    // No clip has been set at this point, so both calls have nothing to play. They must not start
    // a voice, and they must not log either.
    src->Play();
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null->startCount(), 0);
    EXPECT_TRUE(log->errors().empty());
    EXPECT_TRUE(log->warnings().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    src->setClip(ClipOfFrames("a", 60));
    src->Play();
    // The new clip waits for its own Play: the old sound ends at once and nothing takes its place.
    src->setClip(ClipOfFrames("b", 60));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(null->Playing().empty());
}

TEST_F(AudioSourceTest, VolumesMultiplyWithTheMasterVolume) {
    src->setClip(ClipOfFrames("music", 60));
    src->setVolume(0.5f);
    src->Play();
    src->PlayOneShot(ClipOfFrames("coin", 60), 0.5f);
    // The effective volume is source times one-shot scale times master. With the master at 1 the
    // clip gets 0.5, and the coin 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("music"), 0.5f);
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("coin"), 0.25f);

    // Changes reach the sounds already playing.
    src->setVolume(1.0f);
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("coin"), 0.5f);
    AudioListener::setVolume(0);
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("music"), 0.0f) << "the music switch off silences all";
    EXPECT_TRUE(src->isPlaying()) << "silenced, not stopped: switching back on resumes the music";

    struct Case {
        float set, got;
    };
    // Both setters clamp to 0..1. NaN needs its own case because comparisons with it are false, so
    // a plain clamp could let it through; here it has to become 0.
    for (Case c : {Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
        AudioListener::setVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.got) << c.set;
        src->setVolume(c.set);
        EXPECT_FLOAT_EQ(src->volume(), c.got) << c.set;
    }
}

TEST_F(AudioSourceTest, ANewBackendStartsWithTheListenersVolumeAndPause) {
    // Set before the swap, since the point is that listener state outlives a backend and is handed
    // to the next one.
    AudioListener::setVolume(0);
    AudioListener::setPause(true);
    NullAudioBackend& fresh = Audio::UseNullBackend();
    EXPECT_FLOAT_EQ(fresh.masterVolume(), 0.0f);
    EXPECT_TRUE(fresh.globalPause());

    // Sounds of the old backend are gone, and the source says so.
    src->setClip(ClipOfFrames("a", 60));
    src->Play();
    // The source still remembers the sound it started on the replaced backend. The new backend has
    // no such sound, so the source must read as stopped.
    Audio::UseNullBackend();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, FallsSilentWhenItsObjectIsDisabledOrDestroyed) {
    GameObject* parent = scene->CreateObject("Parent");
    obj->transform().SetParent(&parent->transform());
    auto clip = ClipOfFrames("loop", 6);
    src->setClip(clip);
    src->setLoop(true);

    struct Case {
        const char* what;
        std::function<void()> silence;
    };
    const Case cases[] = {
        {"object deactivated", [&] { obj->SetActive(false); }},
        {"parent deactivated", [&] { parent->SetActive(false); }},
        {"component disabled", [&] { src->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        src->Play();
        // A looping clip and a one-shot together, so that silencing has to reach both kinds of
        // sound. No frame is stepped before the checks: the silence must be immediate.
        src->PlayOneShot(clip);
        c.silence();
        EXPECT_FALSE(src->isPlaying()) << c.what;
        EXPECT_TRUE(null->Playing().empty()) << c.what;
        // Undoes whichever switch the case turned off; the other two calls change nothing. The
        // next case needs the source active again, or its Play would be refused.
        obj->SetActive(true);
        parent->SetActive(true);
        src->setEnabled(true);
        EXPECT_FALSE(src->isPlaying()) << c.what << ": without playOnAwake it stays silent";
    }

    src->Play();
    scene->Destroy(obj);
    // The destruction is given one frame to take effect. Neither obj nor src may be used after
    // this.
    Frames(1);
    EXPECT_TRUE(null->Playing().empty()) << "destroyed";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnable) {
    GameObject* piece = scene->CreateObject("Piece");
    // Inactive before the component is added, so the clip and playOnAwake are in place by the
    // first enable.
    piece->SetActive(false);
    auto* s = piece->AddComponent<AudioSource>();
    s->setClip(ClipOfFrames("splash", 30));
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    piece->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    piece->SetActive(false);
    piece->SetActive(true);
    // Two activations, two starts: the flag acts on each enable, not only on the first.
    EXPECT_EQ(null->PlayCount("splash"), 2);

    // Off by default: a plain source added to an active object stays quiet.
    GameObject* other = scene->CreateObject("Other");
    other->SetActive(false);
    auto* quiet = other->AddComponent<AudioSource>();
    quiet->setClip(ClipOfFrames("tick", 30));
    other->SetActive(true);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndDoesNothing) {
    src->setClip(ClipOfFrames("a", 30));
    obj->SetActive(false);
    src->Play();
    src->PlayOneShot(ClipOfFrames("b", 30));
    EXPECT_EQ(null->startCount(), 0);
    // One warning for each refused call, the Play and the PlayOneShot.
    EXPECT_EQ(log->warnings().size(), 2u);
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButNotTheSounds) {
    src->setClip(ClipOfFrames("music", 60));
    src->setLoop(true);
    src->setVolume(0.3f);
    src->Play();
    GameObject* copy = scene->Instantiate(*obj);
    auto* other = copy->GetComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clip(), src->clip());
    EXPECT_TRUE(other->loop());
    EXPECT_FLOAT_EQ(other->volume(), 0.3f);
    EXPECT_FALSE(other->isPlaying());
    // The copy is stopped and then destroyed, the two ways in which it could end a sound it
    // wrongly shared with the original.
    other->Stop();
    scene->Destroy(copy);
    Frames(1);
    EXPECT_TRUE(src->isPlaying()) << "the copy must not stop the original's music";
}
