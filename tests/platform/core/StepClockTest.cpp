// Real time to fixed steps, and drawing between steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/MotionBlend.h"
#include "platform/core/StepClock.h"
#include "support/SceneFixture.h"

using platform::StepClock;

namespace {

int StepsOver(const std::vector<double>& frameTimes, std::vector<int>* each = nullptr) {
    StepClock clock;
    int total = 0;
    for (double t : frameTimes) {
        const int n = clock.Advance(t);
        if (each) each->push_back(n);
        total += n;
    }
    return total;
}

}  // namespace

TEST(StepClockTest, DisplayRatesOweTheirShareOfSteps) {
    struct Case {
        double hz;
        int frames;
        int steps;
    };
    for (Case c : {Case{60, 600, 600}, Case{30, 300, 600}, Case{144, 1440, 600},
                   Case{120, 1200, 600}, Case{50, 500, 599}}) {
        std::vector<int> each;
        const int total = StepsOver(std::vector<double>(size_t(c.frames), 1.0 / c.hz), &each);
        // Rounding may keep the last step of the 10 s owed for one more frame.
        EXPECT_NEAR(total, c.steps, 1) << c.hz << " Hz";
        for (int n : each) EXPECT_LE(n, 2) << c.hz << " Hz: no frame owes a burst";
    }
}

// Frame times measured around a vsync of 60 Hz straddle 1/60 s: each frame
// still owes exactly one step, never none and then two.
TEST(StepClockTest, JitteryVsyncOwesOneStepEachFrame) {
    std::vector<double> times;
    times.reserve(200);
    for (int i = 0; i < 200; ++i) times.push_back(i % 2 ? 1.0 / 60 + 0.0003 : 1.0 / 60 - 0.0003);
    std::vector<int> each;
    StepsOver(times, &each);
    for (int n : each) EXPECT_EQ(n, 1);
}

TEST(StepClockTest, StallsAndBadTimesOweAFewStepsAtMost) {
    StepClock clock;
    EXPECT_EQ(clock.Advance(5.0), StepClock::kMaxSteps) << "a 5 s stall is not 300 steps";
    EXPECT_EQ(clock.Advance(1.0 / 60), 1) << "and leaves no debt behind";
    EXPECT_EQ(clock.Advance(-1.0), 0);
    EXPECT_EQ(clock.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clock.Advance(std::numeric_limits<double>::infinity()), 0);
    StepClock half;
    EXPECT_EQ(half.Advance(0.5 / 60), 0);
    EXPECT_NEAR(half.blend(), 0.5f, 1e-4f);
}

class MotionBlendTest : public testing_support::SceneTest {};

// Drawn part of the way through the last step, then put back exactly; a
// jump of a new run is drawn where it lands.
TEST_F(MotionBlendTest, DrawsBetweenStepsAndPutsBack) {
    platform::GameObject* o = scene->CreateObject("mover");
    platform::MotionBlend& blend = scene->Service<platform::MotionBlend>();
    blend.Track(*o);
    struct Drawn : platform::SceneService {
        platform::GameObject* o = nullptr;
        float x = 0;
        void Render() override { x = o->transform().position().x; }
    };
    Drawn& drawn = scene->Service<Drawn>();
    drawn.o = o;
    o->transform().setPosition({1.0f, 0, 0});
    scene->Step(1.0f / 60, false);  // the step begins at x = 1
    o->transform().setPosition({1.3f, 0, 0});
    blend.SetBlend(0.25f);
    scene->Render();
    EXPECT_FLOAT_EQ(drawn.x, 1.075f);
    EXPECT_EQ(o->transform().position().x, 1.3f) << "the game keeps its own position";
    blend.SetBlend(1.0f);
    scene->Render();
    EXPECT_EQ(drawn.x, 1.3f);
    o->transform().setPosition({40.0f, 0, 0});  // put back far away
    blend.SetBlend(0.5f);
    scene->Render();
    EXPECT_EQ(drawn.x, 40.0f);
}
