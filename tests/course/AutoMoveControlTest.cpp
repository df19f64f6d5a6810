/*
 * Checks how a course piece moves once a watched player comes near: when it starts, how fast,
 * where it lands and what stops it. SetUp stocks a small pool and makes the player; the tests then
 * place a piece with Place, set the player's x with PlayerAt and call Init on the piece's mover.
 * Time passes only through Frames and StepSeconds, so a test decides exactly how far a movement
 * has come before it reads position, mover fields or collider.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CourseFixture.h"
#include "platform/core/Time.h"

namespace course_test {
namespace {

// Equal to the default step of StepSeconds, so that a count of frames can be turned into seconds.
constexpr float kFrame = 1.0f / 60.0f;

class AutoMoveControlTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        BuildLoader({{"Floor5", 2}, {"Top", 1}});
        player = scene->CreateObject("Player");
    }
    // A piece handed out and placed as a mission does it.
    GameObject* Place(const char* kind, Vec3 at) {
        GameObject* p = loader->GetObj(kind, nullptr);
        MapAt(p, at);
        return p;
    }
    void PlayerAt(float x) { player->transform().setPosition(Vec3(x, 0, 0)); }
    static AutoMoveControl* Mover(GameObject* p) { return p->GetComponent<AutoMoveControl>(); }

    GameObject* player = nullptr;
};

TEST_F(AutoMoveControlTest, FallingSlabWaitsForThePlayerThenLandsOnTarget) {
    GameObject* slab = Place("Floor5", Vec3(20, 0, 0));
    PlayerAt(10);
    AutoMoveControl* m = Mover(slab);
    // The target lies 10 below and the time is 1 s, so the flag true gives a starting velocity of
    // -10 on y. The 9 is the distance to the player at which the slab starts.
    m->Init(Vec3(20, -10, 0), &player->transform(), 9, 1.0f, true);
    EXPECT_EQ(m->_velocity, Vec3(0, -10, 0));
    StepSeconds(0.5f);
    EXPECT_EQ(slab->transform().position(), Vec3(20, 0, 0));  // 20 − 10 > 9

    // The distance is now 20 - 11 = 9, exactly the limit, so this also pins down that the limit
    // itself counts as near enough.
    PlayerAt(11);
    int frames = 0;
    // The cap of 120 frames, twice the expected time, lets a mover that never finishes fail the
    // checks below instead of hanging the test.
    while (m->_isAvailable && frames < 120) {
        Frames(1);
        ++frames;
        if (frames == 30) {
            float y = slab->transform().position().y;
            EXPECT_LT(y, 0);
            EXPECT_GT(y, -10);
        }
    }
    // A tolerance of 1.5 frames accepts 59, 60 or 61 frames for the one second.
    EXPECT_NEAR(frames * kFrame, 1.0f, 1.5f * kFrame);
    EXPECT_EQ(slab->transform().position(), Vec3(20, -10, 0));
    StepSeconds(0.5f);
    EXPECT_EQ(slab->transform().position(), Vec3(20, -10, 0));
}

TEST_F(AutoMoveControlTest, VelocityFormsStartAsAsked) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one picks a
        // different form of Init.
        void (*init)(AutoMoveControl*, Transform*);
        Vec3 velocity;
    };
    const Case cases[] = {
        {"four values",
         [](AutoMoveControl* m, Transform* w) { m->Init(Vec3(0, 4, 0), w, 5, 2.0f); }, Vec3(0)},
        {"bool false",
         [](AutoMoveControl* m, Transform* w) { m->Init(Vec3(0, 4, 0), w, 5, 2.0f, false); },
         Vec3(0)},
        {"bool true",
         [](AutoMoveControl* m, Transform* w) { m->Init(Vec3(0, 4, 0), w, 5, 2.0f, true); },
         Vec3(0, 2, 0)},
        {"given",
         [](AutoMoveControl* m, Transform* w) {
             m->Init(Vec3(0, 4, 0), w, 5, 2.0f, Vec3(1, 2, 3));
         },
         Vec3(1, 2, 3)},
    };
    PlayerAt(-100);  // far away: nothing moves
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* p = Place("Floor5", Vec3(0, 0, 0));
        c.init(Mover(p), &player->transform());
        EXPECT_TRUE(Mover(p)->_isAvailable);
        EXPECT_EQ(Mover(p)->_velocity, c.velocity);
        // Four cases run on a stock of two Floor5, so each piece goes back before the next one is
        // taken.
        loader->ReturnObj(p);
    }
}

TEST_F(AutoMoveControlTest, PieceAlreadyPastTheWatcherMovesAtOnce) {
    GameObject* top = Place("Top", Vec3(5, 1, 0));
    PlayerAt(8);
    Frames(1);  // so that a frame's delta time is there, as in play
    // The distance is 5 - 8 = -3. It is compared with its sign, so a piece behind the player
    // counts as near.
    Mover(top)->Init(Vec3(5, 3, 0), &player->transform(), 15, 0.5f);
    // The first step runs inside Init.
    EXPECT_GT(top->transform().position().y, 1);
}

TEST_F(AutoMoveControlTest, ColliderIsOffOnlyForTheFirstTenthAfterHandOut) {
    PlayerAt(0);
    GameObject* slab = Place("Floor5", Vec3(30, 0, 0));
    auto* collider = ColliderOf(slab);
    Mover(slab)->Init(Vec3(30, -10, 0), &player->transform(), 9, 1.0f, true);
    EXPECT_FALSE(collider->enabled());
    StepSeconds(0.05f);
    EXPECT_FALSE(collider->enabled());
    // 0.05 + 0.1 = 0.15 s since Init, past the tenth during which the collider is off.
    StepSeconds(0.1f);
    EXPECT_TRUE(collider->enabled());  // solid while it waits
    // 30 - 25 = 5 is within 9, so the slab starts to fall; half a second later it is about half
    // way through its 1 s.
    PlayerAt(25);
    StepSeconds(0.5f);
    EXPECT_TRUE(Mover(slab)->_isAvailable);
    EXPECT_TRUE(collider->enabled());  // and while it moves
    StepSeconds(0.6f);
    EXPECT_FALSE(Mover(slab)->_isAvailable);
    EXPECT_TRUE(collider->enabled());
}

TEST_F(AutoMoveControlTest, ReturningAMovingPieceStopsItForGood) {
    GameObject* slab = Place("Floor5", Vec3(5, 0, 0));
    PlayerAt(0);
    Mover(slab)->Init(Vec3(5, -10, 0), &player->transform(), 9, 1.0f, true);
    StepSeconds(0.3f);
    // The slab is 0.3 s into a fall of 1 s, so a movement that went on would pull it away from the
    // hide position.
    loader->ReturnObj(slab);
    StepSeconds(0.1f);
    EXPECT_EQ(slab->transform().position(), loader->hidePosition);
    EXPECT_TRUE(ColliderOf(slab)->enabled());  // its routine ended and switched it back on

    // Handed out again without Init it stays where it is put.
    while (loader->GetObj("Floor5", nullptr) != slab)
        MapAt(loader->GetObj("Floor5", nullptr), Vec3(50, 0, 0));
    MapAt(slab, Vec3(6, 0, 0));
    // As long as the whole old movement, so any rest of it would show in the position.
    StepSeconds(1.0f);
    EXPECT_EQ(slab->transform().position(), Vec3(6, 0, 0));
    EXPECT_FALSE(Mover(slab)->_isAvailable);
}

TEST_F(AutoMoveControlTest, ZeroDurationIsReportedAndLandsAtOnce) {
    GameObject* top = Place("Top", Vec3(5, 1, 0));
    PlayerAt(0);
    Mover(top)->Init(Vec3(5, 4, 0), &player->transform(), 15, 0.0f, true);
    EXPECT_TRUE(log->HasError("[代码有毒]移动时间必须大于0"));
    EXPECT_EQ(top->transform().position(), Vec3(5, 4, 0));
    EXPECT_FALSE(Mover(top)->_isAvailable);
    // A distance of 3 divided by a time of 0 would be infinite, and that must not end up in the
    // velocity.
    EXPECT_TRUE(std::isfinite(Mover(top)->_velocity.y));
}

TEST_F(AutoMoveControlTest, ANewMovementReplacesTheOneUnderWay) {
    GameObject* top = Place("Top", Vec3(5, 0, 0));
    PlayerAt(0);
    AutoMoveControl* m = Mover(top);
    m->Init(Vec3(5, 10, 0), &player->transform(), 15, 1.0f);
    StepSeconds(0.5f);
    m->Init(Vec3(5, -4, 0), &player->transform(), 15, 1.0f);
    // One movement, one second: still under way after 0.9 s, done by 1.05 s.
    StepSeconds(0.9f);
    EXPECT_TRUE(m->_isAvailable);
    // 0.9 + 0.15 = 1.05 s since the second Init; the half second spent on the first movement does
    // not count.
    StepSeconds(0.15f);
    EXPECT_FALSE(m->_isAvailable);
    EXPECT_EQ(top->transform().position(), Vec3(5, -4, 0));
}

TEST_F(AutoMoveControlTest, MovementStandsStillWhileTimeDoes) {
    GameObject* top = Place("Top", Vec3(5, 0, 0));
    PlayerAt(0);
    Mover(top)->Init(Vec3(5, 5, 0), &player->transform(), 15, 1.0f);
    StepSeconds(0.3f);
    Vec3 at = top->transform().position();
    platform::Time::setTimeScale(0);
    // Sixty frames would be enough for the 0.7 s still to go if time were running.
    Frames(60);
    EXPECT_EQ(top->transform().position(), at);
    EXPECT_TRUE(Mover(top)->_isAvailable);
}

}  // namespace
}  // namespace course_test
