/*
 * Checks what moves and bounds the scenery: a mover that keeps the running pace during a run, one
 * that drifts in any state and leaps ahead once it falls behind the view, and two borders reached
 * through a static instance. The movers are stepped frame by frame and judged by their gain in x,
 * while y and z must not change.
 */
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "course/LeftBorder.h"
#include "course/LocalAutoMove.h"
#include "course/MoveControl.h"
#include "course/RightBorder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

namespace course_test {
namespace {

using platform::GameObject;
using platform::Vec3;

class SceneryMoversTest : public testing_support::SceneTest {};

TEST_F(SceneryMoversTest, MoveControlKeepsPaceWithThePlayerOnlyDuringARun) {
    GameObject* o = scene->CreateObject("Hills");
    o->transform().setPosition(Vec3(0, 3, 1));
    o->AddComponent<MoveControl>();
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::PAUSE}) {
        GameStatus::currentState = s;
        Frames(30);
        EXPECT_EQ(o->transform().position(), Vec3(0, 3, 1));
    }
    GameStatus::currentState = GameState::PLAYING;
    // The smoothing settles a shade under the running speed (about 13.09 at 60 fps).
    float last = 0;
    // Distance is taken second by second, so a change of speed later in the run would show. The
    // first second has to fit the same range, 13.0 to 13.4 units, which leaves little room for a
    // slow start.
    for (int second = 1; second <= 5; ++second) {
        SCOPED_TRACE(second);
        Frames(60);
        float x = o->transform().position().x;
        EXPECT_NEAR(x - last, 13.2f, 0.2f);
        last = x;
    }
    EXPECT_EQ(o->transform().position().y, 3);
    EXPECT_EQ(o->transform().position().z, 1);
}

class LocalAutoMoveTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject* camObj = scene->CreateObject("Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setPosition(Vec3(0, 0, -10));
        cam = camObj->AddComponent<platform::Camera>();
        cam->orthographic = true;
        cloud = scene->CreateObject("Cloud");
        mover = cloud->AddComponent<LocalAutoMove>();
        mover->initOffset = 60;
        GameStatus::currentState = GameState::MENU;  // scenery scrolls in every state
    }
    float ViewportX(float x) const { return cam->WorldToViewportPoint(Vec3(x, 0, 0)).x; }

    platform::Camera* cam = nullptr;
    GameObject* cloud = nullptr;
    LocalAutoMove* mover = nullptr;
};

TEST_F(LocalAutoMoveTest, DriftsAndJumpsAheadOnceOffTheLeftEdge) {
    // Find a spot just inside and one just beyond a fifth of the view left of the edge.
    float inside = -1, beyond = -1;
    // The edge is searched for through the camera instead of worked out from its settings. Going
    // left in steps of 0.05, the loop leaves inside on the last spot within the limit and beyond
    // on the first one past it.
    for (float x = 0; x > -50; x -= 0.05f) {
        if (ViewportX(x) >= -0.2f) inside = x;
        if (ViewportX(x) < -0.2f) {
            beyond = x;
            break;
        }
    }
    ASSERT_LT(beyond, inside);

    // At 10 units a second one frame gives 0.167, and a jump adds initOffset for 60.167. That step
    // is larger than the 0.05 between the two spots, so beyond jumps only if the edge is tested
    // before the drift is added.
    const float step = 10.0f / 60.0f;
    struct Case {
        float start, expectedGain;
    };
    for (Case c : {Case{inside, step}, Case{beyond, step + 60}, Case{0, step}}) {
        SCOPED_TRACE(c.start);
        cloud->transform().setPosition(Vec3(c.start, 2, 5));
        Frames(1);
        Vec3 p = cloud->transform().position();
        EXPECT_NEAR(p.x - c.start, c.expectedGain, 1e-3f);
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, 5);
    }
}

// At -1000 the cloud would be far past the edge, but without a camera there is no edge to test.
// Sixty frames then add just the drift of 10, giving -990.
TEST_F(LocalAutoMoveTest, WithoutACameraItOnlyDrifts) {
    scene->DestroyImmediate(&cam->gameObject());
    cloud->transform().setPosition(Vec3(-1000, 0, 0));
    Frames(60);
    EXPECT_NEAR(cloud->transform().position().x, -990, 1e-2f);
}

// Destroying a border clears its instance, so callers get null and not a stale pointer. The two
// classes keep separate instances, so the right border stays reachable.
TEST_F(SceneryMoversTest, BordersAreReachableUntilDestroyed) {
    GameObject* left = scene->CreateObject("Left");
    auto* l = left->AddComponent<LeftBorder>();
    auto* r = scene->CreateObject("Right")->AddComponent<RightBorder>();
    EXPECT_EQ(LeftBorder::GetInstance(), l);
    EXPECT_EQ(RightBorder::GetInstance(), r);
    scene->Destroy(left);
    Frames(1);
    EXPECT_EQ(LeftBorder::GetInstance(), nullptr);
    EXPECT_EQ(RightBorder::GetInstance(), r);
}

}  // namespace
}  // namespace course_test
