// The report's record of a run on the real Game scene: a run that meets a
// mission's first block ends in that mission, even before it stands on it.
#include <gtest/gtest.h>

#include "app/Report.h"
#include "app/RunTracker.h"
#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "diagnostics/NxDebug.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

namespace {

class RunTrackerTest : public testing_support::SceneTest {};

TEST_F(RunTrackerTest, ARunThatHitsAMissionsFirstBlockEndsInThatMission) {
    platform::Audio::UseNullBackend();
    scene::BuildGameScene(*scene);
    app::Report report;
    app::RunTracker tracker(report);
    NxDebug::Enable = true;  // the causes come from the game's own log
    auto frame = [&] {
        Frames(1);
        tracker.AfterFrame();
    };
    for (int i = 0; i < 120 && GameStatus::currentState != GameState::HELP; ++i) frame();
    // Mission 5 starts with a spiked block on its first cell; nobody jumps.
    MapControl::fixedMission = 5;
    platform::Random::InitState(3);
    GameStatus::currentState = GameState::MENU;
    for (int i = 0; i < 10; ++i) frame();
    GameStatus::currentState = GameState::PLAYING;
    for (int i = 0; i < 600 && tracker.finished() == 0; ++i) frame();

    ASSERT_EQ(report.runs().size(), 1u);
    const app::RunRecord& run = report.runs()[0];
    EXPECT_EQ(run.death, "front");
    EXPECT_EQ(run.at, 5);
    EXPECT_TRUE(run.missions.empty()) << "it never stood on the mission's first cell";
    EXPECT_EQ(run.cells, 23);
}

// From the frame a run ends to the first frame of the next that takes input:
// the state machine's watch, not the state's change, starts the run.
TEST_F(RunTrackerTest, TheWayToTheNextRunEndsWhenTheRunIsEntered) {
    platform::Audio::UseNullBackend();
    scene::BuildGameScene(*scene);
    app::Report report;
    app::RunTracker tracker(report);
    auto frame = [&] {
        Frames(1);
        tracker.AfterFrame();
    };
    for (int i = 0; i < 120 && GameStatus::currentState != GameState::HELP; ++i) frame();
    MapControl::fixedMission = 5;
    GameStatus::currentState = GameState::PLAYING;
    for (int i = 0; i < 600 && tracker.finished() == 0; ++i) frame();
    ASSERT_EQ(tracker.finished(), 1);
    const int ended = platform::Time::frameCount();
    for (int i = 0; i < 30; ++i) frame();
    GameStatus::currentState = GameState::MENU;
    for (int i = 0; i < 12; ++i) frame();
    // The next run: the state says so at once; the watch enters it up to four frames later.
    GameStatus::currentState = GameState::PLAYING;
    int entered = -1;
    for (int i = 0; i < 10 && entered < 0; ++i) {
        frame();
        if (GameStatus::oldState == GameState::PLAYING) entered = platform::Time::frameCount();
        if (entered < 0) {
            EXPECT_TRUE(report.restarts().empty());
        }
    }
    ASSERT_GT(entered, 0);
    ASSERT_EQ(report.restarts().size(), 1u);
    EXPECT_NEAR(report.restarts()[0], (entered - ended) / 60.0, 1e-9);
    // Once: later frames of the same run add nothing.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(report.restarts().size(), 1u);
}

}  // namespace
