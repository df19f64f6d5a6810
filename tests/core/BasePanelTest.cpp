// The animated panel protocol with a real animator: the entry animation makes
// the panel take presses, exactly one press is taken, and the state changes
// only when the exit animation has ended.
#include <gmock/gmock.h>

#include <memory>
#include <string_view>

#include "core/BasePanel.h"
#include "core/FlowFixture.h"
#include "core/GameStatus.h"
#include "core/UIControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

using flow_testing::FlowTest;
using platform::AnimationClip;
using platform::AnimatorCondition;
using platform::AnimatorController;

namespace {

// A menu-like panel whose one button starts a run.
class TestPanel : public platform::Behaviour<TestPanel, BasePanel> {
  public:
    // accepted counts the presses that AcceptPress let through, not the clicks sent, so a refused
    // click leaves it unchanged.
    int entered = 0, exited = 0, accepted = 0;
    void OnEnter() override { ++entered; }
    void OnExit() override { ++exited; }
    void OnStartClick() {
        if (AcceptPress(GameState::PLAYING)) ++accepted;
    }
    static constexpr auto kBindings = platform::BindingTable<TestPanel>({
        platform::Op<&TestPanel::OnStartClick>("OnStartClick"),
    });
};

// Half a second in, a resting loop, half a second out, as the scene's panels do.
platform::ControllerPtr PanelAnimations() {
    auto enter = std::make_shared<AnimationClip>("enter");
    // Until this event arrives the panel refuses presses, so the entry animation's half second is
    // also the time the button stays dead.
    enter->AddEvent(0.5f, "UIReady");
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->SetLength(1.0f);
    auto leave = std::make_shared<AnimationClip>("leave");
    leave->AddEvent(0.5f, "Exit");
    // Both events sit at the end of the clip, so the exit step and the state change fall in the
    // same frame.
    leave->AddEvent(0.5f, "ChangeGameState");
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Exit");
    c->AddState("Enter", enter, false, "Idle");
    c->AddState("Idle", idle, true);
    c->AddState("Leave", leave);
    // Idle loops until the Exit trigger is set. The trigger shares its name with the clip event
    // above, but it starts the exit animation, while the event marks its end.
    c->AddTransition("Idle", "Leave", {AnimatorCondition::Trigger("Exit")});
    return c;
}

class BasePanelTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        object = scene->CreateObject("menu");
        // The object is inactive before the components are added, so the entry step waits until a
        // test shows the panel and entered starts from 0.
        object->SetActive(false);
        animator = object->AddComponent<platform::Animator>(PanelAnimations());
        panel = object->AddComponent<TestPanel>();
    }
    platform::GameObject* object = nullptr;
    platform::Animator* animator = nullptr;
    TestPanel* panel = nullptr;
};

TEST_F(BasePanelTest, OnePressDuringTheRestAndTheStateChangesAtTheEndOfTheExit) {
    GameStatus::currentState = GameState::MENU;
    object->SetActive(true);
    EXPECT_EQ(panel->entered, 1) << "showing runs the entry step at once";
    EXPECT_EQ(panel->animator.get(), animator);

    object->SendMessage("OnStartClick");  // during the entry animation
    // 20 frames are 0.33 s, still inside the entry animation; the 12 that follow make 0.53 s, just
    // past its UIReady event.
    Frames(20);
    object->SendMessage("OnStartClick");
    EXPECT_EQ(panel->accepted, 0);
    EXPECT_FALSE(panel->canClick);

    Frames(12);  // past half a second
    ASSERT_TRUE(panel->canClick);
    object->SendMessage("OnStartClick");
    // This press comes in the same frame as the accepted one, so the panel has to close at the
    // moment of acceptance and not when the exit animation begins.
    object->SendMessage("OnStartClick");
    EXPECT_EQ(panel->accepted, 1);
    EXPECT_EQ(panel->nextState, GameState::PLAYING);

    Frames(20);
    object->SendMessage("OnStartClick");  // during the exit animation
    EXPECT_EQ(panel->accepted, 1);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_EQ(panel->exited, 0);

    // Together with the 20 frames before, this makes 35 frames or 0.58 s since the press, enough
    // for the events at 0.5 s.
    Frames(15);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
    EXPECT_EQ(panel->exited, 1);
    EXPECT_EQ(panel->accepted, 1);
}

TEST_F(BasePanelTest, APanelShownAgainWaitsForItsEntryAnimationOnceMore) {
    object->SetActive(true);
    Frames(32);
    object->SendMessage("OnStartClick");
    // 40 frames are 0.67 s, so the exit animation has ended and its events have fired before the
    // panel is hidden.
    Frames(40);
    object->SetActive(false);

    object->SetActive(true);
    EXPECT_EQ(panel->entered, 2);
    EXPECT_FALSE(panel->canClick) << "the last handler left it closed";
    object->SendMessage("OnStartClick");
    // The count still stands at 1 from the first showing: reactivation restarts the wait and does
    // not reopen the button.
    EXPECT_EQ(panel->accepted, 1);
    Frames(32);
    object->SendMessage("OnStartClick");
    EXPECT_EQ(panel->accepted, 2);
}

TEST_F(BasePanelTest, TheSwitcherHidesThePanelAtTheWatchAfterItsHandOver) {
    auto* ui = scene->CreateObject("UI")->AddComponent<UIControl>();
    ui->mainMenuPanel = object;
    ui->gamePanel = scene->CreateObject("hud");
    MakeStatus();
    // The first watch passes before the state is set to MENU, so the next one sees a change and
    // shows the panel.
    ToNextWatch();
    GameStatus::currentState = GameState::MENU;
    ToNextWatch();
    ASSERT_TRUE(object->activeSelf());
    Frames(32);
    object->SendMessage("OnStartClick");
    // 31 frames are 0.52 s, so the exit events have already set PLAYING. The panel itself is
    // hidden only at the next frame divisible by 5, when the change is noticed.
    Frames(31);
    ToNextWatch();
    EXPECT_EQ(GameStatus::oldState, GameState::PLAYING);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(ui->gamePanel->activeSelf());
    EXPECT_THAT(calls, testing::IsSupersetOf({"camera.StartMove", "player.PlayRun"}));
}

}  // namespace
