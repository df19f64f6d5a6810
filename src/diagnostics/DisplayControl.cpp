/*
 * The component that woke last becomes the instance, starts at HIGH and switches the background as
 * the level changes.
 */
#include "diagnostics/DisplayControl.h"

#include "platform/core/Statics.h"

struct DisplayControlStatics {
    static void Reset() { DisplayControl::mInstance.reset(); }
};

PELLORA_STATIC_RESET({ DisplayControlStatics::Reset(); });

void DisplayControl::Awake() {
    mInstance = this;
    currentLevel = DisplayLevel::HIGH;
}

void DisplayControl::OnDestroy() {
    if (mInstance == this) mInstance.reset();
}

void DisplayControl::ChnageQuality(DisplayLevel displayLevel) {
    currentLevel = displayLevel;
    // HIGH and MIDDLE both show the picture; with none set, only the level changes.
    if (platform::GameObject* bg = BGIMG.get()) bg->SetActive(displayLevel != DisplayLevel::LOW);
}
