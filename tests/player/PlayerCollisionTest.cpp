// Contacts of the player with the course: landings, walking off, coins, walls,
// the upper body and the fall below the course.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "course/CourseFlowLinks.h"
#include "course/NxObject.h"
#include "course/ObjectLoader.h"
#include "course/PointsGenerator.h"

namespace player_test {
namespace {

// Steps a player over small courses of unit blocks and checks what each contact does to the run
// state, the height, the gold and the list of floor contacts. SetUp leaves the player standing at
// (0, 1, 0) in a PLAYING run; a test then adds blocks or coins, advances frames and reads jump,
// contacts, GameStatus and the log. A block centred at height h has its top at h + 0.5, so a
// player standing on it has its centre at h + 1. Tests about other states set
// GameStatus::currentState by hand after SetUp. CoinTest repeats one run with different character
// models.
class PlayerCollisionTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        MakePlayer();
    }

    // A pooled coin as the course hands it out: the "gold" collider is a child.
    GameObject* Coin(float x, float y) {
        // The loader, its "Gold" pool and the points are built with the first coin and reused by
        // later ones in the same test.
        if (!loader) {
            GameObject* l = scene->CreateObject("ObjectLoader");
            scene->CreateObject("Gold")->transform().SetParent(&l->transform());
            loader = l->AddComponent<ObjectLoader>();
            scene->CreateObject("Points")->AddComponent<PointsGenerator>();
            CourseFlowLinks::Wire();
        }
        // The coin starts outside the pool, so finding it under the loader's "Gold" child later
        // proves that it was handed back.
        GameObject* coin = scene->CreateObject("Gold");
        coin->AddComponent<NxObject>()->SetNxName("Gold");
        coin->transform().setPosition({x, y, 0});
        GameObject* c = scene->CreateObject("gold");
        c->transform().setPosition({x, y, 0});
        auto* box = c->AddComponent<platform::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({0.6f, 0.6f, 1});
        c->transform().SetParent(&coin->transform());
        return coin;
    }

    ObjectLoader* loader = nullptr;
};

// The contact list must hold a block in every frame: while one block is being left, the next has
// to be in the list already, or a fall would start at the seam.
TEST_F(PlayerCollisionTest, RunningOverSeparateBlocksLandsOnEachAndNeverFalls) {
    Floor(-1, 12);
    const float blockTop = 0.5f;
    int frames = 0;
    // The limit of 120 frames, two seconds, keeps a stuck player from looping forever; the check
    // after the loop tells arriving from running out of frames.
    while (x() < 10 && frames++ < 120) {
        Frame(false);
        ASSERT_FLOAT_EQ(y(), blockTop + 0.5f) << "at x " << x();
        ASSERT_EQ(jump->fadeSpeed, 0) << "a fall started at x " << x();
        ASSERT_FALSE(contacts->colliderList.empty());
    }
    EXPECT_GE(x(), 10);
}

TEST_F(PlayerCollisionTest, LandingOnAHigherBlockSnapsOntoItsTop) {
    Floor(-1, 3);
    Floor(4, 12, 2);  // a platform two rows up, cleared by the front probe in the jump
    JumpAndLand();
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    // The upper row is centred at 2, so its top is 2.5 and the player's centre rests at 3.0.
    EXPECT_FLOAT_EQ(y(), 3.0f);
    EXPECT_GT(x(), 4.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(y(), 3.0f);
}

TEST_F(PlayerCollisionTest, LeavingTheLastBlockInAJumpDoesNotStartAFall) {
    Floor(-1, 1);
    Frame(true);
    for (int i = 0; i < 10; ++i) Frame(false);
    // The last block ends at 1.5 and the player reaches 0.5 to each side, so past 2.0 nothing is
    // under it.
    ASSERT_GT(x(), 1.5f + 0.5f) << "still over the floor";
    EXPECT_TRUE(jump->isJump);
    EXPECT_TRUE(contacts->colliderList.empty());
}

TEST_F(PlayerCollisionTest, WalkingOffTheEndFallsAndDiesBelowTheCourse) {
    Floor(-1, 1);
    // The starting height is the first entry and each frame adds one, so the last entry belongs to
    // the frame that ended the run.
    std::vector<float> heights{y()};
    while (GameStatus::currentState == GameState::PLAYING && heights.size() < 300) {
        Frame(false);
        heights.push_back(y());
    }
    ASSERT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_TRUE(log->HasInfo("游戏结束：掉下去了"));
    // Dead in the frame right after the one whose move took the centre below -5.
    const size_t n = heights.size();
    // The indices below are unsigned: with fewer than three entries n - 3 would wrap round and
    // read outside the vector.
    ASSERT_GE(n, 3u);
    EXPECT_LT(heights[n - 2], -5.0f);
    EXPECT_GE(heights[n - 3], -5.0f);
    EXPECT_FALSE(log->HasInfo("前部撞墙死"));
}

TEST_F(PlayerCollisionTest, FallCheckOnlyDuringARun) {
    // The player is already under the limit of -5, so the state alone decides whether the check
    // ends the run.
    player->transform().setPosition({0, -6, 0});
    GameStatus::currentState = GameState::PAUSE;
    Frames(2);
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
    GameStatus::currentState = GameState::PLAYING;
    Frames(1);
    EXPECT_EQ(GameStatus::currentState, GameState::OVER);
}

TEST_F(PlayerCollisionTest, TouchingAWallEndsTheRunAndReleasesTheBody) {
    Floor(-1, 10);
    Block("wall", 3, 1);  // a spike one row above the floor, not solid for the probes
    int frames = 0;
    while (GameStatus::currentState == GameState::PLAYING && frames++ < 60) Frame(false);
    ASSERT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_TRUE(log->HasInfo("游戏结束：撞墙了"));
    EXPECT_FALSE(log->HasInfo("前部撞墙死"));
    // The wall's near side is at 2.5 and the player's front is 0.5 ahead of its centre, so they
    // meet at x = 2.0; 0.05 is allowed for rounding.
    EXPECT_GT(x(), 3 - 1.0f - 0.05f) << "ended only on touching it";
    // With the box solid and the body no longer kinematic, the physics moves the player from here
    // on.
    EXPECT_FALSE(box->isTrigger());
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(PlayerCollisionTest, NameWithFloorAndWallIsAFloor) {
    Floor(-1, 10);
    // At 1.2 the player's bottom is at 0.7, inside the block added below, whose top is 1.0. Being
    // treated as a floor lifts the centre to 1.5; being treated as a wall would end the run.
    player->transform().setPosition({0, 1.2f, 0});
    jump->setCanFall();
    Block("floorwall", 0, 0.5f);  // its top is where the player falls onto
    Frames(3);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_FLOAT_EQ(y(), 1.5f);
}

// The player's upper collider covers heights 1.0 to 1.5 while it runs on the floor, and the
// hanging block starts at 1.45, so the two overlap by only 0.05.
TEST_F(PlayerCollisionTest, UpperBodyStrikingASolidBlockEndsTheRun) {
    Floor(-1, 12);
    // Its bottom edge passes between the front probe's upper ray and the head.
    Block("floor", 5, 1.95f);
    int frames = 0;
    while (GameStatus::currentState == GameState::PLAYING && frames++ < 60) Frame(false);
    ASSERT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_TRUE(log->HasInfo("上半部分撞到地板了"));
    EXPECT_FALSE(log->HasInfo("前部撞墙死"));
}

struct CoinCase {
    const char* model;
    // Gold expected from one coin with this model.
    int gold;
};

// GoogleTest finds this overload by the argument's type and prints the model's name for the
// parameter.
void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.model;
}

class CoinTest : public PlayerCollisionTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTest, RunningThroughACoinEatsItOnce) {
    GameObject* shopModel = scene->CreateObject(GetParam().model);
    shopModel->AddComponent<platform::Animation>();
    control->ReplaceModel(shopModel);
    Floor(-1, 10);
    GameObject* coin = Coin(2, 1);
    // Starting from 10 shows that the coin's value is added and not assigned: 11 for "cat", 12 for
    // "pig2".
    GameStatus::gold = 10;
    Frames(20);
    EXPECT_EQ(GameStatus::gold, 10 + GetParam().gold);
    // The coin's collider is switched off once eaten, so it cannot be met a second time.
    EXPECT_FALSE(coin->transform()
                     .GetChild(0)
                     ->gameObject()
                     .GetComponent<platform::BoxCollider>()
                     ->enabled());
    // An empty list would let the loop below pass without checking anything.
    EXPECT_TRUE(contacts->colliderList.size() >= 1);
    for (auto& o : contacts->colliderList)
        EXPECT_EQ(o->name(), "floor") << "coins never enter the list";
    // Back in the pool after its animation.
    Frames(40);
    EXPECT_EQ(coin->transform().parent(), loader->transform().Find("Gold"));
}

INSTANTIATE_TEST_SUITE_P(Models, CoinTest,
                         ::testing::Values(CoinCase{"cat", 1}, CoinCase{"pig2", 2}),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_F(PlayerCollisionTest, CoinInTheLandingFrameLeavesTheLandingAlone) {
    Floor(-2, 2);
    Coin(0, 1.2f);
    player->transform().setPosition({0, 1.3f, 0});
    jump->isJump = true;
    // At 1/60 s a frame, -60 is a whole unit, enough to go from 1.3 past the standing height of
    // 1.0 in one step.
    jump->ySpeed = -60;
    jump->fadeSpeed = MyConfiguration::FAST_DOWN_SPEED;
    Frames(1);  // the coin is met on the way down; the clamp ends the fall on the top
    Frames(1);  // landing
    EXPECT_EQ(GameStatus::gold, 1);
    EXPECT_FALSE(jump->isJump);
    EXPECT_EQ(jump->ySpeed, 0);
    EXPECT_FLOAT_EQ(y(), 1.0f);
}

TEST_F(PlayerCollisionTest, CoinAndFloorMetInOneFrameBothCount) {
    Floor(-2, 2);
    // The coin covers heights 0.7 to 1.3 and overlaps the player from the start, so it and the
    // floor are both met in the first frame.
    Coin(0.2f, 1.0f);
    jump->isJump = true;
    jump->ySpeed = -3;
    Frames(1);
    EXPECT_EQ(GameStatus::gold, 1);
    EXPECT_FALSE(jump->isJump);
    EXPECT_EQ(jump->ySpeed, 0);
    EXPECT_FLOAT_EQ(y(), 1.0f);
}

TEST_F(PlayerCollisionTest, ContactsOutsideARunDoNothing) {
    // Objects from the PAUSE pass stay in the scene for the OVER pass, so the second pass has two
    // of each around the player.
    for (GameState s : {GameState::PAUSE, GameState::OVER}) {
        GameStatus::currentState = s;
        Coin(0.2f, 1.0f);
        Block("wall", 0.3f, 1.0f);
        Block("floor", 0, 0);
        Frames(2);
        EXPECT_EQ(GameStatus::currentState, s);
        EXPECT_EQ(GameStatus::gold, 0);
        EXPECT_TRUE(contacts->colliderList.empty());
    }
}

TEST_F(PlayerCollisionTest, ContactEndsStillLeaveTheListOutsideARun) {
    GameObject* floor = Block("floor", 0, 0);
    Frames(1);
    ASSERT_EQ(contacts->colliderList.size(), 1u);
    GameStatus::currentState = GameState::PAUSE;
    // Moving the floor and not the player ends the contact without touching the jump's own state.
    floor->transform().setPosition({0, -5, 0});
    Frames(1);
    EXPECT_TRUE(contacts->colliderList.empty());
    EXPECT_EQ(jump->fadeSpeed, 0) << "no fall starts outside a run";
}

}  // namespace
}  // namespace player_test
