// The sound manager as the sounds builder leaves it: every default clip from
// the game's recipes in place, and the music waiting on its looping source.
#include <gtest/gtest.h>

#include "audio/GameSounds.h"
#include "audio/MusicControl.h"
#include "platform/audio/AudioSource.h"
#include "scene/SoundBuilder.h"
#include "support/SceneFixture.h"

namespace {

class SoundBuilderTest : public testing_support::SceneTest {};

TEST_F(SoundBuilderTest, TheSoundManagerHasEveryClipAndItsMusicReady) {
    const GameSounds sounds = GameSounds::Load();
    platform::GameObject* o = scene::BuildSounds(*scene, nullptr, sounds);
    ASSERT_NE(o, nullptr);
    MusicControl* music = MusicControl::GetInstance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(&music->gameObject(), o);
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
    for (const auto* clip :
         {&music->defaultJumpClip, &music->defaultDeadClip, &music->defaultEatGoldClip,
          &music->defaultHitWallClip, &music->defaultLandClip, &music->defaultBackground,
          &music->tapButtonClip, &music->newCharactorClip, &music->oldCharactorClip,
          &music->lotteryClip, &music->getGoldClip, &music->newRecordClip})
        EXPECT_NE(*clip, nullptr);
    // The source is made as the manager wakes: the clip must be in by then.
    ASSERT_NE(music->GameBackgroundSource(), nullptr);
    EXPECT_EQ(music->GameBackgroundSource()->clip(), music->defaultBackground);
    EXPECT_TRUE(music->GameBackgroundSource()->loop());
    EXPECT_FALSE(music->GameBackgroundSource()->isPlaying());
    for (int i = 0; i < MusicControl::AUDIO_NUM; ++i) EXPECT_NE(music->PoolSource(i), nullptr);
}

// Built for the start, the music is not waited for: the manager reads it after
// the first frame, and it is on its source by the time anything plays it.
TEST_F(SoundBuilderTest, TheMusicComesInAfterTheFirstFrame) {
    const GameSounds sounds = GameSounds::LoadForStart();
    EXPECT_EQ(sounds.Get(GameSounds::kBackground), nullptr);
    EXPECT_NE(sounds.Get(GameSounds::kJump), nullptr);
    scene::BuildSounds(*scene, nullptr, sounds);
    MusicControl* music = MusicControl::GetInstance();
    ASSERT_NE(music, nullptr);
    Frames(1);
    EXPECT_EQ(music->defaultBackground, nullptr);
    Frames(1);
    ASSERT_NE(music->defaultBackground, nullptr);
    EXPECT_EQ(music->defaultBackground->name(), GameSounds::kBackground);
    EXPECT_EQ(music->GameBackgroundSource()->clip(), music->defaultBackground);
    music->PlayBakcground();
    EXPECT_TRUE(music->GameBackgroundSource()->isPlaying());
    EXPECT_TRUE(log->errors().empty());
}

}  // namespace
