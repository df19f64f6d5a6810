#pragma once
// The short flash over the whole screen when a run ends. The look and its
// timing are the scene's: an animator on this object with a "Flash" state that
// fades the picture out and goes back to "Hidden" by itself. The picture takes
// no taps, so the flash never stands between a player and the next screen.
#include <string_view>

#include "platform/core/Component.h"

class HitFlash : public platform::Behaviour<HitFlash> {
  public:
    static constexpr std::string_view FLASH_STATE = "Flash";
    static constexpr std::string_view HIDDEN_STATE = "Hidden";

    void Play();
    // Back to nothing shown, mid-flash too.
    void Hide();
    bool IsFlashing() const;
};
