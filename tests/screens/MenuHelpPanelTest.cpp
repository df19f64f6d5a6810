// The main menu's and the help's buttons: the notice each sends first, the one
// press a showing takes, where each leads, the first-run flag, and the
// pictures of the shop's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "persistence/MyConfiguration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/HelpPanel.h"
#include "screens/MenuPanel.h"
#include "screens/PanelFixture.h"

using panel_testing::ItemUnlockType;
using panel_testing::PanelTest;
using panel_testing::Shop;
using platform::SystemLanguage;

namespace {

// Exercises the main menu and the help panel by sending their button handlers by name and reading
// the notices, sounds, triggers and game state that follow. The menu is shown and made ready in
// its SetUp, while the help tests show their panel themselves. UIReady opens a showing for one
// press. A button that leaves by animation only sets nextState and the Exit trigger, and
// currentState stays as it was until that animation ends. Pictures are chosen on activation, so
// the language tests switch the object off and on.
class MenuPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        object = PanelObject("MainMenuPanel");
        panel = object->AddComponent<MenuPanel>();
        panel->chTap = Child(object, "chTap");
        panel->enTap = Child(object, "enTap");
        GameStatus::currentState = GameState::MENU;
        object->SetActive(true);
        panel->UIReady();
    }
    platform::GameObject* object = nullptr;
    MenuPanel* panel = nullptr;
};

// One menu button. next is compared with the panel's nextState when the button leaves by
// animation, and with GameStatus::currentState when it switches at once.
struct MenuButton {
    const char* handler;
    GameState next;
    bool exitAnimation;  // false: the state changes at once
};

TEST_F(MenuPanelTest, EachButtonNotifiesTakesOnePressAndLeadsToItsScreen) {
    const MenuButton buttons[] = {
        {"onStartClick", GameState::PLAYING, true},
        {"onShopClick", GameState::SHOP, true},
        {"onHelpClick", GameState::HELP, true},
        {"OnSetClick", GameState::SET, false},
    };
    for (const MenuButton& b : buttons) {
        SCOPED_TRACE(b.handler);
        // The rows share one panel, so state, trigger, readiness and log are put back first.
        // Otherwise a row could pass on what the row before it left behind.
        GameStatus::currentState = GameState::MENU;
        animator->ResetTrigger("Exit");
        panel->UIReady();
        log->Clear();
        // The count of taps keeps growing over the rows, so each row compares against its own
        // starting value.
        const int taps = Played("tap");

        object->SendMessage(b.handler);
        object->SendMessage(b.handler);

        // The notice is a fixed prefix plus the handler's exact name, so case matters: three
        // handlers start with a small o and OnSetClick with a capital.
        EXPECT_TRUE(Notified(std::string("按键调用") + b.handler));
        EXPECT_EQ(Played("tap"), taps + 1) << "the second press is refused";
        EXPECT_FALSE(panel->canClick);
        if (b.exitAnimation) {
            EXPECT_EQ(panel->nextState, b.next);
            EXPECT_TRUE(animator->GetTrigger("Exit"));
            EXPECT_EQ(GameStatus::currentState, GameState::MENU) << "only the exit's end moves on";
        } else {
            EXPECT_FALSE(animator->GetTrigger("Exit"));
            EXPECT_EQ(GameStatus::currentState, b.next);
        }
    }
}

TEST_F(MenuPanelTest, ShopPressIsTracedAndARefusedOneWritesOne) {
    object->SendMessage("onShopClick");
    EXPECT_TRUE(log->HasInfo("ShopClick"));
    // Cleared between the presses so that what follows belongs to the refused press alone: it
    // still sends its notice and then writes "1" as the last line.
    log->Clear();
    object->SendMessage("onShopClick");
    EXPECT_TRUE(Notified("按键调用onShopClick"));
    ASSERT_FALSE(log->infos().empty());
    EXPECT_EQ(log->infos().back(), "1");
}

// Kept apart from the table of buttons because each row there must send a notice.
TEST_F(MenuPanelTest, RankOpensTheRanksScreenWithoutANotice) {
    object->SendMessage("onRankClick");
    object->SendMessage("onRankClick");
    EXPECT_EQ(Played("tap"), 1) << "the second press is refused";
    EXPECT_FALSE(panel->canClick);
    EXPECT_EQ(panel->nextState, GameState::RANK);
    EXPECT_TRUE(animator->GetTrigger("Exit"));
    EXPECT_FALSE(log->HasInfo("按键调用onRankClick")) << "the rank button sends no notice";
}

TEST_F(MenuPanelTest, TapHintFollowsTheShopsLanguage) {
    // Traditional Chinese must select the Chinese hint too. French, further down, has no picture
    // of its own and gets the English one.
    MakeShop({{"cube", ItemUnlockType::Money}}, SystemLanguage::ChineseTraditional);
    // The menu was already showing before this shop was made, so it is hidden and shown to choose
    // its hint again.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(panel->chTap->activeSelf());
    EXPECT_FALSE(panel->enTap->activeSelf());

    Shop::Inst()->SetLanguage(SystemLanguage::French);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(panel->chTap->activeSelf());
    EXPECT_TRUE(panel->enTap->activeSelf());

    // A menu without the pictures still shows.
    panel->chTap.reset();
    // The two ways a picture can be absent: chTap is an empty reference, enTap one whose object
    // was destroyed. The frame lets the destruction take effect.
    scene->Destroy(panel->enTap.get());
    Frames(1);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
}

// Leaves the panel unshown and not ready, so that a test can first choose the language or the
// first-run state.
class HelpPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        object = PanelObject("HelpPanel");
        panel = object->AddComponent<HelpPanel>();
        platform::GameObject* button = Child(object, "BtnConfirm");
        panel->BtnConfirm = button->AddComponent<platform::Button>();
        panel->chConfirm = Child(button, "chConfirm")->AddComponent<platform::Image>();
        panel->enConfirm = Child(button, "enConfirm")->AddComponent<platform::Image>();
        panel->chGuide = Child(object, "chGuide");
        panel->enGuide = Child(object, "enGuide");
    }
    platform::GameObject* object = nullptr;
    HelpPanel* panel = nullptr;
};

TEST_F(HelpPanelTest, EitherButtonStoresTheFlagOnceAndReturnsToTheMenu) {
    for (const char* handler : {"OnConfirmClick", "OnBackClick"}) {
        SCOPED_TRACE(handler);
        // A fresh install each time.
        std::filesystem::remove(dataDir + "/savedata");
        // Removing the file is not enough, since the values read for the previous handler would
        // otherwise stay in memory.
        MyConfiguration::isRead = false;
        ASSERT_TRUE(MyConfiguration::GetIsFirst());
        object->SetActive(true);
        object->SendMessage(handler);
        EXPECT_TRUE(MyConfiguration::GetIsFirst()) << "refused before the entry animation ended";

        panel->UIReady();
        object->SendMessage(handler);
        EXPECT_TRUE(Notified(std::string("按键调用") + handler));
        EXPECT_EQ(panel->nextState, GameState::MENU);
        EXPECT_TRUE(animator->GetTrigger("Exit"));
        EXPECT_FALSE(panel->canClick);
        // The next launch reads the file again and skips the help.
        MyConfiguration::isRead = false;
        EXPECT_FALSE(MyConfiguration::GetIsFirst());
        // Hidden so that the next handler's SetActive(true) starts a new showing.
        object->SetActive(false);
    }
}

TEST_F(HelpPanelTest, PicturesAndTheButtonsTargetFollowTheLanguage) {
    Shop* shop = MakeShop({{"cube", ItemUnlockType::Money}}, SystemLanguage::Chinese);
    object->SetActive(true);
    EXPECT_TRUE(panel->chConfirm->gameObject().activeSelf());
    EXPECT_TRUE(panel->chGuide->activeSelf());
    EXPECT_FALSE(panel->enConfirm->gameObject().activeSelf());
    EXPECT_FALSE(panel->enGuide->activeSelf());
    // The button's target has to move together with the pictures, or it would keep working on a
    // hidden one.
    EXPECT_EQ(panel->BtnConfirm->targetGraphic.get(), panel->chConfirm.get());

    shop->SetLanguage(SystemLanguage::English);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(panel->chConfirm->gameObject().activeSelf());
    EXPECT_FALSE(panel->chGuide->activeSelf());
    EXPECT_TRUE(panel->enConfirm->gameObject().activeSelf());
    EXPECT_TRUE(panel->enGuide->activeSelf());
    EXPECT_EQ(panel->BtnConfirm->targetGraphic.get(), panel->enConfirm.get());
}

}  // namespace
