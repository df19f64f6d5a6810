// Ray queries as the jump probes use them: the nearest collider within the
// length, with its object, name and point; what rays skip.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"
#include "support/SceneFixture.h"

using namespace platform;
using namespace physics_test;
using testing_support::SceneTest;

namespace {

class RaycastTest : public SceneTest {
  protected:
    RaycastHit hit;
    bool Right(Vec3 from, float length,
               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        return Physics::Raycast(from, {1, 0, 0}, length, hit, q);
    }
};

TEST_F(RaycastTest, FirstHitWithinLengthAndMissBeyondIt) {
    GameObject* near = Box("floor_near", {3, 0, 0});
    Box("floor_far", {5, 0, 0});
    struct Case {
        Vec3 from;
        float length;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 10, "floor_near", 2.5f}, {{0, 0.4f, 0}, 2.6f, "floor_near", 2.5f},
        {{0, 0, 0}, 2.4f, nullptr, 0},       // stops short of the near face
        {{0, 0.6f, 0}, 10, nullptr, 0},      // passes above both
        {{3, 0, 0}, 10, "floor_far", 1.5f},  // starts inside the near one
        {{6, 0, 0}, 10, nullptr, 0},         // both behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from x=" << c.from.x << " y=" << c.from.y << " length " << c.length);
        bool got = Right(c.from, c.length);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.name, c.expected);
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_NEAR(hit.point.x, c.from.x + c.distance, 1e-4);
        EXPECT_NEAR(hit.point.y, c.from.y, 1e-4);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    }
    EXPECT_NEAR(near->transform().position().x, 3, 0);
}

// The player's probes start on or inside its own boxes: they must see the
// course, never the player.
TEST_F(RaycastTest, ProbesFromThePlayersEdgesSeeTheCourseNotThePlayer) {
    for (int i = 0; i < 6; ++i) Box("floor", {float(i), 0, 0});
    Box("floor_ahead", {3, 1, 0});
    const float x = 1.5f, y = 1;  // probes at x ± 0.5 fall on block seams
    GameObject* player = KinematicTrigger("Player", {x, y, 0});
    GameObject* upper = Box("up", {x, y + 0.25f, 0}, false, {1, 0.5f, 1});
    upper->transform().SetParent(&player->transform());
    Frames(1);
    struct Probe {
        Vec3 from, dir;
        const char* expected;
        float distance;
    };
    const Probe probes[] = {
        {{x + 0.45f, y + 0.45f, 0}, {0, 1, 0}, nullptr, 0},  // head: open sky
        {{x - 0.45f, y + 0.45f, 0}, {0, 1, 0}, nullptr, 0},
        {{x + 0.5f, y + 0.4f, 0}, {1, 0, 0}, "floor_ahead", 0.5f},  // front
        {{x + 0.5f, y - 0.1f, 0}, {1, 0, 0}, "floor_ahead", 0.5f},
        {{x + 0.5f, y, 0}, {0, -1, 0}, "floor", 0.5f},  // feet, on a seam
        {{x - 0.5f, y, 0}, {0, -1, 0}, "floor", 0.5f},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "from " << p.from.x << "," << p.from.y << " dir "
                                        << p.dir.x << "," << p.dir.y);
        bool got = Physics::Raycast(p.from, p.dir, 1, hit);
        ASSERT_EQ(got, p.expected != nullptr) << (got ? hit.name : "");
        if (!got) continue;
        EXPECT_EQ(hit.name, p.expected);
        EXPECT_NEAR(hit.distance, p.distance, 1e-4);
    }
    // The block under the player's feet answers with its own position.
    ASSERT_TRUE(Physics::Raycast({x + 0.5f, y, 0}, {0, -1, 0}, 1, hit));
    EXPECT_EQ(hit.transform->position().y, 0);
}

TEST_F(RaycastTest, TriggersAreHitUnlessAskedOtherwise) {
    Box("gold", {2, 0, 0}, true);
    Box("floor", {4, 0, 0});
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_EQ(hit.name, "gold");
    ASSERT_TRUE(Right({0, 0, 0}, 10, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.name, "floor");
    Physics::setQueriesHitTriggers(false);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_EQ(hit.name, "floor");
    ASSERT_TRUE(Right({0, 0, 0}, 10, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.name, "gold");
}

TEST_F(RaycastTest, SwitchedOffDeactivatedAndDestroyedCollidersAreNotHit) {
    GameObject* off = Box("off", {1, 0, 0});
    GameObject* inactive = Box("inactive", {2, 0, 0});
    GameObject* doomed = Box("doomed", {3, 0, 0});
    Box("floor", {4, 0, 0});
    off->GetComponent<BoxCollider>()->setEnabled(false);
    inactive->SetActive(false);
    Destroy(doomed);  // goes at the end of the frame, but is out of play at once
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_EQ(hit.name, "floor");

    off->GetComponent<BoxCollider>()->setEnabled(true);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_EQ(hit.name, "off");
}

// Static boxes are spread over several Box2D bodies by their x, in bands that
// wrap around: a course across band edges, the wrap and negative x, with
// boxes switched off and on again in an order of their own, is seen exactly
// as it stands.
TEST_F(RaycastTest, StaticBoxesAcrossBandsAreSeenAsTheyStand) {
    constexpr int kFirst = -20, kCount = 161;  // x from -20 to 140
    std::vector<GameObject*> row;
    std::vector<bool> on(kCount, true);
    row.reserve(kCount);
    for (int k = 0; k < kCount; ++k)
        row.push_back(Box("floor" + std::to_string(kFirst + k), {float(kFirst + k), 0, 0}));
    Frames(1);
    // Switched in a scrambled order, three rounds, a step between them.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kCount; ++i) {
            const int k = (i * 37 + round * 11) % kCount;
            if ((k + round) % 3 != 0) continue;
            on[size_t(k)] = !on[size_t(k)];
            row[size_t(k)]->GetComponent<BoxCollider>()->setEnabled(on[size_t(k)]);
        }
        Frames(1);
    }
    for (int k = 0; k < kCount; ++k) {
        const int x = kFirst + k;
        SCOPED_TRACE(x);
        const bool seen = Physics::Raycast({float(x), 2, 0}, {0, -1, 0}, 3, hit);
        ASSERT_EQ(seen, bool(on[size_t(k)]));
        if (seen) {
            EXPECT_EQ(hit.name, "floor" + std::to_string(x));
        }
    }
}

TEST_F(RaycastTest, WorldSizeAndPlaceFollowScaleRotationAndParents) {
    // A parent turned a quarter about z, scaled 2: the child's local (1, 0)
    // lands at world (0, 2) and its 1 × 1 box is 2 × 2.
    GameObject* parent = GameObject::Create("stretch");
    parent->transform().setLocalEulerAngles({0, 0, 90});
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = Box("floor", {0, 0, 0});
    child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition({1, 0, 0});
    Physics::SyncTransforms();

    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4);  // bottom face of a 2 × 2 box around y = 2
    ASSERT_TRUE(Physics::Raycast({-5, 2.9f, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.point.x, -1, 1e-4);

    Bounds b = child->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.y, 2, 1e-4);
    EXPECT_NEAR(b.size.x, 2, 1e-4);
    EXPECT_NEAR(b.size.y, 2, 1e-4);

    // The box's own center and size, scaled too.
    auto* c = child->GetComponent<BoxCollider>();
    c->setCenter({0, 0.5f, 0});  // local +y is world -x here
    c->setSize({1, 0.5f, 1});
    ASSERT_TRUE(Physics::Raycast({-5, 2, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.point.x, -1.5f, 1e-4);
}

TEST_F(RaycastTest, ACollidersMoveByCodeIsSeenAfterTheNextStep) {
    GameObject* block = Box("floor", {3, 0, 0});
    block->transform().setPosition({6, 0, 0});
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4)
        << "moves reach the world at the step, as in the engine we copy";
    Frames(1);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4);

    // Moving only the container of a stretch moves the pieces in it, also after
    // steps in which nothing moved.
    GameObject* stretch = GameObject::Create("stretch");
    block->transform().SetParent(&stretch->transform());
    Frames(3);
    stretch->transform().setPosition({-2, 0, 0});
    Frames(1);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
}

TEST_F(RaycastTest, DeeplyNestedColliderFollowsItsRoot) {
    // Deeper than the ancestors the world keeps track of one by one.
    GameObject* root = GameObject::Create("root");
    Transform* parent = &root->transform();
    for (int i = 0; i < 12; ++i) {
        GameObject* level = GameObject::Create("level");
        level->transform().SetParent(parent, false);
        level->transform().setLocalPosition({0.5f, 0, 0});
        parent = &level->transform();
    }
    GameObject* leaf = Box("floor", {0, 0, 0});
    leaf->transform().SetParent(parent, false);
    Frames(1);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4);
    root->transform().setPosition({2, 0, 0});
    parent->SetParent(&root->transform());  // and cut out most of the levels
    Frames(1);
    ASSERT_TRUE(Right({0, 0, 0}, 10));
    EXPECT_NEAR(hit.point.x, 7.5f, 1e-4);
}

TEST_F(RaycastTest, DegenerateRaysMiss) {
    Box("floor", {1, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));  // along depth only
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1, hit));
    // Not normalised: the length still counts in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {10, 0, 0}, 1, hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4);
}

}  // namespace
