// Rigid bodies: kinematic ones go where code puts them; released ones fly on
// with their velocity, tumble and come to rest on solid blocks.
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneFixture.h"

using namespace platform;
using namespace physics_test;
using testing_support::SceneTest;

namespace {

// Drives rigid bodies through a scene frame by frame and checks the outcome from two sides: the
// transform that game code sees, and the physics world as rays and body counts report it. Each
// test places boxes, changes a body or its hierarchy, then runs frames before checking motion.
// Frames act as 1/60 s steps, which the expected distances rely on. Boxes are one unit wide, so a
// face lies 0.5 from its centre.
class RigidbodyTest : public SceneTest {};

// Signed turn about z, from -180 to 180, read from where the rotation sends the x axis: a quarter
// turn gives (0, 1, 0), hence atan2(1, 0) = 90.
float AngleDeg(const Transform& t) {
    Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x) * kRad2Deg;
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndStaysWhereCodePutsIt) {
    for (int i = 0; i < 3; ++i) Box("floor", {float(i), 0, 0});
    GameObject* player = KinematicTrigger("Player", {0, 1, 0});
    auto* rb = player->GetComponent<Rigidbody>();
    rb->setVelocity({13.2f, 0, 0});  // kept for the release, not applied
    // Half a second: if the stored velocity were applied, the body would be 6.6 units along x.
    Frames(30);
    EXPECT_EQ(player->transform().position(), Vec3(0, 1, 0));
    player->transform().setPosition({1.5f, 3, 0});
    Frames(30);
    EXPECT_EQ(player->transform().position(), Vec3(1.5f, 3, 0));
    EXPECT_EQ(rb->velocity(), Vec3(13.2f, 0, 0));
}

TEST_F(RigidbodyTest, ReleasedBodyFliesTumblesAndComesToRestOnSolidBlocks) {
    // A run of floor with one block standing on it ahead, as when a run ends at a wall.
    for (int i = -2; i < 30; ++i) Box("floor", {float(i), 0, 0});
    Box("floor_wall", {4, 1, 0});
    GameObject* player = KinematicTrigger("Player", {0, 1.2f, 0});
    auto* rb = player->GetComponent<Rigidbody>();
    Frames(5);

    // A trigger does not block, so the box has to turn solid or it would drop through the floor.
    player->GetComponent<BoxCollider>()->setIsTrigger(false);
    rb->setIsKinematic(false);
    rb->setVelocity({13.2f, 3, 0});
    float maxY = 0, maxTurn = 0;
    float firstX = 0;
    // Ten seconds, sampled every frame, because the peak height and turn cannot be read from the
    // resting pose.
    for (int f = 0; f < 600; ++f) {
        Frames(1);
        if (f == 0) firstX = player->transform().position().x;
        maxY = std::max(maxY, player->transform().position().y);
        maxTurn = std::max(maxTurn, std::fabs(AngleDeg(player->transform())));
    }
    EXPECT_NEAR(firstX, 13.2f / 60, 0.02f) << "flies on with its velocity from the first step";
    EXPECT_GT(maxY, 1.3f) << "rose with its vertical speed";
    EXPECT_GT(maxTurn, 5.0f) << "tumbled";
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_LT(std::fabs(rb->angularVelocity().z), 0.05f);
    // At rest on a top face: the floor's (0.5) or the standing block's (1.5).
    float bottom = player->GetComponent<BoxCollider>()->bounds().min().y;
    // The lowest point of the bounds serves whichever face the box has landed on.
    bool onFloor = std::fabs(bottom - 0.5f) < 0.03f, onBlock = std::fabs(bottom - 1.5f) < 0.03f;
    EXPECT_TRUE(onFloor || onBlock) << "bottom at " << bottom;
}

TEST_F(RigidbodyTest, FreeBodyFallsUnderTheWorldsGravity) {
    GameObject* crate = Box("crate", {0, 10, 0});
    crate->AddComponent<Rigidbody>();
    Physics::setGravity({0, -20, 0});
    // Updating velocity before position falls 20/3600 × 1830 ≈ 10.17 in 60 steps, ending near
    // -0.17, hence the wide tolerance.
    Frames(60);
    // y = 10 − g t² / 2 with g = 20 over one second, give or take the integrator.
    EXPECT_NEAR(crate->transform().position().y, 0, 0.4f);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));

    auto* rb = crate->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    // Switching gravity off only ends the acceleration; the roughly 20 units/s already gained
    // would carry the crate on.
    rb->setVelocity({0, 0, 0});
    float y = crate->transform().position().y;
    Frames(30);
    EXPECT_NEAR(crate->transform().position().y, y, 1e-4);
}

TEST_F(RigidbodyTest, TeleportingAFreeBodyByCodeMovesItInTheWorld) {
    GameObject* crate = Box("crate", {0, 0, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    Frames(2);
    crate->transform().setPosition({7, 3, 0});
    Frames(1);
    EXPECT_NEAR(crate->transform().position().x, 7, 1e-4);
    RaycastHit hit;
    // The ray at height 3 passes above a box still at the origin, so only a moved collider can be
    // hit.
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.name, "crate");
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* player = KinematicTrigger("Player", {0, 1, 0});
    auto* collider = player->GetComponent<BoxCollider>();
    auto& world = scene->Service<PhysicsWorld>();
    ASSERT_NE(collider->attachedRigidbody(), nullptr);
    Destroy(player->GetComponent<Rigidbody>());
    Frames(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The collider outlives its body: its one fixture now hangs on the static body.
    EXPECT_EQ(world.fixtureCount(), 1);
    EXPECT_EQ(world.bodyCount(), 1);  // the shared static body alone
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, 5, hit));
}

TEST_F(RigidbodyTest, AColliderReparentedUnderABodyMovesWithItAndBackOutStaysPut) {
    GameObject* player = KinematicTrigger("Player", {0, 1, 0});
    auto* rb = player->GetComponent<Rigidbody>();
    GameObject* shield = Box("shield", {2, 1, 0});
    Frames(1);
    shield->transform().SetParent(&player->transform());
    Frames(1);
    EXPECT_EQ(shield->GetComponent<BoxCollider>()->attachedRigidbody(), rb);

    player->transform().setPosition({10, 1, 0});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 1, 0}, {1, 0, 0}, 20, hit));
    EXPECT_EQ(hit.name, "Player");  // the body's own box comes first, at x 9.5
    // Starts between the player's right face at 10.5 and the shield's left face at 11.5: the
    // shield kept its offset of 2 and now sits at 12.
    ASSERT_TRUE(Physics::Raycast({11, 1, 0}, {1, 0, 0}, 5, hit));
    EXPECT_EQ(hit.name, "shield");
    EXPECT_NEAR(hit.point.x, 11.5f, 1e-4);

    shield->transform().SetParent(nullptr);
    // The shield is detached first; moved while still a child, it would ride back with the player.
    player->transform().setPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(shield->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast({11, 1, 0}, {1, 0, 0}, 5, hit));
    EXPECT_EQ(hit.name, "shield");
}

TEST_F(RigidbodyTest, CopiedBodyAndColliderGetTheirOwnPlaceInTheWorld) {
    GameObject* player = KinematicTrigger("Player", {0, 1, 0});
    GameObject* copy = Instantiate(*player);
    copy->transform().setPosition({5, 1, 0});
    auto& world = scene->Service<PhysicsWorld>();
    EXPECT_EQ(world.fixtureCount(), 2);
    // The shared static body plus one each for the player and its copy, counted before any frame
    // has run.
    EXPECT_EQ(world.bodyCount(), 3);
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
    Frames(1);
    RaycastHit hit;
    // Starting at 3, the ray is already past the original and can only meet the copy, whose face
    // is at 4.5.
    ASSERT_TRUE(Physics::Raycast({3, 1, 0}, {1, 0, 0}, 5, hit));
    EXPECT_EQ(hit.gameObject, copy);
}

}  // namespace
