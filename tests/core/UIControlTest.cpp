// The screen switcher: which panel each state shows, panels the scene left
// empty, the shop's screens and events, and the loading panel's hand-over.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "core/FlowFixture.h"
#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "core/LoadPanel.h"
#include "core/UIControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Screen.h"
#include "shop/ShopPanel.h"
#include "shop/TridShopItem.h"

using flow_testing::FlowTest;
using flow_testing::RecordingSide;
using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::TridShopItem;
using MoravelGame::Tools::Shop::View::PurchasePanelBase;
using MoravelGame::Tools::Shop::View::ShopPanel;
using platform::GameObject;

namespace {

// The shop's purchase screen, remembering which item it was opened on.
class TestPurchase : public platform::Behaviour<TestPurchase, PurchasePanelBase> {
  public:
    // One entry per opening, in order, so a test can tell both how often the screen was opened and
    // on what.
    std::vector<IShopItem*> openedOn;
    void SetCurrentItem(IShopItem* item) override { openedOn.push_back(item); }
    void ReloadItems() override {}
};

// The tests either call hideAllPanels directly, to look at the switching alone, or add a status
// and let the watch call it.
class UIControlTest : public FlowTest {
  protected:
    // A switcher with every panel set, all hidden.
    UIControl* MakeSwitcher() {
        ui = scene->CreateObject("UI")->AddComponent<UIControl>();
        // Pairs a short name with the address of the switcher's field, so one loop can create the
        // nine panels and fill the fields.
        const std::vector<std::pair<const char*, platform::Ref<GameObject>*>> fields = {
            {"menu", &ui->mainMenuPanel},   {"hud", &ui->gamePanel},  {"over", &ui->overPanel},
            {"pause", &ui->pausePanel},     {"set", &ui->setPanel},   {"gift", &ui->giftPanel},
            {"lottery", &ui->lotteryPanel}, {"help", &ui->helpPanel}, {"load", &ui->loadPanel}};
        for (auto& [name, field] : fields) {
            GameObject* panel = scene->CreateObject(name);
            panel->SetActive(false);
            *field = panel;
            // The map keeps its own pointer to the panel, so a test can still inspect a panel
            // after emptying the switcher's field.
            panels[name] = panel;
        }
        return ui;
    }

    // The names of the panels shown now.
    std::vector<std::string> Shown() const {
        // The map is sorted by name, so the result is alphabetical whatever the order in which
        // panels were shown: hud comes before menu.
        std::vector<std::string> out;
        for (auto& [name, panel] : panels)
            if (panel->activeSelf()) out.push_back(name);
        return out;
    }

    // A shop with its purchase and lottery screens. The tests that want one call this before
    // MakeSwitcher, and the switcher starts the shop in its first frame.
    Shop* MakeShop() {
        GameObject* obj = scene->CreateObject("Shop");
        shop = obj->AddComponent<Shop>();
        purchase = scene->CreateObject("Purchase")->AddComponent<TestPurchase>();
        lottery = scene->CreateObject("LotteryScreen")->AddComponent<ShopPanel>();
        shop->m_PurchaseUI = purchase;
        shop->m_LotteryUI = lottery;
        return shop;
    }

    // These stay null until MakeSwitcher or MakeShop has run, so a test without a shop must not
    // use the last three.
    UIControl* ui = nullptr;
    std::map<std::string, GameObject*> panels;
    Shop* shop = nullptr;
    TestPurchase* purchase = nullptr;
    ShopPanel* lottery = nullptr;
};

// No frame is run, so the request and the message must come from adding the component itself.
TEST_F(UIControlTest, CreationAsksForTheDesignResolutionAndReportsTheScene) {
    MakeSwitcher();
    EXPECT_EQ(platform::Screen::requestedWidth(), 1080);
    EXPECT_EQ(platform::Screen::requestedHeight(), 1920);
    EXPECT_TRUE(platform::Screen::fullScreen());
    EXPECT_TRUE(Sent("LoadGame"));
}

// ENTER is not in the table because it hides nothing; the next test covers it. SHOP and LOTTERY
// have no panel among the nine, so without a shop they leave the screen empty.
TEST_F(UIControlTest, EachStateShowsItsPanelAndHidesTheOthers) {
    const std::vector<std::pair<GameState, std::vector<std::string>>> cases = {
        {GameState::PLAYING, {"hud"}},
        {GameState::OVER, {"over"}},
        {GameState::PAUSE, {"pause"}},
        {GameState::MENU, {"menu"}},
        {GameState::SET, {"set"}},
        {GameState::GIFT, {"gift"}},
        {GameState::GET_CHARACTOR, {"lottery"}},
        {GameState::HELP, {"help"}},
        {GameState::LOAD, {"load"}},
        {GameState::SHOP, {}},
        {GameState::LOTTERY, {}},
    };
    MakeSwitcher();
    for (auto& [state, shown] : cases) {
        SCOPED_TRACE(int(state));
        // All panels start out shown, so both halves are tested: the right one stays and the rest
        // go.
        for (auto& [name, panel] : panels) panel->SetActive(true);
        // A menu already on screen makes the MENU request do nothing at all, so it has to be
        // hidden for the switch to happen.
        if (state == GameState::MENU) panels["menu"]->SetActive(false);
        ui->hideAllPanels(state);
        EXPECT_EQ(Shown(), shown);
    }
}

// The HUD is shown beside the menu on purpose. It would be hidden by an ordinary switch to MENU,
// so its staying up proves that the call returned without touching any panel.
TEST_F(UIControlTest, TheReservedStateAndAShownMenuLeaveEveryPanelAsItIs) {
    MakeSwitcher();
    panels["menu"]->SetActive(true);
    panels["hud"]->SetActive(true);
    ui->hideAllPanels(GameState::MENU);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud", "menu"}));
    ui->hideAllPanels(GameState::ENTER);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hud", "menu"}));
}

TEST_F(UIControlTest, AStateWhosePanelIsEmptyShowsNothingAndHidesTheRest) {
    MakeSwitcher();
    // Empties five of the nine fields, as a scene may leave them. The panel objects themselves
    // still exist.
    for (auto* field :
         {&ui->mainMenuPanel, &ui->overPanel, &ui->giftPanel, &ui->lotteryPanel, &ui->helpPanel})
        field->reset();
    MakeStatus();
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::GIFT, GameState::GET_CHARACTOR,
                        GameState::HELP}) {
        SCOPED_TRACE(int(s));
        // Shown again in each pass, since the pass before has hidden it. It stands for the panels
        // that must still be hidden when the state has none to show.
        panels["hud"]->SetActive(true);
        GameStatus::currentState = s;
        ToNextWatch();
        EXPECT_FALSE(panels["hud"]->activeSelf());
        EXPECT_FALSE(panels["menu"]->activeSelf()) << "a panel no longer set is left alone";
    }
    EXPECT_TRUE(log->errors().empty());
}

// When PLAYING is entered, the camera is set moving first and the panels are switched second.
TEST_F(UIControlTest, TheWatchSwitchesPanelsAfterTheEntryAction) {
    MakeSwitcher();
    // The HUD's entry sees the run already started by the watch.
    std::vector<std::string> order;
    // Replaces the camera's hook with one that notes whether the HUD was up at the moment of the
    // call. A dash means it was still hidden.
    GameFlowLinks::cameraStartMove = [&] {
        order.push_back(panels["hud"]->activeSelf() ? "hud" : "-");
    };
    MakeStatus();
    GameStatus::currentState = GameState::PLAYING;
    ToNextWatch();
    EXPECT_EQ(order, std::vector<std::string>{"-"});
    EXPECT_TRUE(panels["hud"]->activeSelf());
}

TEST_F(UIControlTest, OpeningTheShopOffersTheGameOverItemOnceAndTurnsTheCameraOff) {
    MakeShop();
    MakeSwitcher();
    Frames(1);  // the switcher starts the shop
    auto* offered = scene->CreateObject("frog")->AddComponent<TridShopItem>();
    IShopItem* left = offered;
    // Hands out the frog once and null from then on, like an offer that is used up when taken.
    GameFlowLinks::takeOfferedItem = [&left] {
        IShopItem* item = left;
        left = nullptr;
        return item;
    };
    ui->hideAllPanels(GameState::SHOP);
    EXPECT_EQ(purchase->openedOn, std::vector<IShopItem*>{offered});
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(Shown().empty());

    // The first opening turned the camera off. It is turned on again by hand, so the later check
    // sees the switcher's own action and not a leftover.
    camera->SetActive(true);
    ui->hideAllPanels(GameState::SHOP);
    // The screen opens a second time even with no offer left, just not on the frog.
    ASSERT_EQ(purchase->openedOn.size(), 2u);
    EXPECT_NE(purchase->openedOn[1], offered) << "the offer is used up";

    camera->SetActive(true);
    ui->hideAllPanels(GameState::LOTTERY);
    EXPECT_TRUE(lottery->Visible());
    EXPECT_FALSE(camera->activeSelf());
}

// The camera goes off for the shop's own screens, so with no shop to open it must stay on. The
// switch still hides the panels and writes a line to the log.
TEST_F(UIControlTest, WithoutAShopItsStatesHidePanelsAndKeepTheCamera) {
    MakeSwitcher();
    panels["over"]->SetActive(true);
    for (GameState s : {GameState::SHOP, GameState::LOTTERY}) {
        ui->hideAllPanels(s);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(camera->activeSelf());
    }
    EXPECT_TRUE(log->HasInfo("no shop"));
}

TEST_F(UIControlTest, ClosingTheShopShowsTheMenuAtOnceAndTheWatchResetsWithoutFlicker) {
    MakeShop();
    MakeSwitcher();
    MakeStatus();
    ToNextWatch();
    GameStatus::currentState = GameState::SHOP;
    ToNextWatch();
    ASSERT_FALSE(camera->activeSelf());
    // Starts the sound that closing the shop has to stop.
    music->PlayNewCharactor();
    calls.clear();

    // No frame runs between this call and the checks below, so the menu, the state, the camera and
    // the sound are all handled inside the closing event and do not wait for the watch.
    purchase->OnClosed();  // the purchase screen's close button
    EXPECT_EQ(Shown(), std::vector<std::string>{"menu"});
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(audio->IsClipPlaying("new"));

    // Count every activation of the menu from here on.
    int menuToggles = 0;
    // The watch calls this hook during the menu's reset, before it switches panels. A menu hidden
    // at that moment would add 1 to the count and would be seen as a flicker.
    GameFlowLinks::initMap = [&] {
        calls.push_back("map.initMap");
        menuToggles += panels["menu"]->activeSelf() ? 0 : 1;
    };
    // The old state is still SHOP, so the watch sees a change to MENU and runs the full reset. The
    // panel switch after it finds the menu already shown and leaves it alone.
    ToNextWatch();
    EXPECT_THAT(calls, testing::Contains("map.initMap"));
    EXPECT_EQ(menuToggles, 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"menu"});
}

// The bonus is 10000: 250 becomes 10250. The frog goes first to show that activating another item
// leaves the gold as it was.
TEST_F(UIControlTest, OwningPig2AddsTheBonusAndStoresItOtherItemsDoNothing) {
    MakeShop();
    MakeSwitcher();
    Frames(1);
    GameStatus::gold = 250;
    auto* frog = scene->CreateObject("frog")->AddComponent<TridShopItem>();
    auto* pig = scene->CreateObject("pig2")->AddComponent<TridShopItem>();
    // The bonus depends on the item's name, which here comes from the name of its object.
    ASSERT_EQ(pig->Name(), "pig2");
    shop->OnItemActivated(frog);
    EXPECT_EQ(GameStatus::gold, 250);
    shop->OnItemActivated(pig);
    EXPECT_EQ(GameStatus::gold, 10250);
    // Drops the values held in memory, so the next read shows what was really stored.
    MyConfiguration::isRead = false;  // read back from the file
    EXPECT_EQ(MyConfiguration::GetGold(), 10250);
}

TEST_F(UIControlTest, ShopButtonsTapAndASwitcherGoneHearsNoEvent) {
    MakeShop();
    MakeSwitcher();
    Frames(1);
    shop->OnButtonClicked({});
    EXPECT_EQ(audio->PlayCount("tap"), 1);
    // The shop outlives the switcher here. Its later events must not reach the destroyed object,
    // so the tap count stays at 1.
    scene->DestroyImmediate(&ui->gameObject());
    shop->OnButtonClicked({});
    shop->OnClosed();
    EXPECT_EQ(audio->PlayCount("tap"), 1);
}

// The two counters do not reset alike: the score goes back to 0, while the gold takes the current
// total of 640, because gold is kept between runs.
TEST_F(UIControlTest, InitAllResetsTheHudCounters) {
    MakeSwitcher();
    auto* hud = panels["hud"]->AddComponent<GamePanel>();
    hud->oldSocre = 12;
    hud->oldGold = 3;
    GameStatus::gold = 640;
    ui->initAll();
    EXPECT_EQ(hud->oldSocre, 0);
    EXPECT_EQ(hud->oldGold, 640);
}

// The first pass has no confirmed help and must lead to HELP. The second stores the confirmation
// beforehand and must lead to MENU.
TEST_F(UIControlTest, TheLoadPanelHandsOverAfterOneSecondToHelpFirstThenToTheMenu) {
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "help confirmed" : "first start");
        if (confirmed) MyConfiguration::SetIsFirst();
        GameObject* panel = scene->CreateObject("load");
        // Hidden while the component is added, so its second starts when the panel is shown below.
        panel->SetActive(false);
        panel->AddComponent<LoadPanel>();
        GameStatus::currentState = GameState::LOAD;
        panel->SetActive(true);
        // At 60 frames a second, 59 frames are just under one second and 61 are just over. The
        // two-frame step keeps the test clear of rounding at the exact boundary.
        Frames(59);
        EXPECT_EQ(GameStatus::currentState, GameState::LOAD);
        Frames(2);
        EXPECT_EQ(GameStatus::currentState, confirmed ? GameState::MENU : GameState::HELP);
        EXPECT_TRUE(audio->IsClipPlaying("bgm"));
        scene->DestroyImmediate(panel);
    }
    // Counted over both passes: the first starts the music, and the second finds it playing.
    EXPECT_EQ(audio->PlayCount("bgm"), 1) << "the music already playing is not restarted";
}

// The notice is ignored in the menu and turns a run into a pause. It is sent once as a direct call
// and once by its method name, so both ways in are covered.
TEST_F(UIControlTest, AnAdvertShownDuringARunPausesIt) {
    MakeSwitcher();
    panels["hud"]->SetActive(true);  // the HUD of a run in progress
    panels["hud"]->AddComponent<GamePanel>();
    GameStatus::currentState = GameState::MENU;
    ui->PushADsShow();
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    ui->gameObject().SendMessage("PushADsShow");
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
}

}  // namespace
