// The pool's stock against long runs with the real generator: however the
// course is drawn, no kind runs dry.
#include <gtest/gtest.h>

#include <iostream>

#include "CourseRun.h"
#include "course/MapControl.h"
#include "platform/core/Random.h"
#include "scene/CoursePieces.h"
#include "support/SceneFixture.h"

namespace {

class CourseStockTest : public testing_support::SceneTest {
  protected:
    // The figures behind the stock, printed for the next time it is sized.
    static void Report(const scene_test::CourseRun& run) {
        for (const PieceKind& k : CoursePieces::Kinds())
            if (run.Peak(std::string(k.name)) > 0)
                std::cout << k.name << " " << run.Peak(std::string(k.name)) << "/" << k.stock
                          << " ";
        std::cout << "\n";
    }
};

TEST_F(CourseStockTest, LongRunsNeverRunThePoolDry) {
    // The easy list while the score is low, then the full one, as a player
    // meets them; the second seed draws the floor-hungry missions often.
    for (uint32_t seed : {12345u, 1u}) {
        platform::Random::InitState(seed);
        scene_test::CourseRun run(*scene);
        run.Run(1500, *log, 0);
        run.Run(6000, *log, 11);
        Report(run);
        scene = std::make_unique<platform::Scene>();
    }
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

TEST_F(CourseStockTest, EveryForcedMissionFindsItsPieces) {
    // The developer setting repeats one mission without end: its own worst case.
    scene_test::CourseRun run(*scene);
    for (int mission = 1; mission <= 15; ++mission) {
        SCOPED_TRACE(mission);
        MapControl::fixedMission = mission;
        run.Run(600, *log, 11);
    }
    Report(run);
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

}  // namespace
