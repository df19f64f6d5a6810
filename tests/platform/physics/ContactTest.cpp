// Trigger and collision notices: when they come, that they come once, and
// that switching, moving and destroying colliders sends none by mistake.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/SceneFixture.h"

using namespace platform;
using namespace physics_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::SceneTest;

namespace {

// Listeners append to the one shared list, so a test can check the order and number of notices
// over several objects. Frames runs the physics step and then the delivery, so a test moves things
// first, runs a frame and then reads the list.
class ContactTest : public SceneTest {
  protected:
    std::vector<std::string> notices;
    // The names in the list are those of the other object in the contact, not of the object that
    // listens here.
    NoticeLog* Listen(GameObject* o) {
        auto* l = o->AddComponent<NoticeLog>();
        l->out = &notices;
        return l;
    }
};

// Rows at 0, across negative x and across the edge where the static bodies'
// bands wrap around. The runner comes from the left, so blocks are met one
// at a time.
TEST_F(ContactTest, TriggerRunningOverARowOfBlocksEntersAndLeavesEachBlockOnce) {
    constexpr int kBlocks = 10;
    for (const float origin : {0.0f, -13.0f, 123.0f}) {
        SCOPED_TRACE(origin);
        const std::string tag = std::to_string(int(origin)) + "/";
        for (int i = 0; i < kBlocks; ++i)
            Box("floor" + tag + std::to_string(i), {origin + float(i), 0, 0});
        // The runner's bottom face lies at y 0.5, exactly on the blocks' top faces, so touching
        // faces count as an overlap here. It starts with its right face at origin - 1, half a unit
        // short of the first block.
        GameObject* runner = KinematicTrigger("Player", {origin - 1.5f, 1, 0});
        Listen(runner);

        // Rebuilt from the notices alone: an enter adds a name and an exit takes it away.
        // Comparing it with the geometry after a step reveals notices that are missing as well as
        // doubled ones.
        std::set<std::string> touching;
        std::vector<std::string> entered;
        // The small margin keeps rounding in the repeated 0.05 additions from dropping the last
        // position, where the runner stands over the last block.
        for (float x = -1.5f; x <= kBlocks - 1 + 1e-3f; x += 0.05f) {
            runner->transform().setPosition({origin + x, 1, 0});
            notices.clear();
            Frames(1);
            for (const std::string& n : notices) {
                std::string name = n.substr(n.find(':') + 1);
                if (n.starts_with("enter:")) {
                    // insert reports false for a name already present, which means a second enter
                    // with no exit between.
                    ASSERT_TRUE(touching.insert(name).second)
                        << "second enter for " << name << " at x=" << x;
                    entered.push_back(name);
                } else {
                    ASSERT_EQ(touching.erase(name), 1u)
                        << "exit without enter for " << name << " at x=" << x;
                }
            }
            // What the runner touches matches the geometry, away from the exact edges.
            for (int i = 0; i < kBlocks; ++i) {
                // Both boxes are 1 wide, so they overlap when their centres are less than 1 apart.
                // At x = 0.5, block 1 has gap 0.5 - 1 = -0.5 and must be touching; block 2 has gap
                // 0.5 and must not. Gaps within 0.03 of zero are left unchecked, as rounding may
                // decide them either way.
                float gap = std::fabs(x - float(i)) - 1.0f;
                std::string name = "floor" + tag + std::to_string(i);
                if (gap < -0.03f) {
                    EXPECT_TRUE(touching.count(name)) << name << " at x=" << x;
                }
                if (gap > 0.03f) {
                    EXPECT_FALSE(touching.count(name)) << name << " at x=" << x;
                }
            }
        }
        std::vector<std::string> expected;
        expected.reserve(kBlocks);
        for (int i = 0; i < kBlocks; ++i) expected.push_back("floor" + tag + std::to_string(i));
        // Comparing the whole list checks the order too: blocks are entered from left to right.
        EXPECT_EQ(entered, expected);
        // The old runner must be gone before the next row is built, and the frame lets the
        // destruction finish. The floors stay, so their names carry the row's origin to keep them
        // distinct.
        platform::Destroy(runner);
        Frames(1);
    }
}

TEST_F(ContactTest, BothObjectsAndTheBodyOfAChildColliderHearOfTheContact) {
    GameObject* block = Box("floor", {0, 0, 0});
    Listen(block);
    GameObject* player = GameObject::Create("Player");
    player->transform().setPosition({0, 1, 0});
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    Listen(player);
    // The feet are 0.5 high around y 0.75, so their bottom is at 0.5, on top of the floor. The
    // player has a body but no collider of its own, so what it hears must come through this child.
    GameObject* feet = Box("feet", {0, 0.75f, 0}, true, {1, 0.5f, 1});
    feet->transform().SetParent(&player->transform());
    Listen(feet);

    Frames(1);
    // One contact gives three notices: the player's body and the feet both hear of the floor, and
    // the floor hears of the feet, the collider, rather than of the player.
    EXPECT_THAT(notices, testing::UnorderedElementsAre("enter:floor", "enter:floor", "enter:feet"));
    EXPECT_EQ(feet->GetComponent<BoxCollider>()->attachedRigidbody(),
              player->GetComponent<Rigidbody>());
}

TEST_F(ContactTest, MovingAStaticColliderByCodeKeepsItsContact) {
    GameObject* block = Box("floor", {0, 0, 0});
    Listen(KinematicTrigger("Player", {0, 1, 0}));
    Frames(1);
    ASSERT_THAT(notices, ElementsAre("enter:floor"));
    notices.clear();

    // Still under the runner: nothing new, though its fixture was rebuilt.
    block->transform().setPosition({0.3f, 0, 0});
    // Two frames, so that a late exit or a second enter from the rebuilt fixture would also show.
    Frames(2);
    EXPECT_THAT(notices, IsEmpty());
    // Gone from under it: one exit.
    block->transform().setPosition({5, 0, 0});
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("exit:floor"));
}

TEST_F(ContactTest, MovingTheContainerOfAPieceMovesThePiece) {
    GameObject* stretch = GameObject::Create("stretch");
    GameObject* piece = Box("floor", {10, 0, 0});
    piece->transform().SetParent(&stretch->transform());
    Listen(KinematicTrigger("Player", {0, 1, 0}));
    Frames(1);
    ASSERT_THAT(notices, IsEmpty());
    // The piece keeps its offset of 10 from the container, so this brings it to x = 0, under the
    // runner. The piece's own transform is never set again; the world has to notice the change in
    // its parent.
    stretch->transform().setPosition({-10, 0, 0});
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("enter:floor"));
}

TEST_F(ContactTest, SwitchingOffLeavesQuietlyAndSwitchingOnEntersAgain) {
    GameObject* block = Box("floor", {0, 0, 0});
    auto* collider = block->GetComponent<BoxCollider>();
    Listen(KinematicTrigger("Player", {0, 1, 0}));
    Frames(1);
    ASSERT_THAT(notices, ElementsAre("enter:floor"));
    notices.clear();

    collider->setEnabled(false);
    Frames(3);
    EXPECT_THAT(notices, IsEmpty()) << "no exit and no overlap while off";
    // The block's fixture is really removed, not just muted: the one left is the runner's.
    EXPECT_EQ(scene->Service<PhysicsWorld>().fixtureCount(), 1);

    // The contact was dropped without an exit when the collider went off, so code that pairs
    // enters with exits must allow for two enters in a row.
    collider->setEnabled(true);
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("enter:floor"));
}

TEST_F(ContactTest, PooledPieceParkedAndHandedOutElsewhereOnlyEntersWhereItIsPlaced) {
    GameObject* piece = Box("floor", {0, 0, 0});
    GameObject* runner = KinematicTrigger("Player", {0, 1, 0});
    Listen(runner);
    Frames(1);
    notices.clear();

    // Back into the pool: deactivated and parked far away.
    piece->SetActive(false);
    // Moving while inactive must not send an exit, though the piece was touching the runner when
    // it was switched off.
    piece->transform().setPosition({0, -100, 0});
    Frames(1);
    // Handed out again ahead of the runner, then the runner arrives.
    piece->transform().setPosition({3, 0, 0});
    // Activated after the move, so the piece comes back at x = 3 and not at the parked place. The
    // runner at x = 0 is too far away to touch it.
    piece->SetActive(true);
    Frames(1);
    EXPECT_THAT(notices, IsEmpty());
    runner->transform().setPosition({3, 1, 0});
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("enter:floor"));
}

TEST_F(ContactTest, TurningATriggerSolidEndsItsOverlapQuietly) {
    GameObject* block = Box("floor", {0, 0, 0});
    GameObject* runner = KinematicTrigger("Player", {0, 1, 0});
    Listen(runner);
    Frames(1);
    notices.clear();
    runner->GetComponent<BoxCollider>()->setIsTrigger(false);
    // Moving away would normally end the overlap with an exit. The switch has already ended it, so
    // nothing may arrive, in this step or the next.
    runner->transform().setPosition({5, 1, 0});
    Frames(2);
    EXPECT_THAT(notices, IsEmpty())
        << "the trigger contact must not report an exit after the switch";
    (void)block;
}

// Game code reacting to a notice changes the world: safe, because notices
// come after the step.
class Eater : public Behaviour<Eater> {
  public:
    std::vector<std::string>* out = nullptr;
    bool worldLockedInside = false;
    void OnTriggerExit(Collider* other) override {
        out->push_back("exit:" + other->gameObject().name());
    }
    void OnTriggerEnter(Collider* other) override {
        out->push_back("enter:" + other->gameObject().name());
        // Box2D forbids creating or destroying bodies and fixtures while its world is locked
        // during a step. The flag gathers the result over all calls, so one locked delivery is
        // enough to fail the test.
        worldLockedInside |= gameObject().scene().Service<PhysicsWorld>().box2d().IsLocked();
        if (other->gameObject().name() == "gold") {
            other->setEnabled(false);  // eaten: its collider goes at once
            GameObject* spark = Box("spark", other->transform().position(), true);
            (void)spark;
        }
        if (other->gameObject().name() == "bomb") {
            // Takes the other pieces of this frame with it.
            if (GameObject* w = GameObject::Find("wall")) w->SetActive(false);
            // Destroy takes effect at the end of the frame, so the floor object still exists while
            // the remaining notices go out. Delivery has to skip it by its state, not by its
            // absence.
            if (GameObject* f = GameObject::Find("floor")) Destroy(f);
        }
    }
};

TEST_F(ContactTest, ObjectsSwitchedOffOrDestroyedDuringDeliveryAreSkipped) {
    // All three boxes touch the runner from the start, so their notices fall due in the same step
    // and the bomb's handler can run while others are still waiting.
    Box("bomb", {-0.4f, 1, 0}, true);
    Box("wall", {0.4f, 1, 0});
    Box("floor", {0, 0, 0});
    GameObject* runner = KinematicTrigger("Player", {0, 1, 0});
    auto* eater = runner->AddComponent<Eater>();
    eater->out = &notices;
    Frames(1);
    EXPECT_FALSE(eater->worldLockedInside);
    // The bomb may come first or later; whatever came after it is dropped.
    ASSERT_THAT(notices, testing::Contains("enter:bomb"));
    auto bomb = std::find(notices.begin(), notices.end(), "enter:bomb");
    // Counts from the bomb's notice to the end of the list, so a wall or floor delivered before
    // the bomb is allowed.
    EXPECT_EQ(std::count(bomb, notices.end(), "enter:wall"), 0);
    EXPECT_EQ(std::count(bomb, notices.end(), "enter:floor"), 0);
    Frames(2);  // the destroyed floor goes at the end of the frame
}

TEST_F(ContactTest, ACoinEatenInItsEnterIsGoneFromTheWorldAndSendsNoMore) {
    Box("gold", {0.2f, 1, 0}, true);
    GameObject* runner = KinematicTrigger("Player", {0, 1, 0});
    auto* eater = runner->AddComponent<Eater>();
    eater->out = &notices;
    // The first frame delivers the gold, whose handler makes the spark; the second step is the
    // first to see the spark.
    Frames(2);
    runner->transform().setPosition({8, 1, 0});
    Frames(2);
    // The spark made inside the handler overlaps the runner: it enters at the
    // next step and leaves with the runner. The eaten coin never says goodbye.
    EXPECT_THAT(notices, ElementsAre("enter:gold", "enter:spark", "exit:spark"));
}

TEST_F(ContactTest, ASolidBodyLandingOnABlockGetsOneCollisionWithTheNormalUp) {
    // The block's top is at 0.5 and the crate's bottom at 1.5, so the crate falls one unit before
    // it lands.
    Box("floor", {0, 0, 0}, false, {4, 1, 1});
    GameObject* crate = Box("crate", {0, 2, 0});
    crate->AddComponent<Rigidbody>();
    NoticeLog* log = Listen(crate);
    // Long enough to fall and then rest on the block. The contact lasts, but must be reported
    // once, when it begins.
    Frames(120);
    ASSERT_THAT(notices, ElementsAre("hit:floor"));
    const Collision& c = log->lastCollision;
    EXPECT_EQ(c.gameObject->name(), "floor");
    // The floor is a static collider without a Rigidbody, so the collision has no body to name.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4);
    EXPECT_LT(c.relativeVelocity.y, -1) << "it was falling onto the block";
}

TEST_F(ContactTest, KinematicSolidColliderReportsStrikingABlockWithoutBeingPushed) {
    Box("floor", {1.3f, 1.5f, 0});
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    // Half a unit wide on either side, the box ends at x 0.5 while the block begins at 0.8. Moving
    // the player by 0.5 takes it to 1.0, an overlap of 0.2.
    GameObject* upper = Box("up", {0, 1.25f, 0}, false, {1, 0.5f, 1});
    upper->transform().SetParent(&player->transform());
    Listen(upper);
    player->transform().setPosition({0, 1, 0});
    Frames(1);
    EXPECT_THAT(notices, IsEmpty());
    player->transform().setPosition({0.5f, 1, 0});
    Frames(3);
    EXPECT_THAT(notices, ElementsAre("hit:floor"));
    // An exact comparison: the solver must not shift a kinematic body out of the overlap, not even
    // slightly.
    EXPECT_EQ(player->transform().position(), Vec3(0.5f, 1, 0));
}

TEST_F(ContactTest, AStandingKinematicBodyStillGetsContactsLater) {
    GameObject* runner = KinematicTrigger("Player", {0, 1, 0});
    Listen(runner);
    Frames(600);  // ten seconds without moving: a sleeping body would stop here
    EXPECT_FALSE(runner->GetComponent<Rigidbody>()->IsSleeping());
    Box("floor", {0, 0, 0});
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("enter:floor"));
}

TEST_F(ContactTest, NoStepWhileTimeStandsStill) {
    Box("floor", {0, 0, 0});
    Listen(KinematicTrigger("Player", {0, 1, 0}));
    // With no time passing there is no step, so the overlap that already exists goes unreported.
    // It is not lost: the first step after time resumes reports it.
    Time::setTimeScale(0);
    Frames(3);
    EXPECT_THAT(notices, IsEmpty());
    Time::setTimeScale(1);
    Frames(1);
    EXPECT_THAT(notices, ElementsAre("enter:floor"));
}

}  // namespace
