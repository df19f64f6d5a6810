// The bot's look ahead against small courses of blocks: what running on does,
// and whether a press it would make saves the run.
#include <gtest/gtest.h>

#include "app/BotPlanner.h"
#include "app/RunTracker.h"
#include "persistence/MyConfiguration.h"

namespace {

using app::BotBody;
using app::BotPlan;
using app::BotPlanner;

// A block of the course by its cell, as the pool places them.
app::BotBox Cell(float x, float y, bool deadly = false) {
    return {x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, y, deadly};
}

BotPlanner Course(int floorTo, std::initializer_list<app::BotBox> extra) {
    BotPlanner p;
    for (int x = -2; x <= floorTo; ++x) p.boxes().push_back(Cell(float(x), 0));
    for (const app::BotBox& b : extra) p.boxes().push_back(b);
    return p;
}

TEST(BotPlannerTest, RunningOnAndJumpingOverWhatLiesAhead) {
    struct Case {
        const char* name;
        BotPlanner course;
        bool waitLives;
        bool tapLives;  // a short press now
    };
    const Case cases[] = {
        {"open floor", Course(60, {}), true, true},
        {"wall one high, close", Course(60, {Cell(3, 1)}), false, true},
        {"spike on the floor", Course(60, {Cell(4, 1, true)}), false, true},
        {"gap in the floor", Course(4, {Cell(9, 0), Cell(10, 0), Cell(11, 0), Cell(12, 0)}), false,
         false},
        {"wall six high",
         Course(60, {Cell(3, 1), Cell(3, 2), Cell(3, 3), Cell(3, 4), Cell(3, 5), Cell(3, 6)}),
         false, false},
    };
    for (const Case& c : cases) {
        const BotBody standing;  // at (0, 1), on the floor
        EXPECT_EQ(c.course.Succeeds(standing, BotPlan{}), c.waitLives) << c.name;
        EXPECT_EQ(c.course.Succeeds(standing, BotPlan{0, 1, -1}), c.tapLives) << c.name;
    }
}

TEST(BotPlannerTest, DoubleJumpOrLongPressClearsWhatATapCannot) {
    // A wall four high a few cells ahead.
    const BotPlanner course = Course(60, {Cell(6, 1), Cell(6, 2), Cell(6, 3), Cell(6, 4)});
    const BotBody standing;
    auto anyWorks = [&](std::initializer_list<int> holds, std::initializer_list<int> doubles) {
        for (int hold : holds)
            for (int dbl : doubles)
                for (int delay = 0; delay < 12; ++delay)
                    if (course.Succeeds(standing, BotPlan{delay, hold, dbl})) return true;
        return false;
    };
    EXPECT_FALSE(anyWorks({1}, {-1}));
    EXPECT_TRUE(anyWorks({1}, {2, 4, 6, 8, 10, 13}));
    // Holding only counts while the long jump is switched on.
    const bool longJump = MyConfiguration::ENABLE_LONG_JUMP;
    MyConfiguration::ENABLE_LONG_JUMP = false;
    EXPECT_FALSE(anyWorks({10, 20, 30}, {-1}));
    MyConfiguration::ENABLE_LONG_JUMP = true;
    EXPECT_TRUE(anyWorks({10, 20, 30}, {-1}));
    MyConfiguration::ENABLE_LONG_JUMP = longJump;
}

TEST(BotPlannerTest, FallsOffTheEndAndDiesBelowTheCourse) {
    const BotPlanner course = Course(2, {});
    BotBody b;
    int frames = 0;
    while (course.Step(b, false) && frames < 200) ++frames;
    EXPECT_LT(frames, 200);
    EXPECT_LT(b.y, -5.0f);
    EXPECT_GT(b.x, 2.5f);
}

TEST(RunTrackerTest, NamesEveryWayARunEnds) {
    const std::pair<const char*, const char*> lines[] = {
        {"顶部撞墙死 (Player)", "head"},
        {"前部撞墙死 (Player)", "front"},
        {"上半部分撞到地板了 (upper)", "upper body"},
        {"游戏结束：撞墙了 (Player)", "spike"},
        {"游戏结束：掉下去了 (Player)", "fall"},
        {"[Android] invoke: NotifyGameOver", ""},
    };
    for (const auto& [line, cause] : lines)
        EXPECT_EQ(app::RunTracker::CauseOf(line), cause) << line;
}

}  // namespace
