// Trails record where their object went in the world and let old points go.
#include "platform/effects/TrailRenderer.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class TrailRendererTest : public testing_support::SceneTest {
  protected:
    // The trail sits on a child half a unit below the player. Its points must therefore follow the
    // parent's movement and show y = -0.5 only if they are world positions. The base SetUp runs
    // first, as the objects need its scene.
    void SetUp() override {
        SceneTest::SetUp();
        player = GameObject::Create("player");
        GameObject* model = GameObject::Create("model");
        model->transform().SetParent(&player->transform());
        model->transform().setLocalPosition({0, -0.5f, 0});
        trail = model->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    // The runner's pace: 13.2 units a second to the right.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each frame covers 0.22 units, more than minVertexDistance, so each adds a point; ten
            // frames reach x = 2.2.
            player->transform().Translate({13.2f / 60, 0, 0});
            Frames(1);
        }
    }
    GameObject* player = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsWorldPositionsOldestFirstAndDropsExpiredOnes) {
    Run(10);
    ASSERT_EQ(trail->positionCount(), 11) << "the start point and one per frame";
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0);
    EXPECT_FLOAT_EQ(trail->GetPosition(0).y, -0.5f) << "world, not local, positions";
    EXPECT_NEAR(trail->GetPosition(10).x, 2.2f, 1e-4f);
    EXPECT_GT(trail->GetAge(0), trail->GetAge(10));

    Run(60);
    // Points live for 0.5 seconds, which is 30 frames. One more or less is allowed for the point
    // right at the age limit.
    EXPECT_LE(trail->positionCount(), 31) << "half a second of points at most";
    EXPECT_GE(trail->positionCount(), 29);
    EXPECT_LT(trail->GetAge(0), 0.5f);

    // Standing still adds nothing; the points fade out.
    Frames(40);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, ShortMovesAndFullRingDoNotGrowIt) {
    // With a life of 100 seconds no point expires here, so only the distance rule and maxPoints
    // decide the count.
    trail->time = 100;
    trail->maxPoints = 8;
    // The four moves add up to 0.08, still under 0.1 from the last recorded point.
    for (int i = 0; i < 4; ++i) {
        player->transform().Translate({0.02f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 1) << "moves under minVertexDistance add no point";
    Run(20);
    EXPECT_EQ(trail->positionCount(), 8);
    EXPECT_NEAR(trail->GetPosition(7).x, player->transform().position().x, 1e-4f)
        << "the newest point is kept, the oldest gave way";
}

TEST_F(TrailRendererTest, DisabledTrailStopsAndStartsAfreshWhenEnabled) {
    Run(10);
    trail->setEnabled(false);
    Run(10);
    const float there = player->transform().position().x;
    trail->setEnabled(true);
    // Enabling drops the old points and records one where the object stands now.
    ASSERT_EQ(trail->positionCount(), 1) << "no stroke back to where it was switched off";
    EXPECT_NEAR(trail->GetPosition(0).x, there, 1e-4f);

    Run(5);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    // With emitting off, movement adds no points even though the component stays enabled.
    trail->emitting = false;
    Run(5);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, PausedGameFreezesTheTrail) {
    Run(10);
    Time::setTimeScale(0);
    // These 120 frames would last two seconds, four times the life of a point, but at time scale 0
    // the points do not age.
    Frames(120);
    EXPECT_EQ(trail->positionCount(), 11);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(trail->ColorAt(1).a, 0);
}

}  // namespace
