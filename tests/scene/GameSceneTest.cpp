// The real Game scene: it builds clean, its player and camera are shaped as the
// jump and collision code assume, and its flow goes from the loading screen to
// a run and back through the game's own rules.
#include <gtest/gtest.h>

#include "core/BasePanel.h"
#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "core/UIControl.h"
#include "diagnostics/DisplayControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/JumpControl.h"
#include "player/PlayerControl.h"
#include "player/UpCollider.h"
#include "scene/GameScene.h"
#include "shop/Shop.h"
#include "shop/ShopPanel.h"
#include "support/PressButton.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Shown;

using platform::GameObject;

class GameSceneTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
        parts = scene::BuildGameScene(*scene);
    }

    // Steps until the state is s, at most `limit` frames.
    bool RunUntil(GameState s, int limit) {
        for (int i = 0; i < limit && GameStatus::currentState != s; ++i) Frames(1);
        return GameStatus::currentState == s;
    }
    // Presses the shown button of that name (several screens have a
    // "BackButton", one at a time is up) until the state moves on.
    bool Press(const char* name, int limit = 180) {
        return testing_support::PressUntilStateMoves(*scene, parts.panels->transform(), name,
                                                     limit);
    }

    // A finger's tap on the button of that name as soon as it is shown: down
    // at once, up three frames later. The frames it waited and tapped.
    int Tap(const char* name, int limit = 180) {
        for (int i = 0; i < limit; ++i) {
            if (GameObject* o = Shown(parts.panels->transform(), name)) {
                const platform::Rect r = o->GetComponent<platform::RectTransform>()->ScreenRect();
                const float x = r.x + r.width / 2, y = r.y + r.height / 2;
                platform::Input::PointerDown(x, y);
                Frames(3);
                platform::Input::PointerUp(x, y);
                Frames(1);
                return i + 4;
            }
            Frames(1);
        }
        ADD_FAILURE() << name << " never showed";
        return limit;
    }
    // The run has begun and takes the player's taps: the state machine has
    // entered it and the HUD is up.
    static bool RunTakesInput() {
        return GameStatus::currentState == GameState::PLAYING &&
               GameStatus::oldState == GameState::PLAYING;
    }

    scene::GameSceneParts parts;
};

TEST_F(GameSceneTest, BuildsEveryPartWithoutAnError) {
    for (GameObject* part :
         {parts.course, parts.characters, parts.sounds, parts.player, parts.camera, parts.panels})
        ASSERT_NE(part, nullptr);
    Frames(10);
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
    UIControl* ui = UIControl::getInstance();
    ASSERT_NE(ui, nullptr);
    for (auto* panel : {&ui->loadPanel, &ui->gamePanel, &ui->pausePanel, &ui->mainMenuPanel,
                        &ui->helpPanel, &ui->overPanel, &ui->giftPanel, &ui->lotteryPanel})
        EXPECT_TRUE(panel->get() != nullptr);
    // The first watch brought up the loading screen, and only it.
    EXPECT_TRUE(ui->loadPanel->activeSelf());
    EXPECT_FALSE(ui->gamePanel->activeSelf());

    // A slow phone's LOW quality hides the scenery, and HIGH brings it back.
    DisplayControl* display = DisplayControl::GetInstance();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->BGIMG);
    display->ChnageQuality(DisplayLevel::LOW);
    EXPECT_FALSE(display->BGIMG->activeSelf());
    display->ChnageQuality(DisplayLevel::HIGH);
    EXPECT_TRUE(display->BGIMG->activeSelf());
}

TEST_F(GameSceneTest, PlayerAndCameraHaveTheShapesTheRunNeeds) {
    GameObject* player = parts.player;
    auto* box = player->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size().x, 1.0f);
    EXPECT_EQ(box->size().y, 1.0f);
    auto* body = player->GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(player->transform().position(), platform::Vec3(0, 1, 0));

    // The upper-body box lies inside the body, and narrow enough that the
    // probes' rays start outside it.
    auto* up = player->GetComponentInChildren<UpCollider>();
    ASSERT_NE(up, nullptr);
    auto* upBox = up->gameObject().GetComponent<platform::BoxCollider>();
    ASSERT_NE(upBox, nullptr);
    EXPECT_FALSE(upBox->isTrigger());
    EXPECT_LE(upBox->size().x, 0.9f);
    EXPECT_GE(upBox->center().y - upBox->size().y / 2, -0.5f);
    EXPECT_LE(upBox->center().y + upBox->size().y / 2, 0.5f);
    EXPECT_GT(upBox->center().y, 0.0f);

    auto* camera = parts.camera->GetComponent<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(platform::Camera::main(), camera);
    EXPECT_TRUE(camera->cullingMask & (1u << PlayerControl::MODEL_LAYER));
    EXPECT_TRUE(camera->cullingMask & 1u);
    // The player starts in view, on the left half, with the course ahead.
    const platform::Vec3 v = camera->WorldToViewportPoint(player->transform().position());
    EXPECT_GT(v.x, 0.05f);
    EXPECT_LT(v.x, 0.5f);
    EXPECT_GT(v.y, 0.1f);
    EXPECT_LT(v.y, 0.6f);
    EXPECT_GT(v.z, 0.0f);
}

TEST_F(GameSceneTest, StartedFromTheMenuARunEndsByTheRulesAndComesBack) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120)) << int(GameStatus::currentState);
    ASSERT_TRUE(Press("BtnConfirm"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 120));
    Frames(5);
    // The reset put a copy of the chosen character on the player, on the layer
    // the game camera draws.
    platform::Transform* model = parts.player->transform().Find("model");
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->childCount(), 0);
    EXPECT_EQ(model->gameObject().layer(), PlayerControl::MODEL_LAYER);
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(RunUntil(GameState::PLAYING, 120));
    Frames(5);
    EXPECT_TRUE(UIControl::getInstance()->gamePanel->activeSelf());

    // Nobody jumps: the run goes on along the first floor, then a mission ends it.
    const float x0 = parts.player->transform().position().x;
    const float cam0 = parts.camera->transform().position().x;
    ASSERT_TRUE(RunUntil(GameState::OVER, 60 * 20));
    const float ran = parts.player->transform().position().x - x0;
    EXPECT_GT(ran, 20.0f);
    // The camera kept pace with the player.
    EXPECT_NEAR(parts.camera->transform().position().x - cam0, ran, 1.5f);
    EXPECT_EQ(GameStatus::score, 0);
    Frames(10);
    EXPECT_TRUE(UIControl::getInstance()->overPanel->activeSelf());

    ASSERT_TRUE(Press("RestartButton"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 120));
    Frames(5);
    EXPECT_EQ(parts.player->transform().position(), platform::Vec3(0, 1, 0));
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

// From the end of a run the next one takes input within a second with one tap
// on each screen as soon as it shows: a tap finishes an entry animation at
// once and its release presses the button. The exit animation still plays out.
TEST_F(GameSceneTest, TwoTapsFromTheEndOfARunToTheNextWithinASecond) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    ASSERT_TRUE(Press("BtnConfirm"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 120));
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(RunUntil(GameState::OVER, 60 * 30));
    const int died = platform::Time::frameCount();

    auto* over = UIControl::getInstance()->overPanel->GetComponent<platform::Animator>();
    for (int i = 0; i < 10 && !UIControl::getInstance()->overPanel->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(UIControl::getInstance()->overPanel->activeSelf());
    EXPECT_NE(over->currentStateName(), "Idle");  // still coming in
    Tap("RestartButton");
    // The release pressed the button: the panel leaves, and a tap now cuts nothing short.
    EXPECT_EQ(over->currentStateName(), "Leave");
    platform::Input::PointerDown(540, 960);
    Frames(1);
    platform::Input::PointerUp(540, 960);
    EXPECT_EQ(over->currentStateName(), "Leave");
    EXPECT_EQ(GameStatus::currentState, GameState::OVER);

    ASSERT_TRUE(RunUntil(GameState::MENU, 60));
    Tap("StartButton");
    for (int i = 0; i < 120 && !RunTakesInput(); ++i) Frames(1);
    ASSERT_TRUE(RunTakesInput());
    EXPECT_LE(platform::Time::frameCount() - died, 60);
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

// Every layout of the game-over screen takes the restart tap that comes while
// it is still coming in: the welcome one, a plain one and a new record's.
TEST_F(GameSceneTest, EveryGameOverLayoutTakesARestartTapDuringItsEntry) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    ASSERT_TRUE(Press("BtnConfirm"));
    struct Case {
        const char* layout;
        bool record;
    };
    for (const Case c : {Case{"welcome", false}, Case{"plain", false}, Case{"record", true}}) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(RunUntil(GameState::MENU, 120));
        ASSERT_TRUE(Press("StartButton"));
        ASSERT_TRUE(RunUntil(GameState::OVER, 60 * 30));
        if (c.record) {
            GameStatus::score = MyConfiguration::GetBestScore() + 1;
            GameStatus::isNewRecord = true;
        }
        GameObject* over = UIControl::getInstance()->overPanel.get();
        for (int i = 0; i < 10 && !over->activeSelf(); ++i) Frames(1);
        ASSERT_TRUE(over->activeSelf());
        auto* animator = over->GetComponent<platform::Animator>();
        EXPECT_NE(animator->currentStateName(), "Idle");  // still coming in
        Tap("RestartButton");
        EXPECT_EQ(animator->currentStateName(), "Leave");
    }
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

// A tap that meets no button during an entry only finishes it: the screen then
// takes presses and stays.
TEST_F(GameSceneTest, ATapBesideTheButtonsFinishesTheEntryAndStays) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    ASSERT_TRUE(Press("BtnConfirm"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 120));
    GameObject* menu = UIControl::getInstance()->mainMenuPanel.get();
    for (int i = 0; i < 10 && !menu->activeSelf(); ++i) Frames(1);
    auto* animator = menu->GetComponent<platform::Animator>();
    ASSERT_EQ(animator->currentStateName(), "Enter");
    auto* panel = menu->GetComponent<BasePanel>();
    EXPECT_FALSE(panel->canClick);
    platform::Transform* content = menu->transform().Find("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_LT(content->gameObject().GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
    platform::Input::PointerDown(540, 700);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(panel->canClick);
    // The screen stands as the entry leaves it: wholly shown, at its own size.
    EXPECT_EQ(content->gameObject().GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(content->localScale(), platform::Vec3(1, 1, 1));
    platform::Input::PointerUp(540, 700);
    Frames(30);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(GameSceneTest, HudCountsJumpsAndPauseStopsTimeUntilResumed) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    GameStatus::currentState = GameState::MENU;
    ASSERT_TRUE(RunUntil(GameState::MENU, 10));
    Frames(5);
    GameStatus::currentState = GameState::PLAYING;
    Frames(5);
    // One press of the pointer is one counted jump.
    platform::Input::PointerDown(540, 700);
    Frames(1);
    platform::Input::PointerUp(540, 700);
    Frames(10);
    ASSERT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_EQ(GameStatus::score, 1);
    GameObject* score = scene->Find("Score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetComponent<platform::Text>()->text, "1");

    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(RunUntil(GameState::PAUSE, 10));
    Frames(5);
    ASSERT_TRUE(UIControl::getInstance()->pausePanel->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    const float x = parts.player->transform().position().x;
    Frames(30);
    EXPECT_EQ(parts.player->transform().position().x, x);
    // The exit animation runs while game time stands still, and resumes the run.
    ASSERT_TRUE(Press("ResumeButton"));
    ASSERT_TRUE(RunUntil(GameState::PLAYING, 60));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Frames(3);
    EXPECT_GT(parts.player->transform().position().x, x);
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

TEST_F(GameSceneTest, ShopLotteryAndSettingsOpenFromTheirButtonsAndLeadBackToTheMenu) {
    using MoravelGame::Tools::Shop::Shop;
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    GameStatus::currentState = GameState::MENU;
    ASSERT_TRUE(RunUntil(GameState::MENU, 10));
    Frames(5);
    Shop* shop = Shop::Inst();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetCamera(), nullptr);

    // The shop: its camera instead of the game's, the carousel on the chosen character.
    ASSERT_TRUE(Press("ShopButton"));
    ASSERT_EQ(GameStatus::currentState, GameState::SHOP);
    Frames(5);
    EXPECT_TRUE(shop->GetCamera()->gameObject().activeInHierarchy());
    EXPECT_FALSE(parts.camera->activeInHierarchy());
    ASSERT_NE(shop->m_PurchaseUI.get(), nullptr);
    EXPECT_TRUE(shop->m_PurchaseUI->Visible());
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    Frames(5);
    EXPECT_FALSE(shop->m_PurchaseUI->Visible());
    EXPECT_FALSE(shop->GetCamera()->gameObject().activeInHierarchy());
    EXPECT_TRUE(parts.camera->activeInHierarchy());
    EXPECT_TRUE(UIControl::getInstance()->mainMenuPanel->activeSelf());

    // The lottery, as the new-character offer opens it once it took the gold:
    // the draw is owned at once and, confirmed, becomes the runner.
    GameStatus::currentState = GameState::LOTTERY;
    Frames(5);
    ASSERT_NE(shop->m_LotteryUI.get(), nullptr);
    EXPECT_TRUE(shop->m_LotteryUI->Visible());
    ASSERT_TRUE(Press("ConfirmButton", 60 * 4));
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    MoravelGame::Tools::Shop::IShopItem* chosen = shop->SelectedItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->IsActivated());
    EXPECT_EQ(chosen->UnlockType(), MoravelGame::Tools::Shop::ItemUnlockType::Lottery);
    Frames(5);
    EXPECT_FALSE(shop->m_LotteryUI->Visible());
    EXPECT_TRUE(parts.camera->activeInHierarchy());

    // The settings screen, and back without applying anything.
    ASSERT_TRUE(Press("SetButton"));
    EXPECT_EQ(GameStatus::currentState, GameState::SET);
    Frames(5);
    EXPECT_TRUE(UIControl::getInstance()->setPanel->activeSelf());
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

}  // namespace
