#pragma once
// The players' settings screen, shown in the game state SET: music and sound
// effects as two switches, vibration, and the language, each applied and
// stored at once. In developer builds it also leads to the developer's tuning
// screen (SetPanel), which lies hidden under it.
#include <string_view>

#include "core/BasePanel.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

class PlayerSetPanel : public platform::Behaviour<PlayerSetPanel, BasePanel> {
  public:
    // One switch's look: its face takes the colour, its label says on or off.
    struct SwitchLook {
        platform::Ref<platform::Image> face;
        platform::Ref<platform::Text> label;
    };

    // Set in the scene.
    SwitchLook music;
    SwitchLook sound;
    SwitchLook vibrate;
    platform::Ref<platform::Image> englishButton;
    platform::Ref<platform::Image> chineseButton;
    // The screen's own group, hidden while the developer's screen is up.
    platform::Ref<platform::GameObject> content;
    // The developer's screen; none in a player's build.
    platform::Ref<platform::GameObject> developerPanel;
    platform::Color onColor{0.30f, 0.78f, 0.42f, 1};
    platform::Color offColor{0.62f, 0.66f, 0.74f, 1};

    static constexpr std::string_view KEY_ON = "Player_On";
    static constexpr std::string_view KEY_OFF = "Player_Off";

    void OnEnter() override;

    void OnMusicClick();
    void OnSoundClick();
    void OnVibrateClick();
    void OnEnglishClick();
    void OnChineseClick();
    void OnDeveloperClick();
    void OnBackClick();

    // Shows the stored switches and the language in use.
    void Refresh();

    bool Call(std::string_view op) override;
    void Remap(const platform::CloneMap& map) override;

  private:
    void ShowSwitch(const SwitchLook& look, bool on);
    void ChooseLanguage(bool chinese);
};
