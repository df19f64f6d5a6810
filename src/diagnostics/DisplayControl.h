#pragma once
// The display quality level. Only the background picture depends on it: it is
// hidden at LOW, which the HUD's frame-rate check asks for on slow phones.
#include "diagnostics/DisplayLevel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DisplayControl : public platform::Behaviour<DisplayControl> {
  public:
    // Below this measured frame rate an interval counts as slow.
    static constexpr float LOW_FPS = 40.0f;

    static DisplayControl* GetInstance() { return mInstance.get(); }

    // Set in the scene: the background picture.
    platform::Ref<platform::GameObject> BGIMG;

    void ChnageQuality(DisplayLevel displayLevel);
    DisplayLevel GetCurrentLevel() const { return currentLevel; }

    void Awake() override;
    void OnDestroy() override;

  private:
    friend struct DisplayControlStatics;
    static inline platform::Ref<DisplayControl> mInstance;
    DisplayLevel currentLevel = DisplayLevel::HIGH;

  public:
    static constexpr auto kBindings = platform::BindingTable<DisplayControl>({
        platform::Field<&DisplayControl::BGIMG>("BGIMG"),
    });
};
