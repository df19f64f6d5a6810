// Jumps, probes and moves of the player, frame by frame over small courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PlayerFixture.h"

namespace player_test {
namespace {

// The player is made here, but the floor is left to the tests, as each needs its own course.
class JumpControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
    }
};

TEST_F(JumpControlTest, StandingPlayerRunsRightAtRunningSpeedOnTheFloor) {
    Floor(-1, 20);
    Frames(30);
    // 30 steps of kDt are half a second, so x must be half of PLAYER_X_SPEED.
    EXPECT_NEAR(x(), 30 * MyConfiguration::PLAYER_X_SPEED * kDt, 1e-3);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_FALSE(jump->isJump);
    EXPECT_EQ(GameStatus::score, 0);
}

TEST_F(JumpControlTest, TapJumpRisesToTheApexOfItsSpeedsAndLandsExactlyOnTheFloor) {
    Floor(-1, 40);
    // A frame moves by the current speed and then lowers it by 100.8 / 60 = 1.68. The 15 speeds
    // 24, 22.32 and so on down to 0.48 add up to 183.6, and 183.6 / 60 = 3.06 above the resting
    // height of 1.
    const float top = JumpAndLand();
    // Explicit steps at 1/60 s: 24 up, 100.8 down gives 15 rising frames.
    EXPECT_NEAR(top, 1.0f + 3.06f, 1e-3);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_EQ(GameStatus::score, 1);
    EXPECT_EQ(jump->ySpeed, 0);
    EXPECT_EQ(jump->fadeSpeed, 0);
    EXPECT_EQ(GameState::PLAYING, GameStatus::currentState);
}

TEST_F(JumpControlTest, NothingMovesOutsideARun) {
    Floor(-1, 5);
    for (GameState s : {GameState::PAUSE, GameState::OVER, GameState::MENU}) {
        GameStatus::currentState = s;
        // The touch is held, so it is the game state alone that keeps the player from jumping.
        Frame(true);
        EXPECT_FLOAT_EQ(x(), 0) << int(s);
        EXPECT_FALSE(jump->isJump) << int(s);
    }
    EXPECT_EQ(GameStatus::score, 0);
}

TEST_F(JumpControlTest, HeldTouchBouncesAgainRightAfterEachLanding) {
    Floor(-1, 60);
    int landings = 0;
    int bouncesOnLandingFrame = 0;
    for (int i = 0; i < 90; ++i) {
        // Landing and new start fall into one frame, so isJump is true before and after it. The
        // speed gives the landing away: it is back at 24 - 1.68 = 22.32, its value after a jump's
        // first step. The very first start has wasJumping false and is not counted, hence the
        // score of 1 + landings.
        const bool wasJumping = jump->isJump;
        Frame(true);
        // A landing resets the speed before the late step, which starts again at once.
        if (wasJumping && jump->ySpeed == MyConfiguration::UP_GIVEN_SPEED - 100.8f * kDt) {
            ++landings;
            if (y() > 1.0f) ++bouncesOnLandingFrame;
        }
    }
    // Without this, a loop that saw no landing would pass the next check as 0 == 0.
    EXPECT_GE(landings, 2);
    EXPECT_EQ(bouncesOnLandingFrame, landings);
    EXPECT_EQ(GameStatus::score, 1 + landings);
}

TEST_F(JumpControlTest, JumpStartsWithinATenthOfASecondOfAirTimeCountOnce) {
    Floor(-1, 60);
    Frame(true);
    EXPECT_EQ(GameStatus::score, 1);
    // A landing two frames into the jump (a floor touched from the side).
    Frame(false);
    // Called directly to act as a landing while the player is still in the air. Two frames are
    // 0.033 s, inside the blocked 0.1 s; with the next start and four more frames it is 7 frames
    // or 0.117 s, so the third start scores.
    jump->initAllStatus();
    Frame(true);
    EXPECT_TRUE(jump->isJump);
    EXPECT_EQ(GameStatus::score, 1) << "second start counted inside the blocked time";
    // The block concerns the score and not the jump, which starts at full speed.
    EXPECT_NEAR(jump->ySpeed, 24 - 100.8f * kDt, 1e-4);
    // Four more frames of air time: the blocked time has run out.
    for (int i = 0; i < 4; ++i) Frame(false);
    jump->initAllStatus();
    Frame(true);
    EXPECT_EQ(GameStatus::score, 2);
}

TEST_F(JumpControlTest, LandingDoesNotResetTheBlockedTime) {
    Floor(-1, 60);
    Frame(true);
    jump->initAllStatus();
    // Standing still for a second does not run the blocked time down.
    for (int i = 0; i < 60; ++i) Frame(false);
    ASSERT_FALSE(jump->isJump);
    // One frame of air time is 0.017 s of the 0.1 s, so this start is still not counted.
    Frame(true);
    EXPECT_EQ(GameStatus::score, 1);
}

// Frames of touch, counted rises (a frame whose speed went up) and the double jump flag after.
struct DoubleJumpCase {
    const char* name;
    bool enabled;
    std::vector<bool> touches;
    int rises;
    bool secondLeft;
};

// gtest finds PrintTo through the namespace of its argument and shows the name in failure messages
// instead of the struct's bytes.
void PrintTo(const DoubleJumpCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleJumpTest : public JumpControlTest,
                       public ::testing::WithParamInterface<DoubleJumpCase> {};

// Writes runs out frame by frame: {{true, 3}, {false, 2}} becomes 1 1 1 0 0.
std::vector<bool> Touches(std::initializer_list<std::pair<bool, int>> runs) {
    std::vector<bool> out;
    for (auto [held, n] : runs) out.insert(out.end(), size_t(n), held);
    return out;
}

TEST_P(DoubleJumpTest, SecondTouchInTheAir) {
    const DoubleJumpCase& c = GetParam();
    MyConfiguration::ENABLE_DOUBLE_JUMP = c.enabled;
    Floor(-1, 80);
    int rises = 0;
    for (bool held : c.touches) {
        // In the air the speed drops from frame to frame, so a higher value after the frame means
        // that a second jump was given.
        const float before = jump->ySpeed;
        const bool wasJumping = jump->isJump;
        Frame(held);
        // A jump starts, or a second jump lifts the one in the air.
        if (jump->isJump && (!wasJumping || jump->ySpeed > before)) ++rises;
    }
    EXPECT_EQ(rises, c.rises);
    // The flag is true while the double jump is unused. It survives a touch held for 20 frames,
    // past the 15 rising ones, because a second touch needs a release first.
    EXPECT_EQ(jump->isSecondTouch, c.secondLeft);
    EXPECT_EQ(GameStatus::score, 1) << "a double jump scores nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleJumpTest,
    ::testing::Values(
        DoubleJumpCase{"ReleasedThenTouched", true,
                       Touches({{true, 3}, {false, 3}, {true, 2}, {false, 2}}), 2, false},
        DoubleJumpCase{"HeldThroughTheApex", true, Touches({{true, 20}}), 1, true},
        DoubleJumpCase{
            "OnlyOncePerJump", true,
            Touches({{true, 2}, {false, 2}, {true, 2}, {false, 2}, {true, 2}, {false, 1}}), 2,
            false},
        DoubleJumpCase{"Disabled", false, Touches({{true, 3}, {false, 3}, {true, 3}, {false, 1}}),
                       1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpControlTest, DoubleJumpPlaysFromTheCurrentHeightWithTheFastFall) {
    Floor(-1, 80);
    Frame(true);
    Frame(false);
    Frame(false);
    const float heightAtSecondTouch = y();
    Frame(true);
    // The second jump sets the full speed of 24 instead of adding to what is left, so the step is
    // 24 / 60 = 0.4 from the height at the touch.
    EXPECT_NEAR(y(), heightAtSecondTouch + 24 * kDt, 1e-4);
    EXPECT_FLOAT_EQ(jump->fadeSpeed, MyConfiguration::FAST_DOWN_SPEED);
    EXPECT_FALSE(jump->isFirstTouch);
}

struct LongJumpCase {
    int heldFrames;
    float apex;  // above the resting height
};

void PrintTo(const LongJumpCase& c, std::ostream* os) {
    *os << c.heldFrames << " frames held";
}

class LongJumpTest : public JumpControlTest, public ::testing::WithParamInterface<LongJumpCase> {};

// The apexes for 47 and 48 frames differ by 0.0742 and those for 48 and 49 not at all, which pins
// the limit to the exact frame. The tolerance of 2e-3 is far below that difference.
TEST_P(LongJumpTest, HeldLongerRisesHigherUpToTheLongestPress) {
    MyConfiguration::ENABLE_LONG_JUMP = true;
    Floor(-1, 200);
    float top = y();
    // 400 is just an upper bound; the loop ends with the landing. Every case holds the first
    // frame, so a jump is under way at the first check of isJump.
    for (int i = 0; i < 400; ++i) {
        Frame(i < GetParam().heldFrames);
        top = std::max(top, y());
        if (!jump->isJump) break;
    }
    EXPECT_NEAR(top - 1.0f, GetParam().apex, 2e-3);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    EXPECT_EQ(GameStatus::score, 1);
}

// 48 frames are 0.8 s of held time; holding longer changes nothing. (70 frames
// still let go before the landing, so no second jump starts.)
INSTANTIATE_TEST_SUITE_P(Presses, LongJumpTest,
                         ::testing::Values(LongJumpCase{1, 3.3642f}, LongJumpCase{47, 12.1245f},
                                           LongJumpCase{48, 12.1987f}, LongJumpCase{49, 12.1987f},
                                           LongJumpCase{70, 12.1987f}),
                         [](const auto& info) {
                             // gtest needs a unique name without spaces for each case, such as
                             // Held48.
                             return "Held" + std::to_string(info.param.heldFrames);
                         });

TEST_F(JumpControlTest, WalkingOffAnEdgeFallsAndATouchThereStartsACountedJump) {
    Floor(-1, 2);
    Floor(14, 40);  // far enough ahead to land on after the jumps
    // Limits the wait, so a player who does not fall fails the assert below instead of looping for
    // ever.
    int frames = 0;
    while (jump->fadeSpeed == 0 && frames++ < 60) Frame(false);
    ASSERT_FLOAT_EQ(jump->fadeSpeed, MyConfiguration::FAST_DOWN_SPEED) << "never started to fall";
    EXPECT_FALSE(jump->isJump);
    // A fall is no jump, but the double jump is still unused. The next touch therefore starts a
    // counted jump, and the one after it uses the double jump up without scoring.
    EXPECT_TRUE(jump->isSecondTouch);
    EXPECT_GT(x(), 2.5f);
    Frame(false);
    EXPECT_LT(y(), 1.0f);

    Frame(true);
    EXPECT_TRUE(jump->isJump);
    EXPECT_EQ(GameStatus::score, 1);
    Frame(false);
    Frame(true);
    EXPECT_FALSE(jump->isSecondTouch) << "the double jump stays available after a jump from a fall";
    EXPECT_EQ(GameStatus::score, 1);
}

TEST_F(JumpControlTest, FastFallStopsExactlyOnTheFloorTopInThatFrame) {
    Floor(-2, 2);
    player->transform().setPosition({0, 1.3f, 0});
    jump->isJump = true;
    jump->ySpeed = -60;  // a whole unit per frame, more than the gap of 0.3
    jump->fadeSpeed = MyConfiguration::FAST_DOWN_SPEED;
    // An unchecked step would go from 1.3 to 0.3, through the floor. The step has to be cut to end
    // at 1.0; the landing is checked after one more frame.
    Frame(false);
    EXPECT_FLOAT_EQ(y(), 1.0f);
    Frame(false);
    EXPECT_FALSE(jump->isJump) << "the touch of the floor is a landing";
    EXPECT_FLOAT_EQ(y(), 1.0f);
}

// A block placed relative to the standing player, and whether the front probe ends the run.
struct FrontCase {
    const char* name;
    const char* block;
    float dx, y;
    bool dies;
};

void PrintTo(const FrontCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontProbeTest : public JumpControlTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FrontProbeTest, SeesSolidBlocksAtItsTwoHeightsWithinOneUnit) {
    const FrontCase& c = GetParam();
    Floor(-1, 10);
    Block(c.block, 3.0f + c.dx, c.y);
    float lastX = x();
    // 12 steps of 0.22 reach x = 2.64, well past the 1.5 where the probe first meets the block, so
    // a case that should live has had its chance to die.
    for (int i = 0; i < 12 && GameStatus::currentState == GameState::PLAYING; ++i) {
        // Taken before the frame, so after a death it holds the x from before the fatal one.
        lastX = x();
        Frame(false);
    }
    EXPECT_EQ(GameStatus::currentState == GameState::OVER, c.dies);
    if (c.dies) {
        // The front and head probes log different texts, so this shows which of them ended the
        // run.
        EXPECT_TRUE(log->HasInfo("前部撞墙死"));
        EXPECT_FLOAT_EQ(x(), lastX) << "the death frame does not move";
        // The block's near face is at 2.5 and the probe reaches one unit, so the run ends at x 1.5
        // or at most one step of 0.22 later.
        EXPECT_LE(x(), 3.0f + c.dx - 1.5f + 13.2f * kDt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, FrontProbeTest,
    ::testing::Values(FrontCase{"StepUpOfOneBlock", "floor", 0, 1.0f, true},
                      FrontCase{"FloorLevelIsNotSeen", "floor", 0, 0.0f, false},
                      FrontCase{"LowRayCatchesTheTopEdge", "floor", 0, 0.45f, true},
                      FrontCase{"HighRayCatchesALowCeiling", "floor", 0, 1.85f, true},
                      FrontCase{"AboveTheHighRay", "floor", 0, 2.1f, false},
                      FrontCase{"OnlyFloorNamesAreSolid", "decoration", 0, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpControlTest, HeadProbeEndsARisingJumpUnderABlock) {
    Floor(-1, 10);
    // It spans x from -0.2 to 0.8 and so covers the probe at x + 0.45 but not the one at x - 0.45:
    // a hit on one side is enough.
    Block("floor", 0.3f, 2.9f);  // bottom 0.95 above the head
    Frame(true);
    EXPECT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_TRUE(log->HasInfo("顶部撞墙死"));
    EXPECT_FLOAT_EQ(y(), 1.0f) << "the death frame does not move";
}

TEST_F(JumpControlTest, HeadProbeIsOffWhileFalling) {
    player->transform().setPosition({0, 3, 0});
    Block("floor", 0.5f, 4.3f);
    // Starts a fall. The block's bottom is 0.8 above the player's centre, closer than the 1.4 that
    // ends the run in the test above, so the direction of movement alone makes the difference.
    jump->setCanFall();
    Frame(false);
    Frame(false);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_LT(y(), 3.0f);
}

TEST_F(JumpControlTest, HeadProbeLooksOnlyAtBothSidesOfTheHead) {
    Floor(-1, 10);
    // Its right edge is at -0.6, which leaves 0.15 to the nearer probe.
    Block("floor", -1.1f, 2.9f);  // clear of x - 0.45
    Frame(true);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
}

}  // namespace
}  // namespace player_test
