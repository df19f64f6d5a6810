#pragma once
// The developer settings screen, reached from the players' settings in developer
// builds: the music switch and the knobs for tuning during testing (a forced
// mission, the player's collider, the game speed, the best score and gold, the
// jump switches). It is a plain component: it leaves by writing the game state
// itself, with no exit animation.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace platform

class SetPanel : public platform::Behaviour<SetPanel> {
  public:
    // Set in the scene. Exactly one of the two music buttons shows: the current state.
    platform::Ref<platform::GameObject> musicOn;
    platform::Ref<platform::GameObject> musicOff;
    platform::Ref<platform::InputField> missionNum;
    platform::Ref<platform::Toggle> colliderSet;
    platform::Ref<platform::Slider> timeScaleSet;
    platform::Ref<platform::Text> scaleValue;
    platform::Ref<platform::InputField> bestScore;
    platform::Ref<platform::InputField> goldSet;
    // Shown only: submitting never changes the speeds.
    platform::Ref<platform::InputField> xSpeedSet;
    platform::Ref<platform::InputField> gravitySet;
    platform::Ref<platform::InputField> upSpeedSet;
    platform::Ref<platform::Toggle> doubleJumpSet;
    platform::Ref<platform::Toggle> longJumpSet;

    // Creation: integer fields with a number pad, the music button of the stored switch.
    void Awake() override;
    // Every showing: the fields take the stored and current values.
    void OnEnable() override;

    void OnValueChange();
    // Applies everything entered and goes back to the menu; with one of the
    // three numbers empty or not a number, nothing is applied and the panel stays.
    void OnSubmit();
    void OnBackClick();
    void OnMusicOnClick();
    void OnMusicOffClick();
    void OnFaceBookClick();
    void OnTwitterClick();
    void OnEmailClick();

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;

  private:
    void ShowMusic(bool on);
    void ShowScale();
};
