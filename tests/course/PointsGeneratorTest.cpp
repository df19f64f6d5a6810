/*
 * Follows a coin from the pool to its place under the generator and back, whether it is eaten,
 * left behind by the player or cleared with the rest. The fixture links the player and sets the
 * PLAYING state before the first frame, so the clean-up is already running when a test begins.
 * Tests then move the player or step game time and compare the children of the generator with
 * those of the Gold node. Four coins are stocked, so four under the node means that all have come
 * back.
 */
#include <gtest/gtest.h>

#include "CourseFixture.h"
#include "audio/MusicControl.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "course/PointsGenerator.h"
#include "platform/core/Time.h"

namespace course_test {
namespace {

class PointsGeneratorTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        BuildLoader({{"Gold", 4}});
        player = scene->CreateObject("Player");
        coins = scene->CreateObject("Points")->AddComponent<PointsGenerator>();
        GameFlowLinks::playerTransform = [this] { return &player->transform(); };
        GameStatus::currentState = GameState::PLAYING;
        Frames(1);  // the generator finds the player and starts its clean-up
    }

    Transform& Coins() const { return coins->transform(); }
    Transform* GoldNode() const { return Node("Gold"); }
    void PlayerAt(float x) { player->transform().setPosition(Vec3(x, 0, 0)); }
    GameObject* Coin(int i) const { return &Coins().GetChild(i)->gameObject(); }

    GameObject* player = nullptr;
    PointsGenerator* coins = nullptr;
};

// New coins are appended, so the child index gives their age, with the oldest at 0. The clean-up
// relies on this order.
TEST_F(PointsGeneratorTest, CoinIsPlacedAsTheNewestChildAtItsPosition) {
    coins->AddPoint(3, 1);
    coins->AddPoint(4.5f, 2.5f);
    ASSERT_EQ(Coins().childCount(), 2);
    EXPECT_EQ(Coin(0)->transform().position(), Vec3(3, 1, 0));
    EXPECT_EQ(Coin(1)->transform().position(), Vec3(4.5f, 2.5f, 0));
    EXPECT_EQ(KindOf(Coin(1)), "Gold");
    EXPECT_EQ(coins->playerTransform.get(), &player->transform());
}

TEST_F(PointsGeneratorTest, EatingCountsOnceAndReturnsTheCoinHalfASecondLater) {
    // Unwired, a coin is worth one; the player may make it worth more.
    for (int value : {0, 1, 2}) {
        SCOPED_TRACE(value);
        // A value of 0 stands for the unwired case: the link stays null and the coin counts as 1.
        // With the link returning 2, gold goes from 100 to 102.
        GameFlowLinks::coinValue = nullptr;
        if (value > 0) GameFlowLinks::coinValue = [value] { return value; };
        const int worth = value > 0 ? value : 1;
        GameStatus::gold = 100;
        coins->AddPoint(5, 1);
        GameObject* coin = Coin(0);
        StepSeconds(0.2f);  // its collider is on again

        // The gold and the collider change at once; only the return waits, which leaves the second
        // child time to play BeEaten where the coin stands.
        coins->EatPoint(coin);
        EXPECT_EQ(GameStatus::gold, 100 + worth);
        EXPECT_FALSE(ColliderOf(coin)->enabled());
        EXPECT_TRUE(coin->transform()
                        .GetChild(1)
                        ->gameObject()
                        .GetComponent<platform::Animator>()
                        ->IsInState("BeEaten"));
        coins->EatPoint(coin);  // a second contact before it is gone
        EXPECT_EQ(GameStatus::gold, 100 + worth);

        // At 0.45 s the coin is still in place, and 0.1 s later, at 0.55 s, it is back in the
        // pool.
        StepSeconds(0.45f);
        EXPECT_EQ(coin->transform().parent(), &Coins());
        EXPECT_EQ(coin->transform().position(), Vec3(5, 1, 0));
        StepSeconds(0.1f);
        EXPECT_EQ(coin->transform().parent(), GoldNode());
        EXPECT_EQ(coin->transform().position(), loader->hidePosition);
    }
}

TEST_F(PointsGeneratorTest, EatingPlaysTheCoinSound) {
    auto* music = scene->CreateObject("Music")->AddComponent<MusicControl>();
    music->defaultEatGoldClip =
        platform::AudioClip::FromFloat("coin", std::vector<float>(4410, 0.2f), 1, 44100);
    // The 0.2 s lets the collider come on before the coin is eaten. The clip lasts a tenth of a
    // second, and no frame passes between eating and the last check, so the source must still be
    // playing.
    coins->AddPoint(5, 1);
    StepSeconds(0.2f);
    ASSERT_FALSE(music->PoolSource(music->CurrentIndex())->isPlaying());
    coins->EatPoint(Coin(0));
    EXPECT_TRUE(music->PoolSource(music->CurrentIndex())->isPlaying());
}

TEST_F(PointsGeneratorTest, ReusedEatenCoinShowsItsModelInPlace) {
    coins->AddPoint(5, 1);
    GameObject* coin = Coin(0);
    StepSeconds(0.2f);
    coins->EatPoint(coin);
    // Lifts the model 0.8 above its coin. If the offset survived the reuse, the last check would
    // read y = 2.8 instead of 2.
    coin->transform().GetChild(1)->setLocalPosition(
        Vec3(0, 0.8f, 0));  // where the animation left it
    StepSeconds(0.6f);
    ASSERT_EQ(coin->transform().parent(), GoldNode());

    // Three coins are stocked before it; it comes out fourth.
    for (int i = 0; i < 4; ++i) coins->AddPoint(10.0f + float(i), 2);
    ASSERT_EQ(Coin(3), coin);
    EXPECT_EQ(coin->transform().GetChild(1)->position(), Vec3(13, 2, 0));
}

// Each check looks at the oldest coin alone, and the coin must be more than 10 behind. With the
// player at 20, the coin at 10 stays and so shields the one at 9.9, which is already 10.1 behind.
// At 20.2 the oldest is 10.2 behind and goes, and the next check takes the other.
TEST_F(PointsGeneratorTest, CoinsBehindThePlayerAreClearedOneACheckOldestFirst) {
    PlayerAt(20);
    coins->AddPoint(10, 1);    // exactly 10 behind: stays
    coins->AddPoint(9.9f, 1);  // further, but not the oldest
    StepSeconds(0.5f);
    EXPECT_EQ(Coins().childCount(), 2);

    PlayerAt(20.2f);  // now the oldest is beyond 10 too
    StepSeconds(0.1f);
    ASSERT_EQ(Coins().childCount(), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(Coins().childCount(), 0);
    EXPECT_EQ(GoldNode()->childCount(), 4);
}

TEST_F(PointsGeneratorTest, ThreeCoinsFarBehindTakeThreeChecks) {
    PlayerAt(100);
    for (int i = 0; i < 3; ++i) coins->AddPoint(float(i), 1);
    // Frames (1/60 s each) at which a coin went back.
    std::vector<int> removedAt;
    // The limit of 60 frames ends the loop even if no coin is ever removed; three checks need only
    // about 20.
    for (int frame = 0; frame < 60 && Coins().childCount() > 0; ++frame) {
        int before = Coins().childCount();
        Frames(1);
        EXPECT_LE(before - Coins().childCount(), 1);
        if (Coins().childCount() < before) removedAt.push_back(frame);
    }
    ASSERT_EQ(removedAt.size(), 3u);
    // A tenth of a second is 6 frames of 1/60 s. Rounding in the summed frame times can push a
    // check to the next frame, hence 7 is accepted too.
    for (size_t i = 1; i < removedAt.size(); ++i) {
        int gap = removedAt[i] - removedAt[i - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << gap;
    }
}

// Two things hold the clean-up back, a state other than PLAYING and a time scale of 0, and they
// are tried separately. The coin is 100 behind all the while, so distance is no reason for it to
// stay.
TEST_F(PointsGeneratorTest, CleanUpRestsOutsideARunAndWhilePaused) {
    PlayerAt(100);
    coins->AddPoint(0, 1);
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::PAUSE}) {
        GameStatus::currentState = s;
        StepSeconds(0.3f);
        EXPECT_EQ(Coins().childCount(), 1);
    }
    GameStatus::currentState = GameState::PLAYING;
    platform::Time::setTimeScale(0);
    Frames(60);
    EXPECT_EQ(Coins().childCount(), 1);
    platform::Time::setTimeScale(1);
    StepSeconds(0.2f);
    EXPECT_EQ(Coins().childCount(), 0);
}

// Neither distance nor game state matters here: coins ahead, behind and at the player all go in
// one call, in the MENU state where the clean-up rests.
TEST_F(PointsGeneratorTest, InitAllRemovesEveryCoinWhereverItIs) {
    GameStatus::currentState = GameState::MENU;
    PlayerAt(0);
    coins->AddPoint(50, 1);
    coins->AddPoint(-50, 3);
    coins->AddPoint(0, 0);
    coins->initAll();
    EXPECT_EQ(Coins().childCount(), 0);
    EXPECT_EQ(GoldNode()->childCount(), 4);  // one was stocked all along
    for (Transform* t : GoldNode()->children()) EXPECT_EQ(t->position(), loader->hidePosition);
}

TEST_F(PointsGeneratorTest, ClearingSurvivesAStrayChild) {
    coins->AddPoint(1, 1);
    // This piece has no tag, so it cannot be pooled and is destroyed instead. It is expected to be
    // gone only after a frame, so clearing must not depend on the child count reaching zero within
    // the call.
    MakePiece("Gold", false)->transform().SetParent(&Coins());
    coins->clearExistObjects();
    EXPECT_TRUE(log->HasError("[ObjectLoader]无效对象，直接销毁"));
    EXPECT_EQ(GoldNode()->childCount(), 4);
    Frames(1);
    EXPECT_EQ(Coins().childCount(), 0);
}

}  // namespace
}  // namespace course_test
