// A game controller over the real Game scene, by scripted pad events: focus
// moves over each screen's buttons and A presses them, the face buttons jump
// in a run, Start pauses and resumes, B is the back key off the run.
#include <gtest/gtest.h>

#include <string>

#include "core/GameStatus.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/PadNavigator.h"
#include "player/JumpControl.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

namespace {

using platform::Gamepad;
using platform::PadButton;

class PadNavigationTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Screen::SetSize(540, 960);
        platform::Audio::UseNullBackend();
        scene::BuildGameScene(*scene);
        nav = scene->Find("EventSystem")->GetComponent<platform::PadNavigator>();
        ASSERT_NE(nav, nullptr);
    }
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
        Frames(60);  // the panel comes in and takes presses
    }
    // One pad button pressed in the next frame and let go in the one after.
    void Pad(PadButton b) {
        platform::InputScript s;
        s.Pad(platform::Time::frameCount() + 1, b);
        platform::Input::Play(s);
        Frames(3);
    }
    std::string Focused() const {
        return nav->focused() ? nav->focused()->gameObject().name() : std::string("none");
    }
    // Moves the focus until it rests on that button, at most n steps one way.
    bool FocusOn(const std::string& name, PadButton way, int n = 8) {
        for (int i = 0; i < n && Focused() != name; ++i) Pad(way);
        return Focused() == name;
    }
    platform::PadNavigator* nav = nullptr;
};

TEST_F(PadNavigationTest, FocusWalksTheMenuAndTheShopAndAPressesIt) {
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    EXPECT_EQ(Focused(), "none") << "no ring before the pad is used";
    Pad(PadButton::DPadDown);
    // The menu's buttons in reading order: the big start button, then the row below.
    const auto all = nav->Focusable();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[0]->gameObject().name(), "StartButton");
    EXPECT_EQ(all[1]->gameObject().name(), "ShopButton");
    // Down from the start button: the nearest one straight below it.
    EXPECT_EQ(Focused(), "RankButton");
    Pad(PadButton::DPadRight);
    EXPECT_EQ(Focused(), "HelpButton");
    Pad(PadButton::DPadLeft);
    EXPECT_EQ(Focused(), "RankButton");
    Pad(PadButton::DPadUp);
    EXPECT_EQ(Focused(), "StartButton");
    // The stick steers like the D-pad.
    platform::InputScript stick;
    const int f = platform::Time::frameCount();
    stick.PadStick(f + 1, 0, -0.9f).PadStick(f + 2, 0, 0);
    platform::Input::Play(stick);
    Frames(3);
    EXPECT_EQ(Focused(), "RankButton");
    Pad(PadButton::DPadLeft);
    EXPECT_EQ(Focused(), "ShopButton");

    Pad(PadButton::A);
    Until(GameState::SHOP);
    // Only the shop's buttons now: the menu's are hidden.
    for (platform::Selectable* s : nav->Focusable())
        EXPECT_NE(s->gameObject().name(), "StartButton");
    ASSERT_TRUE(FocusOn("BackButton", PadButton::DPadUp) ||
                FocusOn("BackButton", PadButton::DPadLeft))
        << Focused();
    Pad(PadButton::A);
    Until(GameState::MENU);

    // A tap hides the ring again.
    platform::InputScript tap;
    tap.Tap(platform::Time::frameCount() + 1, 5, 5);
    platform::Input::Play(tap);
    Frames(3);
    EXPECT_EQ(Focused(), "none");
}

TEST_F(PadNavigationTest, FaceButtonsJumpStartPausesAndResumesGameOverButtonsTakeA) {
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    Until(GameState::PLAYING);

    for (PadButton b : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y}) {
        platform::InputScript s;
        const int f = platform::Time::frameCount();
        s.PadDown(f + 1, b).PadUp(f + 4, b);
        platform::Input::Play(s);
        Frames(2);
        EXPECT_TRUE(JumpControl::POINT_PRESS) << int(b) << ": held is the jump's press";
        EXPECT_FALSE(platform::Input::GetKey(platform::KeyCode::Escape)) << "B is no back in a run";
        Frames(4);
        EXPECT_FALSE(JumpControl::POINT_PRESS) << int(b);
    }
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING) << "no face button presses a button";
    EXPECT_EQ(Focused(), "none");

    Pad(PadButton::Start);
    Until(GameState::PAUSE);
    Pad(PadButton::Start);
    for (int i = 0; i < 200 && GameStatus::currentState != GameState::PLAYING; ++i) Frames(1);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING) << "Start resumes";

    // Off the run B is the back key, the Escape the back handling reads.
    GameStatus::GameOver();
    Until(GameState::OVER);
    platform::InputScript back;
    back.PadDown(platform::Time::frameCount() + 1, PadButton::B);
    platform::Input::Play(back);
    Frames(1);
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::KeyCode::Escape));
    back = {};
    back.PadUp(platform::Time::frameCount() + 1, PadButton::B);
    platform::Input::Play(back);
    Frames(2);

    std::string names;
    for (platform::Selectable* s : nav->Focusable()) names += s->gameObject().name() + " ";
    // Down the column of wide buttons to the bottom row, then along it.
    FocusOn("RestartButton", PadButton::DPadDown);
    ASSERT_TRUE(FocusOn("RestartButton", PadButton::DPadRight, 2)) << Focused() << " of " << names;
    Pad(PadButton::A);
    Until(GameState::MENU);
}

}  // namespace
