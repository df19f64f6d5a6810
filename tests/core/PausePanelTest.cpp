// The pause screen: time and sound stand still while it is up, its exit
// animation runs at time scale 0 and ends in ResumeGame, and the run goes on
// with the HUD shown again.
#include <gmock/gmock.h>

#include <memory>

#include "core/FlowFixture.h"
#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "core/PausePanel.h"
#include "core/UIControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

using flow_testing::FlowTest;
using flow_testing::RecordingSide;
using platform::AnimatorCondition;

namespace {

// Resting, then a 0.3 s exit whose end resumes the game.
platform::ControllerPtr PauseAnimations() {
    // The event carries a method's name. When the clip reaches 0.3 s, ResumeGame runs on the panel
    // that holds the animator, which is how the end of the animation ends the pause.
    auto leave = std::make_shared<platform::AnimationClip>("leave");
    leave->AddEvent(0.3f, "ResumeGame");
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger("Exit");
    c->AddState("Rest", nullptr, true);
    c->AddState("Leave", leave);
    // The trigger is the sole way out of Rest, so the clip cannot start until the panel's back
    // button fires it.
    c->AddTransition("Rest", "Leave", {AnimatorCondition::Trigger("Exit")});
    return c;
}

// Builds a switcher with a HUD and a hidden pause panel, but no state machine. Tests that need the
// watch call MakeStatus themselves; the others drive the panel directly.
class PausePanelTest : public FlowTest {
  protected:
    void SetUp() override {
        // The base must come first, because the scene used on the next line is set up there.
        FlowTest::SetUp();
        ui = scene->CreateObject("UI")->AddComponent<UIControl>();
        platform::GameObject* hud = scene->CreateObject("hud");
        hud->AddComponent<GamePanel>();
        ui->gamePanel = hud;
        platform::GameObject* panel = scene->CreateObject("pause");
        // The panel is hidden before its components are added, so that stopping time and sound
        // waits until a test shows it.
        panel->SetActive(false);
        animator = panel->AddComponent<platform::Animator>(PauseAnimations());
        pause = panel->AddComponent<PausePanel>();
        // Both labels must be in place before the panel is first shown, since showing it writes
        // the score and the gold into them.
        pause->score = scene->CreateObject("score")->AddComponent<platform::Text>();
        pause->gold = scene->CreateObject("gold")->AddComponent<platform::Text>();
        ui->pausePanel = panel;
    }
    UIControl* ui = nullptr;
    platform::Animator* animator = nullptr;
    PausePanel* pause = nullptr;
};

TEST_F(PausePanelTest, ShowingHoldsTimeAndSoundAndResumeGivesBackTheSavedScale) {
    // A scale other than the usual 1 tells a restored value apart from one that is simply set back
    // to normal.
    platform::Time::setTimeScale(0.5f);
    GameStatus::score = 12;
    GameStatus::gold = 345;
    GameStatus::currentState = GameState::PAUSE;
    pause->gameObject().SetActive(true);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_TRUE(platform::AudioListener::pause());
    EXPECT_EQ(pause->score->text, "12");
    EXPECT_EQ(pause->gold->text, "345");

    // Called directly, without the exit animation, to check the restoring on its own.
    pause->ResumeGame();
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(PausePanelTest, ThePausedRunResumesThroughTheExitAnimationInUnscaledTime) {
    // Showing the panel sets the time scale to 0, so an animation in game time would stand still.
    // Unscaled time lets the exit run during the pause.
    animator->updateMode = platform::AnimatorUpdateMode::UnscaledTime;
    MakeStatus();
    ToNextWatch();
    GameStatus::currentState = GameState::PLAYING;
    ToNextWatch();
    ASSERT_TRUE(ui->gamePanel->activeSelf());
    GamePanel::GetInstance()->OnPauseClick();
    ToNextWatch();
    ASSERT_TRUE(pause->gameObject().activeSelf());
    ASSERT_FALSE(ui->gamePanel->activeSelf());
    // Taken once the pause is in force, so any play time counted from here on shows up as a
    // difference.
    const float playTime = GameStatus::GAME_TIME;
    calls.clear();

    RecordingSide::sent.clear();
    pause->gameObject().SendMessage("OnBackClick");
    EXPECT_THAT(RecordingSide::sent, testing::ElementsAre("Msg按键调用OnBackClick"));
    EXPECT_EQ(audio->PlayCount("tap"), 1) << "only the pause button tapped";
    // At 60 frames a second ten frames are about 0.17 s, short of the event at 0.3 s, so the pause
    // must still hold. Ten more make about 0.33 s and pass it.
    Frames(10);
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
    EXPECT_EQ(GameStatus::GAME_TIME, playTime) << "no play time while paused";
    Frames(10);  // a third of a second of real time
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_EQ(platform::Time::timeScale(), 1);

    // ResumeGame changes the state and the time scale at once, while the panels, the camera and
    // the player follow at the watch, as in any other transition.
    ToNextWatch();
    EXPECT_TRUE(ui->gamePanel->activeSelf());
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_THAT(calls, testing::ElementsAre("camera.StartMove", "player.PlayRun"));
}

// The animator keeps its default mode here. With the time scale at 0 the clip gains no time, so
// its event is not reached even after 60 frames. This pins down why the pause animator must use
// unscaled time.
TEST_F(PausePanelTest, AnExitAnimatedInGameTimeWouldNeverEndThePause) {
    MakeStatus();
    GameStatus::currentState = GameState::PAUSE;
    // The watch has to show the panel first, because that is what stops time.
    ToNextWatch();
    pause->OnBackClick();
    Frames(60);
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
}

}  // namespace
