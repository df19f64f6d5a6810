#include "core/GameStatus.h"

#include <cmath>

#include "audio/MusicControl.h"
#include "bridge/SDKUtils.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameFlowLinks.h"
#include "core/GamePanel.h"
#include "core/UIControl.h"
#include "core/Vibration.h"
#include "diagnostics/NxDebug.h"
#include "persistence/MyConfiguration.h"
#include "persistence/RankTable.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using platform::Time;

struct GameStatusStatics {
    static void Reset() {
        GameStatus::score = 0;
        GameStatus::gold = 0;
        GameStatus::GAME_TIME = 0;
        GameStatus::isNewRecord = false;
        GameStatus::TRYOUT_OBJ.reset();
        GameStatus::oldState = GameState::PLAYING;
        GameStatus::currentState = GameState::PLAYING;
        GameStatus::mInstance.reset();
    }
};

PELLORA_STATIC_RESET({ GameStatusStatics::Reset(); });
void GameStatus::Awake() {
    mInstance = this;
    Time::setTargetFrameRate(-1);
    // Differing on purpose, so that the first watch brings up the loading panel.
    oldState = GameState::SHOP;
    currentState = GameState::LOAD;
    NxDebug::Enable = false;
    // Also the first read of the progress file, which creates it when missing.
    MyConfiguration::SetMusic(MyConfiguration::GetMusic());
    platform::AudioListener::setPause(false);
}

void GameStatus::Start() {
    gold = MyConfiguration::GetGold();
    GAME_TIME = 0;
}

void GameStatus::OnDestroy() {
    if (mInstance.get() == this) mInstance.reset();
}

void GameStatus::Update() {
    // Android's back button and the desktop's Escape are one key.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) SDKUtils::BackPress();
    if (Time::frameCount() % MyConfiguration::SKIP_FRAMES == 0) WatchTheStatus();
}

void GameStatus::WatchTheStatus() {
    if (currentState == oldState) return;
    oldState = currentState;
    Enter(currentState);
    if (UIControl* ui = UIControl::getInstance()) ui->switchScreen();
}

void GameStatus::Enter(GameState state) {
    switch (state) {
        case GameState::PLAYING:
            GameFlowLinks::Run(GameFlowLinks::cameraStartMove);
            GameFlowLinks::Run(GameFlowLinks::playRun);
            break;
        case GameState::OVER:
            SendMsgAndroidUtil::Instance()->NotifyGameOver();
            // A touch held at the moment of death must not count later.
            GameFlowLinks::PointPress(false);
            GameFlowLinks::Run(GameFlowLinks::cameraStopMove);
            GameFlowLinks::Run(GameFlowLinks::playNone);
            break;
        case GameState::SHOP:
            GameFlowLinks::Run(GameFlowLinks::playNone);
            break;
        case GameState::MENU:
            InitAll();
            break;
        case GameState::ENTER:
            NxDebug::Log("[代码有毒]此处不应该执行到");
            break;
        default:
            break;
    }
}

void GameStatus::GameOver() {
    // Only a run in progress can end; this also makes a second death in the
    // same frame harmless.
    if (currentState != GameState::PLAYING) return;
    currentState = GameState::OVER;
    // The score is final now; the HUD's own check may be up to four frames away.
    if (GamePanel* hud = GamePanel::GetInstance()) hud->CheckLastScore();
    GameFlowLinks::Run(GameFlowLinks::releaseFreezen);
    // Felt in the frame of the hit, before the watch brings the result screen.
    GameFlowLinks::DeathEffects(true);
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayDead();
    Vibration::Pulse(Vibration::kDeathMs);
    RankTable::AddRun(score);
    MyConfiguration::AddContinueTimes();
    SDKUtils::ShowIRate();
}

void GameStatus::InitAll() {
    GameFlowLinks::Run(GameFlowLinks::clearCoins);
    GameFlowLinks::Run(GameFlowLinks::initMap);
    GameFlowLinks::Run(GameFlowLinks::initPlayer);
    GameFlowLinks::Run(GameFlowLinks::cameraInitAll);
    GameFlowLinks::DeathEffects(false);
    if (UIControl* ui = UIControl::getInstance()) ui->initAll();
    score = 0;
}

void GameStatus::OnApplicationPause(bool paused) {
    if (!paused) setDesignContentScale();
    // The pause panel comes up at the next watch and is still there on return.
    if (currentState == GameState::PLAYING) currentState = GameState::PAUSE;
}

void GameStatus::setDesignContentScale() {
    if (scaleWidth == 0 && scaleHeight == 0) {
        const int W = platform::Screen::width();
        const int H = platform::Screen::height();
        if (W <= 0 || H <= 0) return;
        const float r = float(W) / float(H);
        int width = 480;
        int height = 800;
        if (r > 0.6f) {
            width = int(std::floor(r * 800.0f));
        } else if (r < 0.6f) {
            height = int(std::floor(480.0f / r));
        }
        if (width < W) {
            scaleWidth = width;
            scaleHeight = height;
        }
    }
    if (scaleWidth >= 1 && scaleHeight >= 1) {
        // One pixel off each time, so that every request differs from the last.
        scaleWidth += (scaleWidth % 2 == 1) ? -1 : 1;
        platform::Screen::SetResolution(scaleWidth, scaleHeight, true);
    }
}

bool GameStatus::Call(std::string_view op) {
    if (op == "WatchTheStatus") {
        WatchTheStatus();
    } else if (op == "setDesignContentScale") {
        setDesignContentScale();
    } else if (op == "GameOver") {
        GameOver();
    } else if (op == "InitAll") {
        InitAll();
    } else {
        return false;
    }
    return true;
}
