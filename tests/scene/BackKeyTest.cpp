// The back key (Escape, Android's back button) in the real Game scene: it walks
// back through the screens by their own back buttons, pauses and resumes a
// run, and never ends one; losing the focus pauses a run.
#include <gtest/gtest.h>

#include "core/BackKeyControl.h"
#include "core/GameStatus.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTesting.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Shown;

using platform::GameObject;

// Builds the whole Game scene for each test and steps it frame by frame, judging progress by the
// static GameStatus::currentState. The helpers stack up: BackKey makes one full key press,
// BackUntil and BackStays repeat it, and Press clicks a named button on a shown panel instead.
// Within a test the state carries over, so each step starts on the screen the one before it left,
// and the steps cannot be reordered freely.
class BackKeyTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
        parts = scene::BuildGameScene(*scene);
    }

    bool RunUntil(GameState s, int limit) {
        // The state is tested before each frame, so a state that already holds costs no frame. The
        // return line catches one reached in the very last frame.
        for (int i = 0; i < limit && GameStatus::currentState != s; ++i) Frames(1);
        return GameStatus::currentState == s;
    }
    void BackKey() {
        // Down and up each get a frame of their own, so the scene sees the key held in one frame
        // and released in the next.
        platform::Input::KeyDown(platform::KeyCode::Escape);
        Frames(1);
        platform::Input::KeyUp(platform::KeyCode::Escape);
        Frames(1);
    }
    // Presses back every few frames (a screen takes no press before its entry
    // animation ends) until the state is `to`; false when it never gets there.
    bool BackUntil(GameState to, int limit = 240) {
        // A round is the two frames of BackKey plus four more, so `i` counts frames: the default
        // 240 allows 40 presses, a limit of 12 only two.
        for (int i = 0; i < limit; i += 6) {
            BackKey();
            Frames(4);
            if (GameStatus::currentState == to) return true;
        }
        return GameStatus::currentState == to;
    }
    bool Press(const char* name, int limit = 180) {
        // Any change of state counts as success, so callers check afterwards which state it
        // became.
        const GameState before = GameStatus::currentState;
        for (int i = 0; i < limit; ++i) {
            // Looked up again in every frame: while the button is not shown yet the frame just
            // passes, and a click that has no effect is repeated.
            if (GameObject* o = Shown(parts.panels->transform(), name))
                if (auto* button = o->GetComponent<platform::Button>())
                    platform::UiTesting::Click(*button);
            Frames(1);
            if (GameStatus::currentState != before) return true;
        }
        return false;
    }
    // Back does nothing here, however often it is pressed.
    void BackStays(GameState s) {
        // Ten presses take 20 frames, and the 30 after them let a delayed change show before the
        // check.
        for (int i = 0; i < 10; ++i) BackKey();
        Frames(30);
        EXPECT_EQ(GameStatus::currentState, s);
    }

    scene::GameSceneParts parts;
};

TEST_F(BackKeyTest, EveryScreenWithABackWayHasItsButton) {
    BackKeyControl* back = BackKeyControl::getInstance();
    ASSERT_NE(back, nullptr);
    for (GameState s : {GameState::PLAYING, GameState::PAUSE, GameState::HELP, GameState::SHOP,
                        GameState::LOTTERY, GameState::GIFT, GameState::GET_CHARACTOR,
                        GameState::SET, GameState::RANK})
        EXPECT_NE(back->BackButton(s), nullptr) << int(s);
    // OVER is covered only here; LOAD and MENU are also pressed in the next test.
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::LOAD})
        EXPECT_EQ(back->BackButton(s), nullptr) << int(s);
}

TEST_F(BackKeyTest, BackWalksTheScreensAndPausesAndResumesARun) {
    // This spends 50 frames, so loading must last longer than that for the check to hold.
    BackStays(GameState::LOAD);
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    ASSERT_TRUE(BackUntil(GameState::MENU)) << int(GameStatus::currentState);
    BackStays(GameState::MENU);

    ASSERT_TRUE(Press("SetButton"));
    ASSERT_EQ(GameStatus::currentState, GameState::SET);
    ASSERT_TRUE(BackUntil(GameState::MENU));
    ASSERT_TRUE(Press("RankButton"));
    ASSERT_EQ(GameStatus::currentState, GameState::RANK);
    ASSERT_TRUE(BackUntil(GameState::MENU));
    ASSERT_TRUE(Press("ShopButton"));
    ASSERT_EQ(GameStatus::currentState, GameState::SHOP);
    ASSERT_TRUE(BackUntil(GameState::MENU));
#if PELLORA_DEV_TOOLS
    // Over the settings, the developer's screen takes back itself.
    ASSERT_TRUE(Press("SetButton"));
    Frames(40);
    // Waits for a panel and not for a change of state, which is why Press does not fit here.
    for (int i = 0; i < 60 && !Shown(parts.panels->transform(), "SetPanel"); ++i) {
        if (GameObject* o = Shown(parts.panels->transform(), "DeveloperButton"))
            platform::UiTesting::Click(*o->GetComponent<platform::Button>());
        Frames(1);
    }
    ASSERT_NE(Shown(parts.panels->transform(), "SetPanel"), nullptr);
    ASSERT_TRUE(BackUntil(GameState::MENU));
#endif

    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(RunUntil(GameState::PLAYING, 120));
    Frames(10);
    // At most two presses: a run has to pause almost at once.
    ASSERT_TRUE(BackUntil(GameState::PAUSE, 12));
    Frames(10);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // Taken while time stands still, so any gain in x after resuming comes from the resumed run.
    const float x = parts.player->transform().position().x;
    ASSERT_TRUE(BackUntil(GameState::PLAYING));
    Frames(3);
    EXPECT_GT(parts.player->transform().position().x, x) << "the run goes on";
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

TEST_F(BackKeyTest, LosingTheFocusPausesOnlyARun) {
    ASSERT_TRUE(RunUntil(GameState::HELP, 120));
    GameStatus::currentState = GameState::MENU;
    ASSERT_TRUE(RunUntil(GameState::MENU, 10));
    scene->SendApplicationFocus(false);
    Frames(10);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    scene->SendApplicationFocus(true);

    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(RunUntil(GameState::PLAYING, 120));
    Frames(10);
    scene->SendApplicationFocus(false);
    // No frame runs in between: the pause must happen within the focus call itself.
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
    scene->SendApplicationFocus(true);
    Frames(30);
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE)
        << "the pause screen waits for the player";
}

}  // namespace
