// The sound manager on the null backend: the effect pool's rotation, the
// character's own sounds over the defaults, which clip each operation plays
// and on which source, and the music switch silencing everything.
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "audio/PlayerMusic.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioSource;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {
// A silent clip lasting a whole number of 1/60 s frames.
AudioClipPtr Clip(const std::string& name, int frames60 = 60) {
    // At 44100 Hz one 1/60 s frame is 44100 / 60 = 735 samples, so the default of 60 frames gives
    // 44100 samples, exactly one second. Tests rely on this to step a clip to its end with
    // Frames().
    return AudioClip::FromFloat(name, std::vector<float>(size_t(735 * frames60), 0.0f), 1, 44100);
}

// Gives each test a manager whose clips all have distinct names, because the null backend is asked
// about sounds by clip name. A clip added here under a name already in use would make those checks
// ambiguous.
class MusicControlTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        null = &platform::Audio::UseNullBackend();
        obj = scene->CreateObject("Music");
        music = obj->AddComponent<MusicControl>();
        music->defaultJumpClip = Clip("jump");
        music->defaultDeadClip = Clip("dead");
        music->defaultEatGoldClip = Clip("gold");
        music->defaultHitWallClip = Clip("hit");
        music->defaultLandClip = Clip("land");
        music->tapButtonClip = Clip("tap");
        music->lotteryClip = Clip("lottery");
        music->getGoldClip = Clip("getgold");
        music->newRecordClip = Clip("record");
        music->oldCharactorClip = Clip("old");
        // Two seconds long, so a second copy started half a second in still overlaps the first.
        music->newCharactorClip = Clip("new", 120);
        // Handed over after creation, as the scene's sound builder does.
        music->defaultBackground = Clip("bgm", 600);
    }

    // A character model carrying a sound set.
    PlayerMusic* Character(const std::string& name) {
        // The scene owns the returned component. All its clips stay unset until a test assigns
        // them, which is how the fallback to the defaults is exercised.
        return scene->CreateObject(name)->AddComponent<PlayerMusic>();
    }

    // Which pool sources sound now.
    std::vector<int> SoundingPool() const {
        // Indices come out in ascending order whatever order the sounds started in. The
        // background, character loop and jingle sources are not looked at, so an empty result does
        // not mean silence.
        std::vector<int> out;
        for (int i = 0; i < MusicControl::AUDIO_NUM; ++i)
            if (music->PoolSource(i)->isPlaying()) out.push_back(i);
        return out;
    }

    // None of these pointers own anything. Once a test destroys obj, music must not be used again.
    platform::NullAudioBackend* null = nullptr;
    platform::GameObject* obj = nullptr;
    MusicControl* music = nullptr;
};

TEST_F(MusicControlTest, CreationSetsUpElevenSilentSourcesAndTheInstance) {
    EXPECT_EQ(MusicControl::GetInstance(), music);
    std::vector<AudioSource*> sources = obj->GetComponentsInChildren<AudioSource>();
    // Eight pool sources plus one each for the game's music, the character's loop and the
    // new-character jingle.
    EXPECT_EQ(sources.size(), 11u);
    for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(music->CurrentIndex(), 0);
    EXPECT_TRUE(music->GameBackgroundSource()->loop());

    scene->Destroy(obj);
    // The instance is looked at only after a frame has run, which leaves room for destruction to
    // be deferred to the end of a frame.
    Frames(1);
    EXPECT_EQ(MusicControl::GetInstance(), nullptr);
}

TEST_F(MusicControlTest, PoolRotatesFromOneAndTheNinthCutsOffTheFirst) {
    // The index moves on before a sound is played: from 0 the first effect goes to 1, the seventh
    // to 7, and the eighth to 8 mod 8 = 0. No frames run in between, so all eight one-second clips
    // are still sounding afterwards.
    for (int i = 1; i <= 8; ++i) music->PlayOnce(Clip("fx" + std::to_string(i)));
    // The first sound took source 1, the eighth wrapped round to source 0.
    EXPECT_EQ(music->CurrentIndex(), 0);
    EXPECT_THAT(SoundingPool(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(null->Playing().size(), 8u);

    // The index goes from 0 to 1, where fx1 is still sounding. The total stays at eight because
    // one sound replaces another.
    music->PlayOnce(Clip("fx9"));
    EXPECT_EQ(music->CurrentIndex(), 1);
    EXPECT_FALSE(null->IsClipPlaying("fx1")) << "the ninth stops the oldest on source 1";
    EXPECT_TRUE(null->IsClipPlaying("fx9"));
    EXPECT_TRUE(null->IsClipPlaying("fx2"));
    EXPECT_EQ(null->Playing().size(), 8u);
    EXPECT_TRUE(music->PoolSource(1)->isPlaying());
}

TEST_F(MusicControlTest, FinishedEffectsLeaveTheirSourceFree) {
    music->PlayTap();
    EXPECT_THAT(SoundingPool(), ElementsAre(1));
    // The tap clip is 60 frames long, so this runs it exactly to its end.
    Frames(60);
    EXPECT_THAT(SoundingPool(), IsEmpty());
    // Rotation goes on from where it was, not back to a free source.
    music->PlayTap();
    EXPECT_THAT(SoundingPool(), ElementsAre(2));
}

// One row per player sound: the manager's method, the character's field that may override it, and
// the name of the default clip expected otherwise. op also becomes the test's name, so it must be
// unique and made only of characters valid in an identifier.
struct PlayerSoundCase {
    const char* op;
    void (MusicControl::*play)();
    AudioClipPtr PlayerMusic::*own;
    const char* fallback;
    friend void PrintTo(const PlayerSoundCase& c, std::ostream* os) { *os << c.op; }
};

class PlayerSoundTest : public MusicControlTest,
                        public testing::WithParamInterface<PlayerSoundCase> {};

TEST_P(PlayerSoundTest, CharactersOwnClipWinsElseTheDefault) {
    const PlayerSoundCase& c = GetParam();
    PlayerMusic* own = Character("fox");
    // Only the field under test is filled, so a method that read the wrong field would play a
    // default instead of fox-sound.
    own->*c.own = Clip("fox-sound");
    PlayerMusic* plain = Character("cube");  // a sound set with every clip missing

    music->InitPlayerMusic(own);
    std::invoke(c.play, music);
    EXPECT_EQ(null->PlayCount("fox-sound"), 1);
    EXPECT_EQ(null->PlayCount(c.fallback), 0) << "a character with its own uses only its own";

    music->InitPlayerMusic(plain);
    std::invoke(c.play, music);
    EXPECT_EQ(null->PlayCount(c.fallback), 1);

    // A model without a sound set, or one destroyed since, sounds like the default.
    music->InitPlayerMusic(nullptr);
    std::invoke(c.play, music);
    // The fox is made current again and then destroyed without telling the manager, which has to
    // notice by itself that its model is gone. The own pointer must not be followed after the
    // frame below.
    music->InitPlayerMusic(own);
    scene->Destroy(&own->gameObject());
    Frames(1);
    std::invoke(c.play, music);
    // One fallback each for the plain model, the null one and the destroyed one. With the fox's
    // own sound that makes four plays, hence pool index 4 below.
    EXPECT_EQ(null->PlayCount(c.fallback), 3);
    EXPECT_EQ(null->PlayCount("fox-sound"), 1);
    EXPECT_EQ(music->CurrentIndex(), 4) << "every player sound goes through the pool";
    EXPECT_THAT(log->errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, PlayerSoundTest,
    testing::Values(
        PlayerSoundCase{"PlayJump", &MusicControl::PlayJump, &PlayerMusic::jumpSound, "jump"},
        PlayerSoundCase{"PlayDead", &MusicControl::PlayDead, &PlayerMusic::deadSound, "dead"},
        PlayerSoundCase{"PlayEatGold", &MusicControl::PlayEatGold, &PlayerMusic::eatGoldSound,
                        "gold"},
        PlayerSoundCase{"PlayHitWall", &MusicControl::PlayHitWall, &PlayerMusic::hitWallSound,
                        "hit"},
        PlayerSoundCase{"PlayLand", &MusicControl::PlayLand, &PlayerMusic::landSound, "land"}),
    [](const testing::TestParamInfo<PlayerSoundCase>& info) { return info.param.op; });

// Unlike the player sounds, the method is reached through its name alone, so op must match a name
// the manager answers to in SendMessage.
struct EffectCase {
    const char* op;
    AudioClipPtr MusicControl::*clip;
    const char* name;
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.op; }
};

class EffectTest : public MusicControlTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, PlaysItsClipOnThePoolAndIsSilentWithoutOne) {
    const EffectCase& c = GetParam();
    // By name, as a button binding or an animation event calls it.
    EXPECT_TRUE(obj->SendMessage(c.op));
    EXPECT_THAT(null->Playing(), ElementsAre(c.name));
    EXPECT_THAT(SoundingPool(), ElementsAre(1));

    // With the clip gone the message is still handled, but nothing starts. The clip has to be
    // checked before the index advances, or repeated calls would walk round the pool and stop
    // sounds still playing.
    music->*c.clip = nullptr;
    EXPECT_TRUE(obj->SendMessage(c.op));
    EXPECT_EQ(null->startCount(), 1);
    EXPECT_EQ(music->CurrentIndex(), 1) << "a missing clip must not cut another sound off";
    EXPECT_TRUE(music->PoolSource(1)->isPlaying());
    EXPECT_THAT(log->errors(), IsEmpty());
    EXPECT_THAT(log->warnings(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, EffectTest,
    testing::Values(EffectCase{"PlayTap", &MusicControl::tapButtonClip, "tap"},
                    EffectCase{"PlayLottery", &MusicControl::lotteryClip, "lottery"},
                    EffectCase{"PlayGetGold", &MusicControl::getGoldClip, "getgold"},
                    EffectCase{"PlayNewRecord", &MusicControl::newRecordClip, "record"},
                    EffectCase{"PlayOldCharactor", &MusicControl::oldCharactorClip, "old"},
                    EffectCase{"PlayJump", &MusicControl::defaultJumpClip, "jump"}),
    [](const testing::TestParamInfo<EffectCase>& info) { return info.param.op; });

TEST_F(MusicControlTest, BackgroundMusicLoopsAndIsNeverRestarted) {
    music->PlayBakcground();
    AudioSource* bgm = music->GameBackgroundSource();
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->clip()->name(), "bgm") << "the clip handed over after creation plays";
    Frames(700);  // past the clip's length: it loops
    music->PlayBakcground();
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(null->PlayCount("bgm"), 1);
    EXPECT_THAT(SoundingPool(), IsEmpty());

    // Held by the pause panel it still counts as playing, so no second copy starts.
    platform::AudioListener::setPause(true);
    music->PlayBakcground();
    EXPECT_EQ(null->PlayCount("bgm"), 1);
    platform::AudioListener::setPause(false);

    music->StopBackground();
    EXPECT_FALSE(bgm->isPlaying());
    // Stopping music that is already stopped must do no harm: the next play still starts it, as
    // the second count shows.
    music->StopBackground();
    music->PlayBakcground();
    EXPECT_EQ(null->PlayCount("bgm"), 2);
}

TEST_F(MusicControlTest, CharacterLoopRunsFromRunStartToDeath) {
    PlayerMusic* fox = Character("fox");
    fox->backgroundSound = Clip("fox-loop", 30);
    music->InitPlayerMusic(fox);
    music->PlayBakcground();

    music->PlayPlayerBackground();
    AudioSource* loop = music->PlayerBackgroundSource();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    // The loop clip lasts 30 frames, so after 45 it sounds only because it repeats.
    Frames(45);
    // A run resumed after a pause asks again: the loop goes on, not from the top.
    music->PlayPlayerBackground();
    EXPECT_EQ(null->PlayCount("fox-loop"), 1);
    EXPECT_TRUE(null->IsClipPlaying("fox-loop"));

    // Death does two things here: it stops the character's loop and plays the default dead clip,
    // since this fox has no deadSound of its own.
    music->PlayDead();
    EXPECT_FALSE(null->IsClipPlaying("fox-loop"));
    EXPECT_TRUE(null->IsClipPlaying("dead"));
    EXPECT_TRUE(null->IsClipPlaying("bgm")) << "the game's music plays on";

    // The next run starts it again.
    music->PlayPlayerBackground();
    EXPECT_EQ(null->PlayCount("fox-loop"), 2);
}

TEST_F(MusicControlTest, ReplacingTheModelStopsTheOldLoopAndOneWithoutPlaysNone) {
    PlayerMusic* fox = Character("fox");
    fox->backgroundSound = Clip("fox-loop", 30);
    music->InitPlayerMusic(fox);
    music->PlayBakcground();
    music->PlayPlayerBackground();

    // The change of model has to stop the loop itself, as no PlayDead comes before it. Otherwise
    // the fox's music would play on under the cube.
    music->InitPlayerMusic(Character("cube"));
    EXPECT_FALSE(null->IsClipPlaying("fox-loop"));
    music->PlayPlayerBackground();
    EXPECT_FALSE(music->PlayerBackgroundSource()->isPlaying());

    music->InitPlayerMusic(nullptr);
    music->PlayPlayerBackground();
    EXPECT_THAT(null->Playing(), ElementsAre("bgm"));
    EXPECT_THAT(log->errors(), IsEmpty());
}

TEST_F(MusicControlTest, JingleHasItsOwnSourceAndLayersOverItself) {
    music->PlayNewCharactor();
    Frames(30);
    // The first copy is 30 frames into its 120, so both sound at once, and the backend lists the
    // name once for each copy.
    music->PlayNewCharactor();
    EXPECT_EQ(null->Playing(), (std::vector<std::string>{"new", "new"}));
    EXPECT_THAT(SoundingPool(), IsEmpty());
    EXPECT_EQ(music->CurrentIndex(), 0);

    music->PlayTap();  // effects do not touch the jingle
    // A single stop ends both layered copies, while the tap on the pool plays on.
    music->StopNewCharactor();
    EXPECT_FALSE(music->NewCharactorSource()->isPlaying());
    EXPECT_THAT(null->Playing(), ElementsAre("tap"));

    music->newCharactorClip = nullptr;
    music->PlayNewCharactor();
    EXPECT_FALSE(music->NewCharactorSource()->isPlaying());
}

// The music switch quietens the two loops where they are, the effects go on.
TEST_F(MusicControlTest, MusicSwitchSilencesTheMusicWithoutStoppingIt) {
    PlayerMusic* fox = Character("fox");
    fox->backgroundSound = Clip("fox-loop", 30);
    music->InitPlayerMusic(fox);
    music->PlayBakcground();
    music->PlayPlayerBackground();

    MyConfiguration::SetMusic(false);
    // Volumes are checked after a frame, giving sources that already play the chance to pick up
    // the changed switch.
    Frames(1);
    music->PlayJump();
    music->PlayNewCharactor();
    for (const char* name : {"bgm", "fox-loop"}) {
        // Still playing at volume 0 rather than stopped: that is what lets the music come back
        // later without a second start.
        EXPECT_TRUE(null->IsClipPlaying(name)) << name;
        EXPECT_FLOAT_EQ(null->EffectiveVolumeOf(name), 0.0f) << name;
    }
    for (const char* name : {"jump", "new"}) EXPECT_FLOAT_EQ(null->EffectiveVolumeOf(name), 1.0f);

    MyConfiguration::SetMusic(true);
    Frames(1);
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("bgm"), 1.0f);
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("fox-loop"), 1.0f);
    EXPECT_EQ(null->PlayCount("bgm"), 1) << "switching back does not restart the music";
}

// Music switched off before the music starts: it starts silent.
TEST_F(MusicControlTest, MusicStartsSilentWhenSwitchedOffBefore) {
    MyConfiguration::SetMusic(false);
    // No frame runs between the start and the volume check, so the switch must already count when
    // the music starts. Applying it only on the next frame would let a moment of music through.
    music->PlayBakcground();
    EXPECT_TRUE(null->IsClipPlaying("bgm"));
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("bgm"), 0.0f);
}

// The two switches work differently. With effects off a sound is not started at all, so its play
// count stays 0, whereas music switched off goes on at zero volume. The jingle follows the effects
// switch although it has its own source.
TEST_F(MusicControlTest, EffectsSwitchStartsNoEffectAndLeavesTheMusic) {
    music->PlayBakcground();
    MyConfiguration::SetSound(false);
    music->PlayJump();
    music->PlayTap();
    music->PlayNewCharactor();
    music->PlayDead();
    for (const char* name : {"jump", "tap", "new", "dead"})
        EXPECT_EQ(null->PlayCount(name), 0) << name;
    EXPECT_FLOAT_EQ(null->EffectiveVolumeOf("bgm"), 1.0f);

    MyConfiguration::SetSound(true);
    music->PlayJump();
    // Exactly one start: the jump asked for while effects were off is dropped, not held back and
    // played later.
    EXPECT_EQ(null->PlayCount("jump"), 1);
}

}  // namespace
