// The panels as the scene builds them: laid out on the 1080 × 1920 canvas with
// big buttons, each button reaching its handler through a real click, and
// each animation firing the panel protocol's and the panel's own steps.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/MusicControl.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "core/LoadPanel.h"
#include "core/UIControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "scene/panels/PanelBuilders.h"
#include "screens/CharactorPanel.h"
#include "screens/GiftPanel.h"
#include "screens/HelpPanel.h"
#include "screens/MenuPanel.h"
#include "screens/OverPanel.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/TridShopItem.h"
#include "support/SceneFixture.h"

using MoravelGame::Tools::Shop::ItemUnlockType;
using MoravelGame::Tools::Shop::Shop;
using platform::GameObject;
using platform::UiTesting;
using scene::BuildCharactorPanel;
using scene::BuildGiftPanel;
using scene::BuildHelpPanel;
using scene::BuildMenuPanel;
using scene::BuildOverPanel;

namespace {

// Counts the operations that reach a panel by name (animation events, bindings).
class CallSpy : public platform::Behaviour<CallSpy> {
  public:
    // The transparent comparator lets Count look up a string_view without first building a
    // std::string.
    std::map<std::string, int, std::less<>> calls;
    // A name seen for the first time starts from the zero that operator[] inserts, so its first
    // call leaves 1.
    bool Call(std::string_view op) override {
        ++calls[std::string(op)];
        return false;
    }
    // Uses find, not operator[], so asking about an operation never adds an entry. One that did
    // not arrive counts as 0, which lets a test assert that a step was skipped.
    int Count(std::string_view op) const {
        auto it = calls.find(op);
        return it == calls.end() ? 0 : it->second;
    }
};

// A silent mono clip of 735 * 30 = 22050 zero samples at 44100 per second, so half a second long.
// The name matters more than the sound: play counts are looked up by it.
platform::AudioClipPtr Clip(const std::string& name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(size_t{735} * 30, 0.0f), 1,
                                          44100);
}

// Gives each test a canvas to build panels under, a music object with two named clips, and a null
// audio backend whose play counts can be read. Show attaches a CallSpy and keeps it in spy, so the
// counts a test reads belong to the panel shown last.
class PanelBuildersTest : public testing_support::SceneTest {
  protected:
    // The last call is made for its effect alone and its answer is dropped: it uses up the first
    // game over, so that the tests meet the ordinary case.
    void SetUp() override {
        SceneTest::SetUp();
        audio = &platform::Audio::UseNullBackend();
        music = scene->CreateObject("Music")->AddComponent<MusicControl>();
        music->tapButtonClip = Clip("tap");
        music->getGoldClip = Clip("gold");
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        // Most showings are not the very first game-over ever.
        MyConfiguration::IsFirstOver();
    }

    // Makes a shop of two items: "cube" is a default item and "snail" is one unlocked with money.
    // The models are parented and handed to the shop before Init, so that it has them when it
    // initialises. Tests that depend on a language call this before they show a panel.
    Shop* MakeShop(platform::SystemLanguage language) {
        GameObject* models = scene->CreateObject("ItemModels");
        for (const char* name : {"cube", "snail"}) {
            GameObject* m = scene->CreateObject(name);
            m->transform().SetParent(&models->transform());
            // name is a const char*, so it is wrapped in a std::string to compare the characters
            // and not the pointers.
            if (std::string(name) == "cube")
                m->AddComponent<MoravelGame::Tools::Shop::DefaultTridShopItem>();
            else
                m->AddComponent<MoravelGame::Tools::Shop::TridShopItem>()->m_UnlockType =
                    ItemUnlockType::Money;
        }
        Shop* shop = scene->CreateObject("Shop")->AddComponent<Shop>();
        shop->m_ItemModels = models->AddComponent<MoravelGame::Tools::Shop::ShopItems>();
        shop->Init();
        shop->SetLanguage(language);
        return shop;
    }

    // Works for a panel type that has a canClick member. The spy goes on while the panel is still
    // hidden, so that events from the first frames are counted, and the state is set before the
    // panel is activated. Showing the same panel again adds another spy, and spy then points at
    // the fresh one with its counts at zero.
    template <class Panel>
    Panel* Show(Panel* panel, GameState state) {
        spy = panel->gameObject().template AddComponent<CallSpy>();
        GameStatus::currentState = state;
        panel->gameObject().SetActive(true);
        // Stops as soon as the panel takes taps, and gives up after 120 frames. The expectation
        // below then reports the timeout, but the panel is still returned and the test goes on.
        for (int i = 0; i < 120 && !panel->canClick; ++i) Frames(1);
        EXPECT_TRUE(panel->canClick) << "the entry animation ends with UIReady";
        return panel;
    }

    // Frames until the state moves away from `from`, at most two seconds.
    GameState LeaveFrom(GameState from) {
        // On a timeout this returns `from` itself, so a caller that compares the result with the
        // expected state sees a mismatch instead of hanging.
        for (int i = 0; i < 120 && GameStatus::currentState == from; ++i) Frames(1);
        return GameStatus::currentState;
    }

    // Hidden buttons are searched too, so finding one does not mean that it shows. With duplicate
    // names the first one wins. A missing name records a failure and returns null, which the
    // caller has to check.
    static platform::Button* ButtonNamed(const GameObject& root, std::string_view name) {
        for (platform::Button* b : root.GetComponentsInChildren<platform::Button>(true))
            if (b->gameObject().name() == name) return b;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    // Clicks the button as a tap on it would, through its reference.
    bool Click(const GameObject& root, std::string_view name) {
        // False has two meanings: a missing button also fails the test, while a button that is
        // there but cannot be clicked only returns false. The check of the phone-only buttons
        // relies on the second.
        platform::Button* b = ButtonNamed(root, name);
        return b && UiTesting::Click(*b);
    }

    // Tells that the notice was logged at some point, not how often. The prefix is added here, so
    // callers pass only the message after it.
    bool Notified(const std::string& text) const { return log->HasInfo("invoke: Msg" + text); }

    // Every button that shows: on the canvas and big enough for a thumb.
    void ExpectBigButtonsOnScreen(const GameObject& root) {
        // Called without the flag for inactive objects, unlike ButtonNamed, so hidden buttons are
        // not measured. Call it once the entry animation has ended, when the buttons have reached
        // their places.
        for (platform::Button* b : root.GetComponentsInChildren<platform::Button>()) {
            SCOPED_TRACE(b->gameObject().name());
            const platform::Rect r = b->GetComponent<platform::RectTransform>()->CanvasRect();
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            // Half a unit of slack beyond the canvas edge absorbs float rounding in the
            // rectangles.
            EXPECT_LE(r.x + r.width, 1080.5f);
            EXPECT_LE(r.y + r.height, 1920.5f);
            // ScreenTouch must stay inside the canvas like the rest but is not held to the minimum
            // size.
            if (b->gameObject().name() != "ScreenTouch") {
                EXPECT_GE(r.width, 120);
                EXPECT_GE(r.height, 110);
            }
        }
    }

    platform::NullAudioBackend* audio = nullptr;
    MusicControl* music = nullptr;
    GameObject* canvas = nullptr;
    // Null until a panel is shown, and replaced at each showing: read the counts before showing
    // the next panel.
    CallSpy* spy = nullptr;
};

TEST_F(PanelBuildersTest, PanelsAreBuiltHiddenAndNothingOfThemRunsYet) {
    MenuPanel* menu = BuildMenuPanel(&canvas->transform());
    HelpPanel* help = BuildHelpPanel(&canvas->transform());
    OverPanel* over = BuildOverPanel(&canvas->transform());
    GiftPanel* gift = BuildGiftPanel(&canvas->transform());
    CharactorPanel* charactor = BuildCharactorPanel(&canvas->transform());
    // The panels have different types, so the list names their common base explicitly. Without
    // that no single element type could be deduced.
    for (platform::Component* p :
         std::initializer_list<platform::Component*>{menu, help, over, gift, charactor})
        EXPECT_FALSE(p->gameObject().activeSelf()) << p->gameObject().name();
    // A few frames give an active panel the chance to start. The instance that is still null
    // afterwards shows that OverPanel did not.
    Frames(3);
    EXPECT_EQ(OverPanel::GetInstance(), nullptr);
    // Clearing isRead makes the next question go back to what is stored instead of to values
    // already in memory.
    MyConfiguration::isRead = false;
    EXPECT_FALSE(MyConfiguration::IsFirstOver()) << "building consumed nothing stored";
}

// Every row builds its own menu, so each starts with a fresh spy and a full entry animation. A
// click is followed from the button to the named handler, then to the notice, then to the state
// the game ends up in.
TEST_F(PanelBuildersTest, MenuButtonsReachTheirHandlersAndTheExitHandsOver) {
    struct Case {
        const char* button;
        const char* handler;
        GameState next;
    };
    // The spy matches names exactly, so the handlers keep their mixed capitals: onStartClick, but
    // OnSetClick.
    const Case cases[] = {
        {"StartButton", "onStartClick", GameState::PLAYING},
        {"ShopButton", "onShopClick", GameState::SHOP},
        {"HelpButton", "onHelpClick", GameState::HELP},
        {"SetButton", "OnSetClick", GameState::SET},
        {"RankButton", "onRankClick", GameState::RANK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuPanel* menu = Show(BuildMenuPanel(&canvas->transform()), GameState::MENU);
        ExpectBigButtonsOnScreen(menu->gameObject());
        ASSERT_TRUE(Click(menu->gameObject(), c.button));
        EXPECT_EQ(spy->Count(c.handler), 1);
        if (c.next != GameState::RANK) {  // the ranks button sends no notice
            EXPECT_TRUE(Notified(std::string("按键调用") + c.handler));
        }
        EXPECT_EQ(LeaveFrom(GameState::MENU), c.next);
        // Four of the buttons leave through the exit animation, whose events reach the panel as
        // one Exit and one ChangeGameState. The settings button changes the state without the
        // second.
        if (c.next != GameState::SET) {
            EXPECT_EQ(spy->Count("Exit"), 1);
            EXPECT_EQ(spy->Count("ChangeGameState"), 1);
        } else {
            EXPECT_EQ(spy->Count("ChangeGameState"), 0) << "settings open without the exit";
        }
        // Counted after the panel has left: a second UIReady would mean that the entry animation
        // had run again, or that the exit gave the taps back.
        EXPECT_EQ(spy->Count("UIReady"), 1);
        // Hides this row's menu so that it does not stay active beside the next one.
        menu->gameObject().SetActive(false);
    }
}

TEST_F(PanelBuildersTest, MenuAndHelpShowThePicturesOfTheLanguage) {
    // The shop carries the language, so it has to exist before the panels are shown and choose
    // their pictures.
    MakeShop(platform::SystemLanguage::English);
    MenuPanel* menu = Show(BuildMenuPanel(&canvas->transform()), GameState::MENU);
    // activeInHierarchy also needs every parent to be active, so it proves more than that the
    // picture itself is switched on.
    EXPECT_TRUE(menu->enTap->activeInHierarchy());
    EXPECT_FALSE(menu->chTap->activeInHierarchy());
    HelpPanel* help = Show(BuildHelpPanel(&canvas->transform()), GameState::HELP);
    EXPECT_TRUE(help->enGuide->activeInHierarchy());
    EXPECT_FALSE(help->chGuide->activeInHierarchy());
    // One confirm button serves both languages, so its target graphic has to be the picture that
    // is showing.
    EXPECT_EQ(help->BtnConfirm->targetGraphic.get(), help->enConfirm.get());
    // The fixed labels are in the language too.
    platform::Transform* start = menu->gameObject().transform().Find("Content/StartButton/Label");
    // The path is resolved by object names from the panel's root. Renaming one of them stops the
    // test here, before the pointer is used.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->gameObject().GetComponent<platform::Text>()->text, "PLAY");
}

// Plays the start of the game with the real state objects instead of Show: loading, the help
// screen, its confirm button, then the menu. The fixed frame counts leave room for each stage to
// finish.
TEST_F(PanelBuildersTest, FirstLaunchShowsTheHelpOnceThenTheMenu) {
    MakeShop(platform::SystemLanguage::Chinese);
    auto* ui = scene->CreateObject("UI")->AddComponent<UIControl>();
    ui->mainMenuPanel = &BuildMenuPanel(&canvas->transform())->gameObject();
    HelpPanel* help = BuildHelpPanel(&canvas->transform());
    ui->helpPanel = &help->gameObject();
    GameObject* load = scene->CreateObject("LoadPanel");
    // Switched off before LoadPanel is added, so that the component is not running before the game
    // states call for it.
    load->SetActive(false);
    load->AddComponent<LoadPanel>();
    ui->loadPanel = load;
    // Added last, when UIControl already holds all three panels, so that the state changes it
    // starts find them assigned.
    scene->CreateObject("GameStatus")->AddComponent<GameStatus>();

    Frames(90);
    ASSERT_EQ(GameStatus::oldState, GameState::HELP);
    EXPECT_TRUE(help->gameObject().activeSelf());
    // Lets the help screen's entry animation end, since the panel takes taps only after it.
    Frames(40);
    ASSERT_TRUE(Click(help->gameObject(), "BtnConfirm"));
    EXPECT_TRUE(Notified("按键调用OnConfirmClick"));
    Frames(40);
    EXPECT_EQ(GameStatus::oldState, GameState::MENU);
    EXPECT_TRUE(ui->mainMenuPanel->activeSelf());
    EXPECT_FALSE(help->gameObject().activeSelf());
    // Forces a fresh read, as a new launch would do, so the check covers the stored flag and not
    // the one in memory.
    MyConfiguration::isRead = false;
    EXPECT_FALSE(MyConfiguration::GetIsFirst()) << "the next launch goes to the menu";
}

TEST_F(PanelBuildersTest, HelpBackButtonAlsoClosesIt) {
    HelpPanel* help = Show(BuildHelpPanel(&canvas->transform()), GameState::HELP);
    ExpectBigButtonsOnScreen(help->gameObject());
    ASSERT_TRUE(Click(help->gameObject(), "BackButton"));
    EXPECT_TRUE(Notified("按键调用OnBackClick"));
    EXPECT_EQ(LeaveFrom(GameState::HELP), GameState::MENU);
}

// Show is not used here because the enter state has to be looked at while its animation is still
// playing, well before the panel takes taps. EnterState carries the layout number and the animator
// must turn it into the state of the matching name.
TEST_F(PanelBuildersTest, EachGameOverLayoutPlaysItsOwnEnterAnimation) {
    MakeShop(platform::SystemLanguage::Chinese);
    struct Case {
        const char* name;
        bool record;
        int gameOvers;
        const char* state;
        int layout;
    };
    // Ten counted game overs bring up the try-out. That row stands last, so its count cannot
    // change the layout of the other two.
    const Case cases[] = {
        {"normal", false, 0, "EnterNormal", 0},
        {"record", true, 0, "EnterRecord", 1},
        {"tryout", false, 10, "EnterTryout", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverPanel* over = BuildOverPanel(&canvas->transform());
        // The record flag and the score are static and the panel reads them when it is shown, so
        // they are set before it is activated.
        GameStatus::isNewRecord = c.record;
        GameStatus::score = 9;
        for (int i = 0; i < c.gameOvers; ++i) MyConfiguration::AddContinueTimes();
        spy = over->gameObject().AddComponent<CallSpy>();
        over->gameObject().SetActive(true);
        Frames(6);
        platform::Animator* animator = over->GetComponent<platform::Animator>();
        EXPECT_EQ(spy->Count("UpdateEnterState"), 1);
        EXPECT_EQ(animator->GetInteger("EnterState"), c.layout);
        EXPECT_TRUE(animator->IsInState(c.state)) << animator->currentStateName();
        // By now the animation is over. The layout must have been chosen just once, because a
        // second choice would restart the entry.
        Frames(60);
        EXPECT_TRUE(over->canClick);
        EXPECT_EQ(spy->Count("UpdateEnterState"), 1) << "once per showing";
        ExpectBigButtonsOnScreen(over->gameObject());
        if (c.record) {
            // The score of 9 set above has been stored as the new best.
            EXPECT_EQ(MyConfiguration::GetBestScore(), 9);
        }
        over->gameObject().SetActive(false);
        // The flag would otherwise carry over, and the try-out row would come up as a record.
        GameStatus::isNewRecord = false;
    }
}

TEST_F(PanelBuildersTest, TryOutShowsTheModelToItsOwnCamera) {
    MakeShop(platform::SystemLanguage::Chinese);
    OverPanel* over = BuildOverPanel(&canvas->transform());
    // Searched with inactive objects included, because the panel is still hidden at this point.
    platform::Camera* eye = over->gameObject().GetComponentInChildren<platform::Camera>(true);
    ASSERT_NE(eye, nullptr);

    // The same ten game overs as in the layout test, counted before the showing so that it picks
    // the try-out.
    for (int i = 0; i < 10; ++i) MyConfiguration::AddContinueTimes();
    Show(over, GameState::OVER);
    ASSERT_EQ(over->overState, OverState::TRYOUT);
    EXPECT_TRUE(eye->isActiveAndEnabled());
    platform::Transform* model = over->mModelPosition->transform().Find("model");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->gameObject().activeInHierarchy());
    // The camera looks at the model, which stands in the middle of its view
    // (the eye is a little above the model's middle, level with its face).
    const platform::Vec3 toModel = model->position() - eye->transform().position();
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // value means closer to the middle. The limit is 0.3 of the field of view, inside the 0.5 that
    // reaches the edge. With a view of 60 degrees the model may be up to 18 degrees off, a cosine
    // of about 0.951.
    EXPECT_GT(glm::dot(glm::normalize(toModel), eye->transform().forward()),
              std::cos(glm::radians(eye->fieldOfView * 0.3f)));
    // A model beyond the far plane would be aimed at correctly and still not be drawn.
    EXPECT_LT(glm::length(toModel), eye->farClipPlane);

    ASSERT_TRUE(Click(over->gameObject(), "TryButton"));
    EXPECT_EQ(LeaveFrom(GameState::OVER), GameState::MENU);
    // Trying the character leaves it in this static for the game that follows.
    EXPECT_TRUE(GameStatus::TRYOUT_OBJ);

    // A plain showing keeps the camera off.
    over->gameObject().SetActive(false);
    // Cleared so that the second showing starts without a character on trial. No further game
    // overs are counted, and the plain layout comes up.
    GameStatus::TRYOUT_OBJ.reset();
    Show(over, GameState::OVER);
    EXPECT_EQ(over->overState, OverState::NORMAL);
    EXPECT_FALSE(eye->isActiveAndEnabled());
}

TEST_F(PanelBuildersTest, GameOverButtonsReachTheirHandlers) {
    struct Case {
        const char* button;
        GameState next;
    };
    const Case cases[] = {
        {"RestartButton", GameState::MENU},
        {"LotteryButton", GameState::GET_CHARACTOR},
        {"FreeGoldButton", GameState::GIFT},
        {"VideoButton", GameState::GIFT},  // the desktop stand-in's video is always watched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Gold and play time are static and the buttons may change them, so every row sets them
        // anew.
        GameStatus::gold = 1500;
        GameStatus::GAME_TIME = 400;
        OverPanel* over = Show(BuildOverPanel(&canvas->transform()), GameState::OVER);
        ASSERT_EQ(over->overState, OverState::NORMAL);
        // Rating and likes need the phone's store: not shown on the desktop.
        ASSERT_TRUE(Click(over->gameObject(), "BtnShare"));
        // Both buttons exist, or the lookup would fail the test. The click is refused because they
        // are not showing.
        for (const char* phoneOnly : {"BtnRate", "LikeButton"})
            EXPECT_FALSE(Click(over->gameObject(), phoneOnly)) << phoneOnly;
        // The sum is 1 + 0 + 0: the share click arrived once and the two refused clicks reached no
        // handler.
        EXPECT_EQ(
            spy->Count("OnShareClick") + spy->Count("OnRateClick") + spy->Count("OnDianzanClick"),
            1);
        ASSERT_TRUE(Click(over->gameObject(), c.button));
        EXPECT_EQ(LeaveFrom(GameState::OVER), c.next);
        EXPECT_EQ(spy->Count("ChangeGameState"), 1);
        over->gameObject().SetActive(false);
    }
    // Reads what the last row left behind, so the video row has to stay last among the rows that
    // lead to a gift.
    EXPECT_EQ(MyConfiguration::FREE_GOLD, 200) << "the video's gift";
}

TEST_F(PanelBuildersTest, TheShopOpensOnTheOfferedCharacterOnce) {
    // The offer is static and could still hold an item from an earlier test.
    OverPanel::TEMP_ITEM.reset();
    BuildOverPanel(&canvas->transform());
    MakeShop(platform::SystemLanguage::Chinese);
    auto* snail = Shop::Inst()->GetItem("snail");
    OverPanel::TEMP_ITEM = snail;
    // Taking the offer also empties it: the first call hands over the snail, the second finds
    // nothing.
    EXPECT_EQ(GameFlowLinks::TakeOfferedItem(), snail);
    EXPECT_EQ(GameFlowLinks::TakeOfferedItem(), nullptr);
}

// Follows the gold through the whole gift: 30 in hand and 50 on offer make 80, in the game and on
// the label, and leaving must not add the 50 again.
TEST_F(PanelBuildersTest, GiftOpenAnimationRunsEachStepOnceThenATouchLeaves) {
    GameStatus::gold = 30;
    MyConfiguration::FREE_GOLD = 50;
    GiftPanel* gift = Show(BuildGiftPanel(&canvas->transform()), GameState::GIFT);
    ExpectBigButtonsOnScreen(gift->gameObject());
    EXPECT_EQ(gift->addGoldText->text, "50");
    // The click itself goes through, since the button is showing. It is the panel that ignores it
    // while the box is closed.
    ASSERT_TRUE(Click(gift->gameObject(), "ScreenTouch"));
    // Half a second in which a wrong exit would have had time to change the state.
    Frames(30);
    EXPECT_EQ(GameStatus::currentState, GameState::GIFT) << "a closed box takes no touch";

    ASSERT_TRUE(Click(gift->gameObject(), "OpenButton"));
    // Opening takes the taps away, so canClick coming back marks the end of the animation. The 60
    // frames after it give a step that fires twice the time to show up in the counts.
    for (int i = 0; i < 180 && !gift->canClick; ++i) Frames(1);
    Frames(60);
    for (const char* step :
         {"PlayParticle", "BoxDisappered", "PlayMusic", "ShowAddGold", "UpdateGold"})
        EXPECT_EQ(spy->Count(step), 1) << step;
    EXPECT_EQ(GameStatus::gold, 80);
    EXPECT_EQ(gift->gold->text, "80");
    EXPECT_EQ(audio->PlayCount("gold"), 1);
    EXPECT_TRUE(gift->particle->activeSelf());
    EXPECT_FALSE(gift->giftImg->activeSelf());
    EXPECT_TRUE(gift->addGold->activeSelf());
    EXPECT_TRUE(gift->canClick) << "the opening gives the taps back";

    ASSERT_TRUE(Click(gift->gameObject(), "ScreenTouch"));
    EXPECT_EQ(LeaveFrom(GameState::GIFT), GameState::OVER);
    // Still 80 and not 130: the way out pays nothing.
    EXPECT_EQ(GameStatus::gold, 80);
}

TEST_F(PanelBuildersTest, GiftBackLeavesAClosedBox) {
    GiftPanel* gift = Show(BuildGiftPanel(&canvas->transform()), GameState::GIFT);
    ASSERT_TRUE(Click(gift->gameObject(), "BackButton"));
    EXPECT_EQ(LeaveFrom(GameState::GIFT), GameState::OVER);
    // Leaving without opening must not pay the gift.
    EXPECT_EQ(spy->Count("UpdateGold"), 0);
}

TEST_F(PanelBuildersTest, NewCharacterOpenEndsInTheLottery) {
    GameStatus::gold = 1000;
    CharactorPanel* panel =
        Show(BuildCharactorPanel(&canvas->transform()), GameState::GET_CHARACTOR);
    ExpectBigButtonsOnScreen(panel->gameObject());
    EXPECT_EQ(panel->gold->text, "1000");
    ASSERT_TRUE(Click(panel->gameObject(), "OpenButton"));
    EXPECT_EQ(LeaveFrom(GameState::GET_CHARACTOR), GameState::LOTTERY);
    // The whole 1000 went on opening the box.
    EXPECT_EQ(GameStatus::gold, 0);
    // Checked before the second panel is shown, because Show replaces the spy.
    EXPECT_EQ(spy->Count("ChangeGameState"), 1);

    // A newly built panel for the other way out. The gold is at 0 by now, and going back still
    // works.
    CharactorPanel* again =
        Show(BuildCharactorPanel(&canvas->transform()), GameState::GET_CHARACTOR);
    ASSERT_TRUE(Click(again->gameObject(), "BackButton"));
    EXPECT_EQ(LeaveFrom(GameState::GET_CHARACTOR), GameState::OVER);
}

}  // namespace
