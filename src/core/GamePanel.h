#pragma once
// The in-game HUD: score and gold with a short animation when they change, the
// new-record flag, play time, the touch the jump reads, and the pause button.
// The numbers are looked at every fifth frame, not on every change.
#include <cstdint>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

class GamePanel : public platform::Behaviour<GamePanel> {
  public:
    static constexpr std::string_view EAT_SCORE = "Score";
    static constexpr std::string_view EAT_GOLD = "Gold";

    // Set in the scene.
    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> gold;
    // The score inside the scene, where the screen capture sees it.
    platform::Ref<platform::TextMesh> captureScore;

    std::int32_t oldSocre = 0;
    std::int32_t oldGold = 0;
    platform::Ref<platform::Animator> mAnimator;

    // The frame-rate check, over half-seconds of real time.
    float updateInterval = 0.5f;
    float lastInterval = 0;
    std::int32_t frames = 0;
    float fps = 0;
    float continueTime = 0;

    static GamePanel* GetInstance() { return mInstance.get(); }

    void initStatus();
    void UpdateScore();
    void UpdateGold();
    void CheckNum();
    // At the end of a run, which may fall between two checks or come after a
    // resume forgot the record: the last points still show, and a score above
    // the best is still a record, or the game-over panel would not store it.
    void CheckLastScore();
    void OnPauseClick();
    void ManualPauseGame();
    // Lowers the display quality after four slow half-seconds in a row.
    void CaculateFPS();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    friend struct GamePanelStatics;
    void ShowScore();
    void CheckRecord();
    // Whether a press at the pointer lands on a button of the UI.
    bool PressLandsOnButton() const;
    // The press being held began on a button (the pause button): it is that
    // button's tap, not a jump, until it is released.
    bool mPressOnButton = false;
    static inline platform::Ref<GamePanel> mInstance;

  public:
    static constexpr auto kBindings = platform::BindingTable<GamePanel>({
        platform::Op<&GamePanel::OnPauseClick>("OnPauseClick"),
        platform::Op<&GamePanel::ManualPauseGame>("ManualPauseGame"),
        platform::Op<&GamePanel::CaculateFPS>("CaculateFPS"),
        platform::Field<&GamePanel::score>("score"),
        platform::Field<&GamePanel::gold>("gold"),
        platform::Field<&GamePanel::captureScore>("captureScore"),
        platform::Field<&GamePanel::mAnimator>("mAnimator"),
    });
};
