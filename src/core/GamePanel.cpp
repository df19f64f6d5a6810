/*
 * Compares the live numbers in GameStatus with the last ones handled, oldSocre and oldGold, and
 * refreshes labels, animations and the sharing frame when they differ. The polling runs in
 * LateUpdate, while Update reports to the player through GameFlowLinks whether a jump press is
 * held. Pausing only writes GameStatus::currentState; the watch there carries it out.
 * GameStatus::GameOver calls CheckLastScore so that the final points do not depend on the next
 * poll.
 */
#include "core/GamePanel.h"

#include <string>

#include "audio/MusicControl.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "capture/ScreenShotUtil.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "diagnostics/DisplayControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

using platform::Time;

struct GamePanelStatics {
    static void Reset() { GamePanel::mInstance.reset(); }
};
PELLORA_STATIC_RESET({ GamePanelStatics::Reset(); });

namespace {

// A frame for sharing; a scene without the capture still plays.
void ShotForSharing() {
    if (ScreenShotUtil::mInstance) ScreenShotUtil::ShotScreen();
}

void SetLabel(const platform::Ref<platform::Text>& label, std::int32_t value) {
    if (platform::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

void GamePanel::Awake() {
    mInstance = this;
    mAnimator = GetComponent<platform::Animator>();
}

void GamePanel::Start() {
    lastInterval = Time::realtimeSinceStartup();
    frames = 0;
}

void GamePanel::OnDestroy() {
    if (mInstance.get() == this) mInstance.reset();
}

// Score restarts from 0 while gold carries over between runs, so each old value takes the number
// the new run begins with and the next check triggers no animation.
void GamePanel::initStatus() {
    oldSocre = 0;
    oldGold = GameStatus::gold;
}

void GamePanel::ShowScore() {
    SetLabel(score, GameStatus::score);
    if (platform::TextMesh* t = captureScore.get()) t->text = std::to_string(GameStatus::score);
}

void GamePanel::OnEnable() {
    // oldSocre stays: a score that rose while hidden still animates at the next check.
    ShowScore();
    SetLabel(gold, GameStatus::gold);
    // Unlike the score, gold gained while the panel was hidden shows without an animation.
    oldGold = GameStatus::gold;
    ShotForSharing();
    // A touch held across the resume is not a jump.
    GameFlowLinks::PointPress(false);
    mPressOnButton = false;
    GameStatus::isNewRecord = false;
}

void GamePanel::CheckLastScore() {
    if (GameStatus::score != oldSocre) {
        UpdateScore();
    } else {
        // With a best of 40 and 41 already shown, a resume clears isNewRecord and the score no
        // longer differs from oldSocre; this call raises the flag again.
        CheckRecord();
    }
}

bool GamePanel::PressLandsOnButton() const {
    const platform::Vec3 p = platform::Input::mousePosition();
    const platform::EventSystem::Hit hit =
        platform::EventSystem::Of(gameObject().scene()).Raycast({p.x, p.y});
    // A press on a button that is not interactable still counts as a jump.
    return hit.handler && hit.handler->IsInteractable();
}

void GamePanel::Update() {
    using platform::Input;
    using platform::KeyCode;
    // Looked up once per press, when it goes down, as the UI decides its target then.
    if (Input::GetMouseButtonDown(0)) mPressOnButton = PressLandsOnButton();
    const bool pointer = Input::GetMouseButton(0) && !mPressOnButton;
    if (!Input::GetMouseButton(0)) mPressOnButton = false;
    // The touch or the mouse; on a desktop Space and the Up arrow jump as well,
    // and a controller's face buttons.
    GameFlowLinks::PointPress(pointer || Input::GetKey(KeyCode::Space) ||
                              Input::GetKey(KeyCode::UpArrow) ||
                              platform::Gamepad::AnyFaceButton());
}

void GamePanel::LateUpdate() {
    // Points gained between two checks share one animation: from 3 to 6 the label goes straight to
    // 6 with a single trigger.
    if (Time::frameCount() % MyConfiguration::SKIP_FRAMES == 0) CheckNum();
    GameStatus::GAME_TIME += Time::deltaTime();
}

void GamePanel::CheckNum() {
    if (GameStatus::score != oldSocre) {
        UpdateScore();
        if (platform::Animator* a = mAnimator.get()) a->SetTrigger(EAT_SCORE);
    }
    if (GameStatus::gold != oldGold) {
        UpdateGold();
        if (platform::Animator* a = mAnimator.get()) a->SetTrigger(EAT_GOLD);
    }
}

void GamePanel::UpdateScore() {
    oldSocre = GameStatus::score;
    CheckRecord();
    ShowScore();
    // Comes after ShowScore, so captureScore already holds the new number when the capture draws
    // on a later frame.
    ShotForSharing();
}

void GamePanel::CheckRecord() {
    // Equal to the best is no record.
    if (!GameStatus::isNewRecord && MyConfiguration::GetBestScore() < GameStatus::score)
        GameStatus::isNewRecord = true;
}

void GamePanel::UpdateGold() {
    oldGold = GameStatus::gold;
    SetLabel(gold, oldGold);
}

void GamePanel::CaculateFPS() {
    DisplayControl* display = DisplayControl::GetInstance();
    if (!display || display->GetCurrentLevel() == DisplayLevel::LOW) return;
    ++frames;
    const float now = Time::realtimeSinceStartup();
    if (!(now > lastInterval + updateInterval)) return;
    // Divides by the time really elapsed, which can overshoot updateInterval: 15 frames in 0.6 s
    // give 25, not 30.
    fps = float(frames) / (now - lastInterval);
    frames = 0;
    lastInterval = now;
    if (fps < DisplayControl::LOW_FPS) {
        continueTime += 1;
        // continueTime reaches 4 only on the fourth slow interval in a row, as a faster one sets
        // it back to 0. Once the level is LOW, the test at the top ends the measuring.
        if (continueTime > 3) display->ChnageQuality(DisplayLevel::LOW);
    } else {
        continueTime = 0;
    }
}

void GamePanel::OnPauseClick() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用OnPauseClick");
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayTap();
    // Only a run in progress can pause; a late tap must not replace OVER or another state already
    // set.
    if (GameStatus::currentState == GameState::PLAYING) GameStatus::currentState = GameState::PAUSE;
}

void GamePanel::ManualPauseGame() {
    if (GameStatus::currentState == GameState::PLAYING) GameStatus::currentState = GameState::PAUSE;
}
