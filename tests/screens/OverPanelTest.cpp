// The game-over panel: its four layouts, labels, rewards and countdown, the
// try-out cycle over several showings, its buttons, and the rewarded video
// through the desktop Android stand-in.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/Transform.h"
#include "platform/input/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/OverPanel.h"
#include "screens/PanelFixture.h"
#include "screens/SpinSelf.h"

using MoravelGame::Tools::Shop::IShopItem;
using panel_testing::ItemUnlockType;
using panel_testing::PanelTest;
using panel_testing::Shop;
using platform::GameObject;
using platform::SystemLanguage;
using platform::Text;

namespace {

class OverPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        shop = MakeShop({{"cube", ItemUnlockType::Money},
                         {"snail", ItemUnlockType::Money},
                         {"pig2", ItemUnlockType::Lottery}});
        // The only character the try-out can draw in this shop, which is why the tests can name
        // the result in advance.
        snail = shop->GetItem("snail");
        // Most showings are not the very first game-over ever.
        MyConfiguration::IsFirstOver();
        object = PanelObject("OverPanel");
        panel = object->AddComponent<OverPanel>();
        // The labels all share one object name, so tests must reach them through the panel's
        // references and not by looking up a name.
        for (auto* ref : {&panel->mScore, &panel->mTop, &panel->mGold, &panel->newRecordText,
                          &panel->mLotteryText, &panel->mVideoText, &panel->mFreeText,
                          &panel->mTryName, &panel->mTryPrice1, &panel->mTryPrice2})
            *ref = Child(object, "label")->AddComponent<Text>();
        for (auto* ref :
             {&panel->mLotteryObj, &panel->mImg1, &panel->mImg2, &panel->mVideoImg1,
              &panel->mVideoImg2, &panel->mVideoImg3, &panel->mVideoImg4, &panel->mADObj,
              &panel->mNewObj, &panel->mFreeObj, &panel->mTryObj, &panel->mTryImg1,
              &panel->mTryImg2, &panel->mBuyImg1, &panel->mBuyImg2, &panel->mModelPosition})
            *ref = Child(object, "part");
        panel->BtnShare = Child(object, "share")->AddComponent<platform::Button>();
        panel->BtnRate = Child(object, "rate")->AddComponent<platform::Button>();
        for (auto* ref : {&panel->enShare, &panel->chShare, &panel->enRate, &panel->chRate})
            *ref = Child(object, "picture")->AddComponent<platform::Image>();
    }

    // One game-over: the run's values, then the switcher shows the panel and
    // its enter animation reports the layout.
    void Show(int score, int gold, float playTime = 0, bool record = false) {
        // Switched off first so that the activation below is a new showing even if the panel is
        // already up. The values in between must be set while it is hidden, as the panel reads
        // them when shown.
        object->SetActive(false);
        GameStatus::score = score;
        GameStatus::gold = gold;
        GameStatus::GAME_TIME = playTime;
        GameStatus::isNewRecord = record;
        object->SetActive(true);
        // Copies the layout into the animator's EnterState integer: 0 for NORMAL, 1 for NEWRECORD,
        // 2 for TRYOUT and 3 for BUYTRY.
        object->SendMessage("UpdateEnterState");
        panel->UIReady();
    }

    // Advances the saved game-over count without showing the panel. After ten calls the next Show
    // is due for a try-out, unless a record or a lack of locked characters prevents it.
    void GameOvers(int n) {
        for (int i = 0; i < n; ++i) MyConfiguration::AddContinueTimes();
    }

    bool On(const platform::Ref<GameObject>& o) const { return o->activeSelf(); }
    static std::string TextOf(const platform::Ref<Text>& t) { return t->text; }

    // Finds the shown characters by the object name "model" among the children of mModelPosition,
    // so a renamed copy would go uncounted.
    std::vector<GameObject*> Models() const {
        std::vector<GameObject*> out;
        for (platform::Transform* c : panel->mModelPosition->transform().children())
            if (c->gameObject().name() == "model") out.push_back(&c->gameObject());
        return out;
    }

    Shop* shop = nullptr;
    IShopItem* snail = nullptr;
    GameObject* object = nullptr;
    OverPanel* panel = nullptr;
};

TEST_F(OverPanelTest, NormalLayoutStoresTheGoldAndFillsTheLabels) {
    MyConfiguration::SaveScore(40);
    Show(12, 345);
    EXPECT_EQ(panel->overState, OverState::NORMAL);
    EXPECT_EQ(animator->GetInteger("EnterState"), 0);
    EXPECT_EQ(TextOf(panel->mScore), "12");
    // The label carries the stored best of 40, not the 12 of this run.
    EXPECT_EQ(TextOf(panel->mTop), "最高：40");
    EXPECT_EQ(TextOf(panel->mGold), "345");
    MyConfiguration::isRead = false;  // as the next launch reads it
    EXPECT_EQ(MyConfiguration::GetGold(), 345);
    EXPECT_FALSE(On(panel->mNewObj));
    EXPECT_FALSE(On(panel->mTryObj));
    EXPECT_TRUE(On(panel->mADObj));
    EXPECT_TRUE(On(panel->mFreeObj));
    EXPECT_TRUE(On(panel->mLotteryObj));
    EXPECT_EQ(TextOf(panel->mFreeText), "看视频送金币");
}

TEST_F(OverPanelTest, LotteryButtonOpensAtTheLotteryPrice) {
    struct Case {
        int gold;
        const char* text;
        bool open;
    };
    // The price is 1000 and reaching it is enough: 999 leaves 1 missing and the button closed,
    // 1000 opens it, and more gold changes nothing.
    const Case cases[] = {
        {0, "还差1000金币可以抽奖", false},
        {999, "还差1金币可以抽奖", false},
        {1000, "抽取新角色", true},
        {4321, "抽取新角色", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        Show(3, c.gold);
        EXPECT_EQ(TextOf(panel->mLotteryText), c.text);
        EXPECT_EQ(panel->canLottery, c.open);
        EXPECT_EQ(On(panel->mImg1), c.open);
        EXPECT_EQ(On(panel->mImg2), c.open);
    }
}

TEST_F(OverPanelTest, FreeGoldCountdownAndOffer) {
    struct Case {
        float playTime;
        const char* text;
        bool free;
    };
    // The label counts down from 300 seconds. 232.9 played is shown as 68 left, so 1:08, and 291
    // leaves 9, padded to 0:09. The offer needs more than 300: at exactly 300 the label reads 0:00
    // and the gold is still closed, at 300.5 it opens.
    const Case cases[] = {
        {0, "5:00后可免费领金币", false},      {232.9f, "1:08后可免费领金币", false},
        {291.0f, "0:09后可免费领金币", false}, {300.0f, "0:00后可免费领金币", false},
        {300.5f, "免费领金币", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTime);
        // 7 is only a marker. It survives when no gold is offered, and an offer replaces it with
        // 50.
        MyConfiguration::FREE_GOLD = 7;
        Show(3, 10, c.playTime);
        EXPECT_EQ(TextOf(panel->mVideoText), c.text);
        EXPECT_EQ(panel->canGetFreeMoney, c.free);
        EXPECT_EQ(MyConfiguration::FREE_GOLD, c.free ? 50 : 7);
        EXPECT_FALSE(On(panel->mVideoImg1));
        EXPECT_FALSE(On(panel->mVideoImg2));
        EXPECT_EQ(On(panel->mVideoImg3), c.free);
        EXPECT_EQ(On(panel->mVideoImg4), c.free);
    }
}

TEST_F(OverPanelTest, FirstGameOverEverGives1000AndShowsNoRecordBannerButKeepsTheRecord) {
    // Undo the fixture's first game-over.
    std::filesystem::remove(dataDir + "/savedata");
    // The fixture's values are still in memory, so deleting the file works only together with this
    // forced reread.
    MyConfiguration::isRead = false;
    MyConfiguration::SaveScore(5);

    // A first game-over and a record at once, with no play time. The present wins: the layout is
    // NORMAL and the gold is offered although the countdown has not run.
    Show(30, 0, 0, /*record=*/true);
    EXPECT_EQ(panel->overState, OverState::NORMAL);
    EXPECT_TRUE(panel->canGetFreeMoney);
    EXPECT_EQ(MyConfiguration::FREE_GOLD, 1000);
    EXPECT_FALSE(On(panel->mNewObj));
    EXPECT_TRUE(On(panel->mFreeObj));
    // Without a banner the best shown is this run's, and it is stored.
    EXPECT_EQ(TextOf(panel->mTop), "最高：30");
    MyConfiguration::isRead = false;  // as the next launch reads it
    EXPECT_EQ(MyConfiguration::GetBestScore(), 30);

    Show(31, 0, 0, true);
    EXPECT_EQ(panel->overState, OverState::NEWRECORD) << "the present comes once";
    // This time there is a banner, so the label keeps the old best of 30 although the run scored
    // 31.
    EXPECT_EQ(TextOf(panel->mTop), "最高：30");
}

TEST_F(OverPanelTest, ANewRecordBuzzesWhileVibrationIsOn) {
    for (bool vibrate : {true, false}) {
        MyConfiguration::SetVibrate(vibrate);
        // The pulse count is a running total, so only the difference from here tells what a
        // showing added.
        const int before = platform::Haptics::pulseCount();
        // Scores 41 on the first pass and 40 on the second. The second is still a record layout,
        // because the flag decides it and not a comparison of scores.
        Show(40 + int(vibrate), 0, 0, /*record=*/true);
        ASSERT_EQ(panel->overState, OverState::NEWRECORD);
        EXPECT_EQ(platform::Haptics::pulseCount() - before, vibrate ? 1 : 0) << vibrate;
        Show(3, 0);
        EXPECT_EQ(platform::Haptics::pulseCount() - before, vibrate ? 1 : 0)
            << "no record, no buzz";
    }
}

TEST_F(OverPanelTest, NewRecordShowsTheOldBestAndStoresTheNewOne) {
    MyConfiguration::SaveScore(20);
    GameOvers(10);
    // Everything is due at once: a try-out after ten game-overs, free gold after 400 of play time
    // and a lottery at 1500 gold. The record layout wins and keeps only the lottery.
    Show(25, 1500, 400, /*record=*/true);
    EXPECT_EQ(panel->overState, OverState::NEWRECORD);
    EXPECT_EQ(MyConfiguration::GetContinueTimes(), 0) << "the tenth game-over resets anyway";
    EXPECT_FALSE(OverPanel::TEMP_ITEM) << "and offers no try-out";
    // The label shows the best from before this run, while the last check finds 25 already stored.
    EXPECT_EQ(TextOf(panel->mTop), "最高：20");
    EXPECT_EQ(TextOf(panel->newRecordText), "新纪录！");
    EXPECT_EQ(Played("record"), 1);
    EXPECT_TRUE(On(panel->mNewObj));
    EXPECT_TRUE(On(panel->mLotteryObj));
    EXPECT_FALSE(On(panel->mADObj));
    EXPECT_FALSE(On(panel->mFreeObj));
    EXPECT_TRUE(panel->canLottery);
    EXPECT_EQ(animator->GetInteger("EnterState"), 1);
    EXPECT_EQ(MyConfiguration::GetBestScore(), 25);
}

TEST_F(OverPanelTest, TryOutCycleLendsTheCharacterForOneRunThenOffersIt) {
    // The tenth game-over draws the one locked video character.
    GameOvers(10);
    Show(4, 100);
    ASSERT_EQ(panel->overState, OverState::TRYOUT);
    EXPECT_EQ(OverPanel::TEMP_ITEM.get(), snail);
    EXPECT_EQ(animator->GetInteger("EnterState"), 2);
    EXPECT_TRUE(On(panel->mTryObj));
    EXPECT_FALSE(On(panel->mLotteryObj));
    EXPECT_FALSE(On(panel->mADObj));
    EXPECT_TRUE(On(panel->mTryImg1));
    EXPECT_FALSE(On(panel->mBuyImg1));
    EXPECT_EQ(TextOf(panel->mTryName), "蜗牛");
    EXPECT_EQ(TextOf(panel->mTryPrice1), "观看视频");
    EXPECT_EQ(TextOf(panel->mTryPrice2), "观看视频");
    ASSERT_EQ(Models().size(), 1u);
    GameObject* model = Models()[0];
    EXPECT_TRUE(model->activeSelf());
    // The panel shows a copy of the shop's model. The copy and its parts must move to layer 0
    // while the original stays on 11.
    EXPECT_EQ(model->layer(), 0);
    EXPECT_EQ(model->transform().GetChild(0)->gameObject().layer(), 0) << "parts too";
    EXPECT_EQ(snail->Trans().gameObject().layer(), 11) << "the shop's model stays as it is";
    EXPECT_NEAR(model->transform().localScale().x, 222, 1e-3);
    EXPECT_NEAR(model->transform().localPosition().y, -50, 1e-3);
    EXPECT_NEAR(model->transform().localPosition().z, -100, 1e-3);
    const platform::Quat before = model->transform().localRotation();
    ASSERT_NE(model->GetComponent<SpinSelf>(), nullptr);
    Frames(10);
    const platform::Quat after = model->transform().localRotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation. A
    // turn of 10 degrees gives cos(5°), about 0.996, which is below the limit.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.999f) << "it turns";
    // Ten frames make 10 degrees, so one degree a frame. The angle is taken relative to the first
    // rotation, so the starting pose does not matter.
    EXPECT_NEAR(glm::angle(glm::inverse(before) * after), glm::radians(10.0f), 1e-3f);

    object->SendMessage("OnTryClick");
    EXPECT_TRUE(Notified("按键调用OnTryClick"));
    EXPECT_EQ(GameStatus::TRYOUT_OBJ.get(), snail);
    EXPECT_EQ(panel->nextState, GameState::MENU);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    // Reset so that a second accepted press would show up as a newly set trigger.
    animator->ResetTrigger("Exit");
    object->SendMessage("OnTryClick");
    EXPECT_FALSE(animator->GetTrigger("Exit")) << "one press per showing";

    // A record run with the lent character keeps it lent.
    Show(50, 100, 0, /*record=*/true);
    EXPECT_EQ(panel->overState, OverState::NEWRECORD);
    EXPECT_EQ(GameStatus::TRYOUT_OBJ.get(), snail);

    // The next showing offers its unlock and ends the try-out.
    Show(5, 100);
    ASSERT_EQ(panel->overState, OverState::BUYTRY);
    EXPECT_EQ(animator->GetInteger("EnterState"), 3);
    // The loan ends with the showing itself, before any press. TEMP_ITEM still holds the
    // character, and the offer is built on it.
    EXPECT_FALSE(GameStatus::TRYOUT_OBJ);
    EXPECT_TRUE(On(panel->mBuyImg1));
    EXPECT_TRUE(On(panel->mBuyImg2));
    EXPECT_FALSE(On(panel->mTryImg1));
    EXPECT_EQ(TextOf(panel->mTryName), "蜗牛");
    // The replaced model may stay in the list until a frame has run, so the count is taken after
    // one.
    Frames(1);
    EXPECT_EQ(Models().size(), 1u) << "the second model replaced the first";

    // Set again by hand because the showing has already cleared it. Without this the next check
    // would hold even if the press cleared nothing.
    GameStatus::TRYOUT_OBJ = snail;
    object->SendMessage("OnTryClick");
    EXPECT_FALSE(GameStatus::TRYOUT_OBJ);
    EXPECT_EQ(panel->nextState, GameState::SHOP);
    EXPECT_EQ(OverPanel::TEMP_ITEM.get(), snail) << "left for the shop to offer";
}

TEST_F(OverPanelTest, TryOutWithNoLockedVideoCharacterLeftIsANormalShowing) {
    // A leftover from an earlier draw. A draw that finds nobody must clear it instead of offering
    // it again.
    OverPanel::TEMP_ITEM = snail;
    snail->SetIsActivated(true);
    GameOvers(10);
    Show(4, 100);
    EXPECT_EQ(panel->overState, OverState::NORMAL);
    EXPECT_FALSE(OverPanel::TEMP_ITEM);
    EXPECT_TRUE(Models().empty());
}

TEST_F(OverPanelTest, TryButtonOutsideATryOutLayoutIsAnErrorThatStaysPut) {
    Show(4, 100);
    object->SendMessage("OnTryClick");
    EXPECT_TRUE(log->HasError("代码错误"));
    // The press is used up even though it leads nowhere.
    EXPECT_FALSE(panel->canClick);
    EXPECT_FALSE(animator->GetTrigger("Exit"));

    log->Clear();
    // Called directly in the NORMAL layout, where there is no try-out to describe, so it must
    // report its own error.
    panel->UpdateTrys();
    EXPECT_TRUE(log->HasError("游戏错误！！！！！！"));
}

TEST_F(OverPanelTest, ButtonsNeedTheirFlagsAndLeadToTheirScreens) {
    struct Case {
        const char* handler;
        GameState next;
        bool takesThePress;  // the panel takes no second press
    };
    const Case cases[] = {
        {"onReStartClick", GameState::MENU, true},
        {"OnLotteryClick", GameState::GET_CHARACTOR, true},
        {"OnGetMoneyClick", GameState::GIFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Neither the lottery nor the free gold can be taken.
        Show(4, 100, 10);
        log->Clear();
        // Restart depends on neither flag and would be accepted here, so it is left out of the
        // refused presses.
        if (std::string(c.handler) != "onReStartClick") {
            object->SendMessage(c.handler);
            EXPECT_TRUE(Notified(std::string("按键调用") + c.handler)) << "sent before any test";
            EXPECT_FALSE(animator->GetTrigger("Exit"));
        }
        // 1000 gold and 301 of play time satisfy both the lottery and the free gold, so from here
        // canClick alone decides.
        Show(4, 1000, 301);
        panel->canClick = false;
        object->SendMessage(c.handler);
        EXPECT_FALSE(animator->GetTrigger("Exit"));

        panel->canClick = true;
        object->SendMessage(c.handler);
        EXPECT_EQ(panel->nextState, c.next);
        EXPECT_TRUE(animator->GetTrigger("Exit"));
        // Restart and lottery close the panel to further presses, while the free gold button
        // leaves canClick set.
        EXPECT_EQ(panel->canClick, !c.takesThePress);
        // The next row uses the same animator, and a trigger left set would fail its first check.
        animator->ResetTrigger("Exit");
    }
}

TEST_F(OverPanelTest, ShareWritesTheShareTextAndSmallButtonsOnlyTap) {
    Show(42, 100);
    object->SendMessage("OnShareClick");
    EXPECT_EQ(MyConfiguration::SHARE_CONTEXT, "我在 Pellora 里跳出了42分，你能超过我吗？");
    object->SendMessage("OnRateClick");
    object->SendMessage("OnDianzanClick");
    // One tap each for share, rate and the third small button. With canClick off, the count must
    // stay at 3.
    EXPECT_EQ(Played("tap"), 3);
    EXPECT_TRUE(panel->canClick);
    EXPECT_FALSE(animator->GetTrigger("Exit"));
    panel->canClick = false;
    object->SendMessage("OnShareClick");
    object->SendMessage("OnRateClick");
    EXPECT_EQ(Played("tap"), 3);
}

TEST_F(OverPanelTest, ShareAndRatePicturesFollowTheLanguage) {
    Show(1, 1);
    EXPECT_TRUE(panel->chShare->gameObject().activeSelf());
    EXPECT_FALSE(panel->enShare->gameObject().activeSelf());
    EXPECT_EQ(panel->BtnShare->targetGraphic.get(), panel->chShare.get());
    EXPECT_EQ(panel->BtnRate->targetGraphic.get(), panel->chRate.get());

    // German has no pictures of its own and gets the English ones, as well as an English label for
    // the best score.
    shop->SetLanguage(SystemLanguage::German);
    Show(1, 1);
    EXPECT_FALSE(panel->chRate->gameObject().activeSelf());
    EXPECT_TRUE(panel->enRate->gameObject().activeSelf());
    EXPECT_EQ(panel->BtnShare->targetGraphic.get(), panel->enShare.get());
    EXPECT_EQ(panel->BtnRate->targetGraphic.get(), panel->enRate.get());
    // Searching backwards from position 0 can match only at the front, so this checks that the
    // label starts with "Best ".
    EXPECT_EQ(TextOf(panel->mTop).rfind("Best ", 0), 0u);
}

TEST_F(OverPanelTest, WatchedVideoLeadsToTheGiftOfItsAmount) {
    Show(4, 100);
    object->SendMessage("OnWactchVedioClick");
    // The amount is set by the press itself, before any reward has come back.
    EXPECT_EQ(MyConfiguration::FREE_GOLD, 200);
    EXPECT_TRUE(log->HasInfo("invoke: Rewardaddcoin"));
    EXPECT_FALSE(animator->GetTrigger("Exit")) << "nothing before the reward";

    Frames(2);  // the stand-in's reward arrives at a frame start
    EXPECT_EQ(panel->nextState, GameState::GIFT);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    EXPECT_FALSE(On(panel->mADObj));
    // The reward's handler is taken off the register once it has run, so a repeated answer finds
    // nothing to call.
    EXPECT_FALSE(SendMsgAndroidUtil::Instance()->CheckRegister("Rewardaddcoin")) << "runs once";
}

// An Android side that never comes back with a reward.
class SilentSide : public platform::AndroidStandIn {
  public:
    // Takes the request and drops it, so the reward the panel waits for never arrives.
    void Call(std::string_view, std::string_view) override {}
};

TEST_F(OverPanelTest, AnUnwatchedVideoStillRaisesTheNextFreeGold) {
    platform::JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                          [] { return std::make_unique<SilentSide>(); });
    Show(4, 100, 301);
    // 301 of play time opens the free gold at 50. The video press then raises it to 200, and the
    // amount stays there without a reward.
    ASSERT_EQ(MyConfiguration::FREE_GOLD, 50);
    object->SendMessage("OnWactchVedioClick");
    Frames(3);
    EXPECT_FALSE(animator->GetTrigger("Exit"));
    // Still accepted, because asking for a video does not use up the showing's press.
    object->SendMessage("OnGetMoneyClick");
    EXPECT_EQ(panel->nextState, GameState::GIFT);
    EXPECT_EQ(MyConfiguration::FREE_GOLD, 200) << "the gift grants 200, not 50";
}

TEST_F(OverPanelTest, VideoReportsByName) {
    Show(4, 100);
    MyConfiguration::NOADS_TIMES = 3;
    object->SendMessage("OnAwardsVideoFailed", "tag");
    EXPECT_FALSE(animator->GetTrigger("Exit"));
    object->SendMessage("OnAwardsVideoSuccess", "tag");
    // A reported success brings the counter from 3 back to 0 and grants 100, not the 200 that the
    // video button sets. The failure before it must change nothing on screen.
    EXPECT_EQ(MyConfiguration::NOADS_TIMES, 0);
    EXPECT_EQ(MyConfiguration::FREE_GOLD, 100);
    EXPECT_EQ(panel->nextState, GameState::GIFT);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
}

TEST_F(OverPanelTest, ASwayingModelSwingsBothWaysAndNeverTurnsAway) {
    panel->m_ModelSway = 25;
    GameOvers(10);
    Show(4, 100);
    ASSERT_EQ(Models().size(), 1u);
    platform::Transform& model = Models()[0]->transform();
    const platform::Quat start = model.localRotation();
    float widest = 0;
    bool left = false, right = false;
    // The run has to be long enough to reach both ends of the sway, or one of the two flags would
    // stay false.
    for (int i = 0; i < 480; ++i) {
        Frames(1);
        // Measured against the pose at the start, so the result is the sway alone and not the
        // model's own orientation.
        const platform::Quat turn = glm::inverse(start) * model.localRotation();
        // The angle gives only the size of the turn, so the direction is read from the sign of the
        // axis below.
        widest = std::max(widest, glm::degrees(glm::angle(turn)));
        (glm::axis(turn).z > 0 ? left : right) = true;
    }
    // The largest angle seen must lie within half a degree of 25, which proves both that the full
    // swing is reached and that the model never turns further.
    EXPECT_NEAR(widest, 25, 0.5f);
    EXPECT_TRUE(left && right) << "both ways";
}

}  // namespace
