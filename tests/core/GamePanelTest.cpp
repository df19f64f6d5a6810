// The in-game HUD: what its activation refreshes and forgets, the numbers and
// their animations looked at every fifth frame, the new-record flag, play
// time, the touch for the jump, the pause button and the frame-rate check.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/FlowFixture.h"
#include "core/GamePanel.h"
#include "core/GameStatus.h"
#include "diagnostics/DisplayControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

using flow_testing::FlowTest;
using testing::ElementsAre;

namespace {

// Sets up a hidden HUD with its labels and an animator whose triggers the tests can read. Each
// test activates the object itself, so it can first prepare the static GameStatus values that
// activation reads or clears.
class GamePanelTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        object = scene->CreateObject("hud");
        object->SetActive(false);
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddTrigger("Score");
        c->AddTrigger("Gold");
        // The only state has no transitions, so nothing consumes a trigger: once set, it stays
        // readable until Watch resets it.
        c->AddState("Rest", nullptr, true);
        animator = object->AddComponent<platform::Animator>(c);
        hud = object->AddComponent<GamePanel>();
        hud->score = scene->CreateObject("score")->AddComponent<platform::Text>();
        hud->gold = scene->CreateObject("gold")->AddComponent<platform::Text>();
        hud->captureScore = scene->CreateObject("capture")->AddComponent<platform::TextMesh>();
    }

    // The frames (from the next one on) in which each trigger was set.
    struct Triggers {
        std::vector<int> score, gold;
    };
    // Runs the frames one at a time and notes the number of each frame that leaves a trigger set.
    // The callback runs before the frame with that frame's number, so a change made for frame 7 is
    // in place when frame 7 is stepped.
    Triggers Watch(int frames, const std::function<void(int)>& before = {}) {
        Triggers t;
        for (int i = 0; i < frames; ++i) {
            const int frame = platform::Time::frameCount() + 1;
            if (before) before(frame);
            Frames(1);
            if (animator->GetTrigger("Score")) t.score.push_back(frame);
            if (animator->GetTrigger("Gold")) t.gold.push_back(frame);
            // Both triggers are cleared after each frame; otherwise one animation would be counted
            // again in every later frame.
            animator->ResetTrigger("Score");
            animator->ResetTrigger("Gold");
        }
        return t;
    }

    platform::GameObject* object = nullptr;
    platform::Animator* animator = nullptr;
    GamePanel* hud = nullptr;
};

TEST_F(GamePanelTest, ActivationShowsTheNumbersAndForgetsTouchAndRecord) {
    GameStatus::score = 3;
    GameStatus::gold = 40;
    GameStatus::isNewRecord = true;
    pointPress = true;
    // 1 differs from the score of 3, which shows that activation writes the label but leaves this
    // old value alone. For gold it does take over the new value, so only the score still counts as
    // changed at the next check.
    hud->oldSocre = 1;
    object->SetActive(true);
    EXPECT_EQ(GamePanel::GetInstance(), hud);
    EXPECT_EQ(hud->mAnimator.get(), animator);
    EXPECT_EQ(hud->score->text, "3");
    EXPECT_EQ(hud->gold->text, "40");
    EXPECT_EQ(hud->captureScore->text, "3");
    EXPECT_EQ(hud->oldGold, 40);
    EXPECT_EQ(hud->oldSocre, 1) << "the score still animates at the next check";
    EXPECT_FALSE(pointPress);
    EXPECT_FALSE(GameStatus::isNewRecord);
}

TEST_F(GamePanelTest, NumbersChangeEveryFifthFrameWithOneAnimationPerChange) {
    object->SetActive(true);
    // The score reaches 2 by frame 2 and the check at frame 5 sets one trigger for both points.
    // Gold becomes 2 at frame 7 and the score 3 at frame 8, so the check at frame 10 sets both
    // triggers. At frame 15 nothing has changed and none is set.
    const Triggers t = Watch(15, [](int frame) {
        if (frame == 1 || frame == 2) GameStatus::score += 1;  // two jumps before one check
        if (frame == 7) GameStatus::gold += 2;
        if (frame == 8) GameStatus::score += 1;
    });
    EXPECT_THAT(t.score, ElementsAre(5, 10));
    EXPECT_THAT(t.gold, ElementsAre(10));
    EXPECT_EQ(hud->score->text, "3");
    EXPECT_EQ(hud->captureScore->text, "3");
    EXPECT_EQ(hud->gold->text, "2");
}

TEST_F(GamePanelTest, TheLabelWaitsForTheCheck) {
    object->SetActive(true);
    // Frame 5 is a check, so the score set after it has to wait through frames 6 to 9 and appears
    // at frame 10.
    Frames(5);
    GameStatus::score = 4;
    Frames(4);
    EXPECT_EQ(hud->score->text, "0");
    Frames(1);
    EXPECT_EQ(hud->score->text, "4");
}

TEST_F(GamePanelTest, OnlyBeatingTheBestScoreIsARecordAndResumingClearsIt) {
    MyConfiguration::SaveScore(5);
    object->SetActive(true);
    GameStatus::score = 5;
    // Calling the check directly avoids stepping to a frame divisible by 5.
    hud->CheckNum();
    EXPECT_FALSE(GameStatus::isNewRecord) << "equal to the best is no record";
    GameStatus::score = 6;
    hud->CheckNum();
    EXPECT_TRUE(GameStatus::isNewRecord);

    // A pause and back: the HUD is shown again.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(GameStatus::isNewRecord);
    // The score is still 6 and above the best of 5, but it has not changed since the last check.
    // Only a changed score is compared with the best here, so the flag stays down until the score
    // reaches 7.
    hud->CheckNum();
    EXPECT_FALSE(GameStatus::isNewRecord) << "no jump since the resume";
    GameStatus::score = 7;
    hud->CheckNum();
    EXPECT_TRUE(GameStatus::isNewRecord);
    EXPECT_EQ(MyConfiguration::GetBestScore(), 5) << "the game-over panel stores the best";
}

TEST_F(GamePanelTest, AHeldTouchIsForgottenOnResumeAndReadAgainNextFrame) {
    object->SetActive(true);
    platform::Input::PointerDown(100, 100);
    Frames(2);
    EXPECT_TRUE(pointPress);
    object->SetActive(false);
    object->SetActive(true);
    // The pointer is still down at this point. Activation drops the held jump, and the next frame
    // reads the input again and sets it.
    EXPECT_FALSE(pointPress);
    Frames(1);
    EXPECT_TRUE(pointPress);
    platform::Input::PointerUp(100, 100);
    Frames(2);
    EXPECT_FALSE(pointPress);
}

TEST_F(GamePanelTest, APressOnThePauseButtonIsNoJumpAndOneBesideItIs) {
    platform::Screen::SetSize(1080, 1920);
    platform::GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::RectTransform* rt = platform::RectTransform::Create("Pause", &canvas->transform());
    // The button is 170 square and centred on (120, 1790), so it spans x 35 to 205 and y 1705 to
    // 1875. The other point used below, (600, 900), lies well outside.
    rt->SetAnchored({0, 0}, {120, 1790}, {170, 170});
    rt->pivot = {0.5f, 0.5f};
    auto* button = rt->gameObject().AddComponent<platform::Button>();
    button->targetGraphic = rt->gameObject().AddComponent<platform::Image>();
    button->onClick.AddListener([this] { hud->OnPauseClick(); });
    // Without the input module, pointer events would not reach the button and no case could pause
    // the game.
    scene->CreateObject("EventSystem")->AddComponent<platform::StandaloneInputModule>();
    GameStatus::currentState = GameState::PLAYING;
    object->SetActive(true);

    struct Case {
        const char* name;
        platform::Vec2 down, up;
        bool jump;
        GameState after;
    };
    // The place where the touch goes down decides about the jump: a press that starts on the
    // button never jumps, even after sliding off, and one that starts beside it does, even if it
    // ends on the button. A pause needs both ends on the button.
    const Case cases[] = {
        {"tap on the button", {120, 1790}, {120, 1790}, false, GameState::PAUSE},
        {"slid off the button", {120, 1790}, {600, 900}, false, GameState::PLAYING},
        {"tap beside it", {600, 900}, {600, 900}, true, GameState::PLAYING},
        {"slid onto the button", {600, 900}, {120, 1790}, true, GameState::PLAYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the game in PAUSE, and a pause request works only from PLAYING, so
        // the state is set again for each case.
        GameStatus::currentState = GameState::PLAYING;
        bool jumped = false;
        platform::Input::PointerDown(c.down.x, c.down.y);
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            // The result is latched over all frames of the touch, because pointPress may be down
            // again by the time it is compared.
            jumped = jumped || pointPress;
        }
        platform::Input::PointerMove(c.up.x, c.up.y);
        Frames(1);
        jumped = jumped || pointPress;
        platform::Input::PointerUp(c.up.x, c.up.y);
        Frames(1);
        EXPECT_EQ(jumped, c.jump);
        EXPECT_EQ(GameStatus::currentState, c.after);
        Frames(1);
        EXPECT_FALSE(pointPress) << "released";
    }
}

TEST_F(GamePanelTest, ARunEndingBetweenTwoChecksStillShowsItsLastPointAndKeepsItsRecord) {
    MyConfiguration::SaveScore(5);
    object->SetActive(true);
    struct Case {
        const char* name;
        bool pauseBeforeTheEnd;
        int lastScore;
    };
    // A record just before death, and one made before a pause that the resume forgot.
    const Case cases[] = {{"last point", false, 6}, {"resumed", true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatus::currentState = GameState::PLAYING;
        // In the first case the check sees 5, which only equals the best, and the sixth point
        // comes after it. In the second the check has already seen 6, and the resume then clears
        // the flag without any further change of score.
        GameStatus::score = c.pauseBeforeTheEnd ? c.lastScore : 5;
        ToNextWatch();  // the HUD's check of this frame has seen the score
        ASSERT_EQ(hud->score->text, std::to_string(GameStatus::score));
        if (c.pauseBeforeTheEnd) {
            object->SetActive(false);
            object->SetActive(true);
            ASSERT_FALSE(GameStatus::isNewRecord);
        }
        GameStatus::score = c.lastScore;
        // ToNextWatch stopped on a frame divisible by 5, so one more frame runs no check. The
        // label and the flag expected below therefore have to come from GameOver itself.
        Frames(1);
        GameStatus::GameOver();
        EXPECT_TRUE(GameStatus::isNewRecord);
        EXPECT_EQ(hud->score->text, "6");
        EXPECT_EQ(hud->captureScore->text, "6");
        GameStatus::isNewRecord = false;
    }
}

TEST_F(GamePanelTest, OnADesktopSpaceAndTheUpArrowHoldTheJumpToo) {
    object->SetActive(true);
    for (platform::KeyCode key : {platform::KeyCode::Space, platform::KeyCode::UpArrow}) {
        platform::Input::KeyDown(key);
        // Two frames give the HUD time to read the key in its own update, after the press and
        // again after the release.
        Frames(2);
        EXPECT_TRUE(pointPress);
        platform::Input::KeyUp(key);
        Frames(2);
        EXPECT_FALSE(pointPress);
    }
}

TEST_F(GamePanelTest, PlayTimeCountsOnlyWhileTheHudIsShownAndTimeRuns) {
    GameStatus::GAME_TIME = 0;
    object->SetActive(true);
    // 60 frames of 1/60 s add one second. The next 60 run at time scale 0 with the HUD shown, and
    // the last 60 at normal speed with it hidden; neither may add to the total.
    Frames(60);
    EXPECT_NEAR(GameStatus::GAME_TIME, 1.0f, 1e-3);
    platform::Time::setTimeScale(0);
    Frames(60);
    EXPECT_NEAR(GameStatus::GAME_TIME, 1.0f, 1e-3);
    platform::Time::setTimeScale(1);
    object->SetActive(false);
    Frames(60);
    EXPECT_NEAR(GameStatus::GAME_TIME, 1.0f, 1e-3);
}

TEST_F(GamePanelTest, PauseRequestsWorkOnlyDuringARun) {
    object->SetActive(true);
    // Both ways to pause are tried in each state, the direct call and the button's message. PAUSE
    // is among them, so a second request must not resume the game either.
    for (GameState s : {GameState::MENU, GameState::OVER, GameState::PAUSE, GameState::SHOP}) {
        SCOPED_TRACE(int(s));
        GameStatus::currentState = s;
        hud->ManualPauseGame();
        EXPECT_EQ(GameStatus::currentState, s);
        object->SendMessage("OnPauseClick");
        EXPECT_EQ(GameStatus::currentState, s);
    }
    GameStatus::currentState = GameState::PLAYING;
    hud->ManualPauseGame();
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);

    GameStatus::currentState = GameState::PLAYING;
    flow_testing::RecordingSide::sent.clear();
    // The taps are compared as a difference, so any sound from the refused clicks above does not
    // matter. The list of sent messages is emptied for the same reason.
    const int taps = audio->PlayCount("tap");
    object->SendMessage("OnPauseClick");
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
    EXPECT_EQ(audio->PlayCount("tap"), taps + 1);
    EXPECT_THAT(flow_testing::RecordingSide::sent, ElementsAre("Msg按键调用OnPauseClick"));
}

TEST_F(GamePanelTest, FourSlowHalfSecondsInARowLowerTheDisplayQuality) {
    auto* display = scene->CreateObject("Display")->AddComponent<DisplayControl>();
    // The background is what the low level switches off, so the display needs one for the check at
    // the end.
    display->BGIMG = scene->CreateObject("Background");
    object->SetActive(true);
    Frames(1);  // the check's clock starts here
    // Frames of 1/30 s are slow, of 1/60 s fast; each run covers whole intervals.
    auto run = [&](float step, float seconds) {
        // Rounding keeps a quotient just below a whole number from losing a frame: 0.55 s at 1/60
        // s is 33 frames. The extra 0.05 s in each run carries it past the last half-second
        // boundary.
        for (int i = 0; i < int(std::lround(seconds / step)); ++i) {
            scene->Step(step);
            hud->CaculateFPS();
        }
    };
    // The slow count goes to 3, the fast interval returns it to 0, and the next slow run brings it
    // to 3 again, so the level is still HIGH. Without the reset, the fourth slow interval would
    // have fallen within that second run. One more slow interval then makes four in a row and
    // lowers the level.
    run(1.0f / 30, 1.55f);  // three slow intervals
    run(1.0f / 60, 0.55f);  // a fast one in between starts the count again
    run(1.0f / 30, 1.55f);
    EXPECT_EQ(display->GetCurrentLevel(), DisplayLevel::HIGH);
    run(1.0f / 30, 0.55f);
    EXPECT_EQ(display->GetCurrentLevel(), DisplayLevel::LOW);
    EXPECT_FALSE(display->BGIMG->activeSelf());
    EXPECT_LT(hud->fps, DisplayControl::LOW_FPS);
}

}  // namespace
