// The run's state machine: creation, the watch every fifth frame and what each
// transition drives, the end of a run, the reset for a new one, the back key,
// the app being paused, and the reduced render resolution on resume.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "bridge/SDKUtils.h"
#include "core/FlowFixture.h"
#include "core/GameStatus.h"
#include "core/UIControl.h"
#include "diagnostics/NxDebug.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"

using flow_testing::FlowTest;
using flow_testing::RecordingSide;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The loops below walk these in the listed order with one status object, so a pass begins in
// whatever state the pass before it left behind.
const std::vector<GameState> kAllStates = {
    GameState::PLAYING, GameState::OVER,          GameState::PAUSE,   GameState::MENU,
    GameState::SHOP,    GameState::ENTER,         GameState::LOTTERY, GameState::SET,
    GameState::GIFT,    GameState::GET_CHARACTOR, GameState::HELP,    GameState::LOAD};

using GameStatusTest = FlowTest;

// The values set before MakeStatus are deliberately stale: sound paused, a frame rate of 30 and 12
// seconds of play time. Creation has to replace them itself, and a value that merely happened to
// be right at the start would prove nothing.
TEST_F(GameStatusTest, CreationReadsProgressAndTheFirstWatchShowsTheLoadPanel) {
    MyConfiguration::SaveGold(77);
    MyConfiguration::isRead = false;  // as a fresh process finds it
    platform::AudioListener::setPause(true);
    platform::Time::setTargetFrameRate(30);
    GameStatus::GAME_TIME = 12;

    auto* ui = scene->CreateObject("UI")->AddComponent<UIControl>();
    ui->loadPanel = scene->CreateObject("LoadPanel");
    // Hidden by hand, so that finding it shown later can only come from the watch.
    ui->loadPanel->SetActive(false);
    ui->mainMenuPanel = scene->CreateObject("Menu");
    MakeStatus();

    EXPECT_EQ(GameStatus::currentState, GameState::LOAD);
    // The old state starts out different from the current one. The watch acts on a difference
    // between the two, so this is what makes the first watch treat loading as a transition and
    // show its panel.
    EXPECT_EQ(GameStatus::oldState, GameState::SHOP);
    EXPECT_FALSE(NxDebug::Enable);
    EXPECT_FALSE(platform::AudioListener::pause());
    EXPECT_EQ(platform::Time::targetFrameRate(), -1);

    // Four frames stop just short of the first watch, and the single frame after them is the
    // fifth. The gold and the play time are already settled by then, so they do not depend on the
    // watch.
    Frames(4);
    EXPECT_EQ(GameStatus::gold, 77);
    EXPECT_EQ(GameStatus::GAME_TIME, 0);
    EXPECT_EQ(GameStatus::oldState, GameState::SHOP) << "the watch runs on every fifth frame only";
    EXPECT_FALSE(ui->loadPanel->activeSelf());

    Frames(1);
    EXPECT_EQ(GameStatus::oldState, GameState::LOAD);
    EXPECT_TRUE(ui->loadPanel->activeSelf());
    EXPECT_FALSE(ui->mainMenuPanel->activeSelf());
}

TEST_F(GameStatusTest, CreationMakesTheProgressFileWhenMissing) {
    // Without this check a file left by an earlier test would let the final expectation pass with
    // nothing created.
    ASSERT_FALSE(platform::Files::Exists(platform::Files::PersistentDataPath() + "/savedata"));
    MakeStatus();
    EXPECT_TRUE(platform::Files::Exists(platform::Files::PersistentDataPath() + "/savedata"));
}

// One row of the transition table: the state requested, and the component calls expected from it,
// complete and in order. An empty list means that no recorded call may happen.
struct TransitionCase {
    GameState to;
    std::vector<std::string> calls;
};

// Requests are made by writing currentState and take effect at the watch, which then copies the
// request into oldState. LOAD has no row because the status is already in it when the loop starts.
TEST_F(GameStatusTest, EachTransitionDrivesItsComponentsAtTheNextWatch) {
    const std::vector<TransitionCase> cases = {
        {GameState::PLAYING, {"camera.StartMove", "player.PlayRun"}},
        {GameState::OVER, {"camera.StopMove", "player.PlayNone"}},
        {GameState::SHOP, {"player.PlayNone"}},
        {GameState::MENU, {"coins.initAll", "map.initMap", "player.initPlayer", "camera.initAll"}},
        {GameState::PAUSE, {}},
        {GameState::ENTER, {}},
        {GameState::LOTTERY, {}},
        {GameState::SET, {}},
        {GameState::GIFT, {}},
        {GameState::GET_CHARACTOR, {}},
        {GameState::HELP, {}},
    };
    MakeStatus();
    ToNextWatch();  // the loading state
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(int(c.to));
        // Both records pile up over the whole test, so they are emptied before each request to
        // leave just this row's effects.
        calls.clear();
        RecordingSide::sent.clear();
        // The touch and the score are set again in each row, because OVER clears the first and
        // MENU the second. Without that, the rows after them would compare against values already
        // reset.
        pointPress = true;
        GameStatus::score = 9;
        GameStatus::currentState = c.to;
        ToNextWatch();
        EXPECT_EQ(GameStatus::oldState, c.to);
        EXPECT_THAT(calls, ElementsAreArray(c.calls));
        EXPECT_EQ(Sent("NotifyGameOver"), c.to == GameState::OVER);
        EXPECT_EQ(pointPress, c.to != GameState::OVER)
            << "only the end of a run drops a held touch";
        EXPECT_EQ(GameStatus::score, c.to == GameState::MENU ? 0 : 9);
    }
}

// A request is a plain variable and not a queue, so a later write replaces an earlier one that no
// watch has seen yet.
TEST_F(GameStatusTest, OnlyTheLatestRequestBetweenTwoWatchesIsActedOn) {
    MakeStatus();
    ToNextWatch();
    calls.clear();
    Frames(1);
    GameStatus::currentState = GameState::MENU;
    Frames(1);
    GameStatus::currentState = GameState::HELP;
    // The frames since the last watch add up to 1 + 1 + 2 = 4, one short of the next, so neither
    // request has been acted on and the old state is still LOAD.
    Frames(2);
    EXPECT_EQ(GameStatus::oldState, GameState::LOAD);
    ToNextWatch();
    EXPECT_EQ(GameStatus::oldState, GameState::HELP);
    EXPECT_THAT(calls, IsEmpty()) << "the menu's reset never ran";
}

TEST_F(GameStatusTest, TheReservedStateWritesItsLineOnlyToAnEnabledDebugLog) {
    MakeStatus();
    ToNextWatch();
    // Creation has switched the debug log off, so this first entry into the state must leave no
    // line.
    GameStatus::currentState = GameState::ENTER;
    ToNextWatch();
    EXPECT_FALSE(log->HasInfo("[代码有毒]此处不应该执行到"));

    // The detour through HELP is needed because the watch acts on a change. Asking for ENTER while
    // already in it would be no transition, and the line would be missing even with the log
    // enabled.
    GameStatus::currentState = GameState::HELP;
    ToNextWatch();
    NxDebug::Enable = true;
    GameStatus::currentState = GameState::ENTER;
    ToNextWatch();
    EXPECT_TRUE(log->HasInfo("[代码有毒]此处不应该执行到"));
}

// GameOver does its work in two steps. The state, the sound, the run count and the release of the
// player change inside the call, while the camera, the player's animation and the notice wait for
// the OVER transition at the watch.
TEST_F(GameStatusTest, GameOverEndsARunOnceAndTheRestFollowsAtTheWatch) {
    MakeStatus();
    ToNextWatch();
    GameStatus::currentState = GameState::PLAYING;
    ToNextWatch();
    calls.clear();
    // Kept as a starting point, so the test checks an increase of one whatever count is already
    // stored.
    const int runsBefore = MyConfiguration::GetContinueTimes();
    GameStatus::score = 14;

    // Two causes of death in the same frame.
    GameStatus::GameOver();
    // The first call has moved the state from PLAYING to OVER, so this one is no longer inside a
    // run. That is why the sound, the release and the run count each happen once.
    GameStatus::GameOver();
    EXPECT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_THAT(calls, ElementsAre("player.ReleaseFreezen"));
    EXPECT_EQ(audio->PlayCount("dead"), 1);
    EXPECT_EQ(MyConfiguration::GetContinueTimes(), runsBefore + 1);
    EXPECT_FALSE(Sent("NotifyGameOver")) << "the Android notice waits for the watch";

    ToNextWatch();
    // The record was not cleared after GameOver, so the list holds the immediate call followed by
    // the two made by the watch.
    EXPECT_THAT(calls, ElementsAre("player.ReleaseFreezen", "camera.StopMove", "player.PlayNone"));
    EXPECT_TRUE(Sent("NotifyGameOver"));
    EXPECT_EQ(GameStatus::score, 14) << "the game-over panel still shows the run's score";

    // The score is dropped on entering the menu and not at the end of the run, which leaves the
    // game-over panel time to read it.
    GameStatus::currentState = GameState::MENU;
    ToNextWatch();
    EXPECT_EQ(GameStatus::score, 0);
}

// The states are written directly and no frame runs inside the loop, so a recorded call could come
// from GameOver alone. The record is not cleared after start-up either, which also shows that
// loading drives none of the components.
TEST_F(GameStatusTest, GameOverOutsideARunChangesNothing) {
    MakeStatus();
    ToNextWatch();
    const int runsBefore = MyConfiguration::GetContinueTimes();
    for (GameState s : kAllStates) {
        // PLAYING is the one state in which GameOver acts, and the test above covers it.
        if (s == GameState::PLAYING) continue;
        SCOPED_TRACE(int(s));
        GameStatus::currentState = s;
        GameStatus::GameOver();
        EXPECT_EQ(GameStatus::currentState, s);
    }
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(audio->PlayCount("dead"), 0);
    EXPECT_EQ(MyConfiguration::GetContinueTimes(), runsBefore);
}

// These are the same four calls, in the same order, that the MENU transition makes. InitAll is
// called here with no frame run, so nothing but the reset itself can have changed the values.
TEST_F(GameStatusTest, InitAllResetsTheRunInOrderAndKeepsTheRunsValues) {
    MakeStatus();
    GameStatus::score = 30;
    GameStatus::gold = 1200;
    GameStatus::GAME_TIME = 301;
    GameStatus::isNewRecord = true;
    GameStatus::InitAll();
    EXPECT_THAT(calls,
                ElementsAre("coins.initAll", "map.initMap", "player.initPlayer", "camera.initAll"));
    EXPECT_EQ(GameStatus::score, 0);
    // Gold belongs to the player's progress and not to one run, so the reset must not touch it.
    // The play time and the record mark survive as well.
    EXPECT_EQ(GameStatus::gold, 1200);
    EXPECT_EQ(GameStatus::GAME_TIME, 301);
    EXPECT_TRUE(GameStatus::isNewRecord);
}

// The state machine hands the back key to its hook, once a press, in every
// state and on every platform; by itself it changes nothing.
TEST_F(GameStatusTest, TheBackKeyGoesToItsHookOnly) {
    int presses = 0;
    SDKUtils::SetBackPressHandler([&] { ++presses; });
    MakeStatus();
    ToNextWatch();
    // The expected total grows by one per state, so a press that is missed or counted twice fails
    // in the state where it happens. With the twelve states listed it ends at 12.
    int want = 0;
    for (GameState s : kAllStates) {
        SCOPED_TRACE(int(s));
        GameStatus::currentState = s;
        // The transition into the state is finished and its calls are cleared before the key goes
        // down, so whatever is recorded afterwards would come from the key.
        ToNextWatch();
        calls.clear();
        platform::Input::KeyDown(platform::KeyCode::Escape);
        Frames(3);  // held: one press
        platform::Input::KeyUp(platform::KeyCode::Escape);
        ToNextWatch();
        EXPECT_EQ(presses, ++want);
        EXPECT_EQ(GameStatus::currentState, s);
        EXPECT_THAT(calls, IsEmpty());
        EXPECT_FALSE(platform::Application::quitRequested());
    }
}

TEST_F(GameStatusTest, LeavingTheAppPausesOnlyARunInProgress) {
    auto* ui = scene->CreateObject("UI")->AddComponent<UIControl>();
    ui->gamePanel = scene->CreateObject("Hud");
    ui->pausePanel = scene->CreateObject("Pause");
    MakeStatus();
    ToNextWatch();
    for (GameState s : kAllStates) {
        // The state is requested afresh for both directions, so PLAYING is tested against a resume
        // notice too, and that also ends in PAUSE. The other states must come through both notices
        // unchanged.
        for (bool pausing : {true, false}) {
            SCOPED_TRACE(std::to_string(int(s)) + (pausing ? " pausing" : " resuming"));
            GameStatus::currentState = s;
            ToNextWatch();
            scene->SendApplicationPause(pausing);
            EXPECT_EQ(GameStatus::currentState, s == GameState::PLAYING ? GameState::PAUSE : s);
        }
    }
    // Here the two notices follow each other as in a real absence. The first turns the run into a
    // pause, and the second finds PAUSE and leaves it, so the player returns to the pause screen
    // and not to a moving game.
    GameStatus::currentState = GameState::PLAYING;
    ToNextWatch();
    scene->SendApplicationPause(true);
    ToNextWatch();
    scene->SendApplicationPause(false);
    ToNextWatch();
    EXPECT_EQ(GameStatus::currentState, GameState::PAUSE);
    EXPECT_TRUE(ui->pausePanel->activeSelf()) << "the pause panel is up after the return";
    EXPECT_FALSE(ui->gamePanel->activeSelf());
}

// W and H are the screen's size. The first pair is the request expected after one resume, and
// secondW is the width after another; the height stays the same in both.
struct ResolutionCase {
    int W, H;
    int firstW, firstH;  // 0: nothing requested
    int secondW;
};

TEST_F(GameStatusTest, ResumingRequestsAReducedResolutionThatAlternatesByOnePixel) {
    const std::vector<ResolutionCase> cases = {
        {1080, 1920, 481, 853, 480},  // tall phone: 480 wide
        {1536, 1920, 641, 800, 640},  // ratio 0.8: 800 high
        {720, 1200, 481, 800, 480},   // ratio exactly 0.6
        {480, 800, 0, 0, 0},          // no wider than the choice
        {360, 640, 0, 0, 0},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        // Clears the request left by the row before, so that a width of 0 really means that this
        // row asked for nothing.
        platform::Screen::Reset();
        platform::Screen::SetSize(c.W, c.H);
        // A new status for each row starts the choice and the alternation over. A kept one would
        // carry the previous screen's numbers along.
        GameStatus* status = MakeStatus();
        scene->SendApplicationPause(false);
        EXPECT_EQ(platform::Screen::requestedWidth(), c.firstW);
        EXPECT_EQ(platform::Screen::requestedHeight(), c.firstH);
        scene->SendApplicationPause(true);  // pausing chooses nothing
        EXPECT_EQ(platform::Screen::requestedWidth(), c.firstW);
        scene->SendApplicationPause(false);
        EXPECT_EQ(platform::Screen::requestedWidth(), c.secondW);
        EXPECT_EQ(platform::Screen::requestedHeight(), c.firstH);
        // The two small screens request nothing, so there is no full-screen flag to expect from
        // them.
        if (c.firstW) {
            EXPECT_TRUE(platform::Screen::fullScreen());
        }
        // Removed before the next row, so that its pause notices reach one status and not several.
        scene->DestroyImmediate(&status->gameObject());
    }
}

// A width of 500 with nothing else filled in is not a usable size. The call must neither request
// it nor replace it with a choice of its own.
TEST_F(GameStatusTest, OneFieldLeftAtZeroRequestsNothing) {
    GameStatus* status = MakeStatus();
    status->scaleWidth = 500;
    status->setDesignContentScale();
    EXPECT_EQ(platform::Screen::requestedWidth(), 0);
    EXPECT_EQ(status->scaleWidth, 500);
}

}  // namespace
