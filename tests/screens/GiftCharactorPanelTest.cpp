// The gift box that grants the free gold once per opening, and the
// new-character offer that takes the lottery price.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "screens/CharactorPanel.h"
#include "screens/GiftPanel.h"
#include "screens/PanelFixture.h"
#include "shop/ShopConfigHelper.h"

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::ItemUnlockType;
using MoravelGame::Tools::Shop::Shop;
using panel_testing::PanelTest;
using platform::GameObject;

namespace {

// Checks two panels that move gold: a gift box that pays out while its opening animation runs, and
// a character offer that charges for a lottery draw. Handlers are reached by name through
// SendMessage, and the outcome is read from labels, sounds, animator triggers and the shared
// static values of GameStatus and MyConfiguration. UIReady stands for the end of the entry
// animation, which the offer waits for before it takes a press. Clearing MyConfiguration::isRead
// makes the next getter read the stored data, which tells saved gold from gold changed only in
// memory.
class GiftPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        object = PanelObject("GiftPanel");
        panel = object->AddComponent<GiftPanel>();
        panel->gold = Child(object, "gold")->AddComponent<platform::Text>();
        panel->addGoldText = Child(object, "add")->AddComponent<platform::Text>();
        panel->openBtn = Child(object, "open");
        panel->addGold = Child(object, "addGold");
        panel->giftImg = Child(object, "box");
        panel->particle = Child(object, "particle");
        // These values must be set before the object is activated, because the labels are filled
        // on showing: 120 goes to gold and 200 to addGoldText.
        GameStatus::gold = 120;
        GameStatus::GAME_TIME = 321;
        MyConfiguration::FREE_GOLD = 200;
        object->SetActive(true);
        panel->UIReady();
    }
    // Sends the five steps of the opening animation in order. No animation plays in these tests,
    // so after OnOpenClick the gold arrives only once a test calls this.
    void Open() {
        for (const char* step :
             {"PlayParticle", "BoxDisappered", "PlayMusic", "ShowAddGold", "UpdateGold"})
            object->SendMessage(step);
    }
    GameObject* object = nullptr;
    GiftPanel* panel = nullptr;
};

TEST_F(GiftPanelTest, ShowsAClosedBoxWithItsAmount) {
    EXPECT_FALSE(panel->isOpen);
    EXPECT_TRUE(panel->giftImg->activeSelf());
    EXPECT_TRUE(panel->openBtn->activeSelf());
    EXPECT_FALSE(panel->particle->activeSelf());
    EXPECT_FALSE(panel->addGold->activeSelf());
    EXPECT_EQ(panel->gold->text, "120");
    EXPECT_EQ(panel->addGoldText->text, "200");
}

TEST_F(GiftPanelTest, OpeningGrantsTheGoldOnceAndRestartsTheTimer) {
    object->SendMessage("OnScreenTouch");
    EXPECT_FALSE(animator->GetTrigger("Exit")) << "a closed box takes no touch";

    object->SendMessage("OnOpenClick");
    EXPECT_TRUE(Notified("按键调用OnOpenClick"));
    EXPECT_TRUE(panel->isOpen);
    EXPECT_FALSE(panel->openBtn->activeSelf());
    EXPECT_TRUE(animator->GetTrigger("Open"));
    // The play time falls from 321 to 0 at the press itself, before any gold is paid.
    EXPECT_EQ(GameStatus::GAME_TIME, 0);
    EXPECT_EQ(Played("tap"), 1);
    EXPECT_EQ(Played("lottery"), 1);
    EXPECT_EQ(GameStatus::gold, 120) << "the gold comes with the animation";

    // While it opens, presses are ignored.
    object->SendMessage("OnOpenClick");
    object->SendMessage("OnScreenTouch");
    object->SendMessage("OnBackClick");
    EXPECT_FALSE(animator->GetTrigger("Exit"));
    // Still one tap, so the second open press was refused before its sound.
    EXPECT_EQ(Played("tap"), 1);

    Open();
    EXPECT_TRUE(panel->particle->activeSelf());
    EXPECT_FALSE(panel->giftImg->activeSelf());
    EXPECT_TRUE(panel->addGold->activeSelf());
    EXPECT_EQ(Played("gold"), 1);
    // 120 from the set-up plus 200 of FREE_GOLD, paid once although the open press was sent twice.
    EXPECT_EQ(GameStatus::gold, 320);
    EXPECT_EQ(panel->gold->text, "320");
    MyConfiguration::isRead = false;
    EXPECT_EQ(MyConfiguration::GetGold(), 320);

    // Open, a touch anywhere leaves for the game-over panel.
    panel->UIReady();
    object->SendMessage("OnScreenTouch");
    // The notice names OnBackClick although OnScreenTouch was sent, because the touch runs the
    // back handler.
    EXPECT_TRUE(Notified("按键调用OnBackClick"));
    EXPECT_EQ(panel->nextState, GameState::OVER);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    EXPECT_FALSE(panel->canClick);
}

TEST_F(GiftPanelTest, BackOnAClosedBoxLeavesWithoutGoldOrTimerReset) {
    object->SendMessage("OnBackClick");
    EXPECT_EQ(panel->nextState, GameState::OVER);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    EXPECT_EQ(GameStatus::gold, 120);
    EXPECT_EQ(GameStatus::GAME_TIME, 321);

    // Shown again, the box is closed again.
    object->SetActive(false);
    // Changed while the panel is hidden, so the 5 on the label proves that the gold is read anew
    // at the next showing.
    GameStatus::gold = 5;
    object->SetActive(true);
    EXPECT_EQ(panel->gold->text, "5");
    EXPECT_TRUE(panel->giftImg->activeSelf());
}

class CharactorPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        object = PanelObject("CharactorPanel");
        panel = object->AddComponent<CharactorPanel>();
        panel->gold = Child(object, "gold")->AddComponent<platform::Text>();
        // Exactly one lottery price, so a single charge leaves 0.
        GameStatus::gold = 1000;
        object->SetActive(true);
    }
    GameObject* object = nullptr;
    CharactorPanel* panel = nullptr;
};

TEST_F(CharactorPanelTest, OpenTakesTheLotteryPriceOnceAndLeadsToTheLottery) {
    EXPECT_EQ(panel->gold->text, "1000");
    object->SendMessage("OnOpenClick");
    EXPECT_TRUE(Notified("按键调用OnOpenClick"));
    EXPECT_EQ(GameStatus::gold, 1000) << "refused before the entry animation ended";

    panel->UIReady();
    object->SendMessage("OnOpenClick");
    // Sent twice without another UIReady: the gold, the tap and the lottery sound below must each
    // change once.
    object->SendMessage("OnOpenClick");
    EXPECT_EQ(GameStatus::gold, 0);
    EXPECT_EQ(panel->gold->text, "0");
    MyConfiguration::isRead = false;
    EXPECT_EQ(MyConfiguration::GetGold(), 0);
    EXPECT_EQ(panel->nextState, GameState::LOTTERY);
    EXPECT_TRUE(animator->GetTrigger("Open"));
    EXPECT_FALSE(animator->GetTrigger("Exit"));
    EXPECT_EQ(Played("tap"), 1);
    EXPECT_EQ(Played("lottery"), 1);
}

// The price and the draw are stored in the same press, so no stop before the
// lottery screen can keep the one without the other.
TEST_F(CharactorPanelTest, OpenStoresThePaymentWithTheDraw) {
    // chick is the only lottery item, so the draw has one possible result and the test can name
    // it.
    Shop* shop = MakeShop({{"cube", ItemUnlockType::Money}, {"chick", ItemUnlockType::Lottery}});
    panel->UIReady();
    object->SendMessage("OnOpenClick");
    EXPECT_EQ(GameStatus::gold, 0);
    MyConfiguration::isRead = false;
    EXPECT_EQ(MyConfiguration::GetGold(), 0);
    EXPECT_EQ(MyConfiguration::GetPendingDraw(), "");
    IShopItem* chick = shop->GetItem("chick");
    EXPECT_TRUE(chick->IsActivated());
    // at() throws when the entry is missing, so an item that was never stored fails the test as
    // well.
    EXPECT_TRUE(MoravelGame::Tools::Shop::ShopConfigHelper::LoadConfig().at("chick"));
    // Starts as false so that the true below must come from TakePaidDraw.
    bool isNew = false;
    EXPECT_EQ(shop->TakePaidDraw(isNew), chick);
    EXPECT_TRUE(isNew);
}

TEST_F(CharactorPanelTest, BackReturnsToTheGameOverPanelKeepingTheGold) {
    panel->UIReady();
    object->SendMessage("OnBackClick");
    EXPECT_TRUE(Notified("按键调用OnBackClick"));
    EXPECT_EQ(panel->nextState, GameState::OVER);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    EXPECT_EQ(GameStatus::gold, 1000);
    // The 1000 gold would still pay for a draw, so only the leaving panel can refuse this press.
    object->SendMessage("OnOpenClick");
    EXPECT_EQ(GameStatus::gold, 1000) << "the panel is already leaving";
}

}  // namespace
