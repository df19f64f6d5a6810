/*
 * Turns presses into stored settings and redraws the screen from what was stored. Presses arrive
 * by name through Call; each handler sends its Android notice first and then stops if canClick is
 * off. The setting handlers write to MyConfiguration before calling Refresh, which reads
 * everything back and keeps no copy here. The developer and back presses change what is shown
 * instead of a setting.
 */
#include "screens/PlayerSetPanel.h"

#include "core/Vibration.h"
#include "localization/Localization.h"
#include "localization/PlayerLanguage.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "screens/PanelKit.h"
#include "shop/Shop.h"

using platform::SystemLanguage;

void PlayerSetPanel::OnEnter() {
    // Back from the developer's screen, this one is shown again.
    PanelKit::Show(content, true);
    PanelKit::Show(developerPanel, false);
    Refresh();
}

// Reads the stored values, so a handler must save its change before calling this or the old look
// stays.
void PlayerSetPanel::Refresh() {
    ShowSwitch(music, MyConfiguration::GetMusic());
    ShowSwitch(sound, MyConfiguration::GetSound());
    ShowSwitch(vibrate, MyConfiguration::GetVibrate());
    const bool chinese = PanelKit::IsChinese();
    // Exactly one language button takes onColor; a language that is not Chinese lights the English
    // one.
    if (platform::Image* en = englishButton.get()) en->color = chinese ? offColor : onColor;
    if (platform::Image* cn = chineseButton.get()) cn->color = chinese ? onColor : offColor;
}

// Face and label are tested separately, so a switch may lack either one.
void PlayerSetPanel::ShowSwitch(const SwitchLook& look, bool on) {
    if (platform::Image* face = look.face.get()) face->color = on ? onColor : offColor;
    if (platform::Text* label = look.label.get())
        label->text = Localization::GetText(on ? KEY_ON : KEY_OFF);
}

void PlayerSetPanel::OnMusicClick() {
    PanelKit::Notify("按键调用OnMusicClick");
    if (!canClick) return;
    MyConfiguration::SetMusic(!MyConfiguration::GetMusic());
    PanelKit::PlayTap();
    Refresh();
}

void PlayerSetPanel::OnSoundClick() {
    PanelKit::Notify("按键调用OnSoundClick");
    if (!canClick) return;
    MyConfiguration::SetSound(!MyConfiguration::GetSound());
    // Heard only when switched on: the player hears what they chose.
    PanelKit::PlayTap();
    Refresh();
}

void PlayerSetPanel::OnVibrateClick() {
    PanelKit::Notify("按键调用OnVibrateClick");
    if (!canClick) return;
    MyConfiguration::SetVibrate(!MyConfiguration::GetVibrate());
    PanelKit::PlayTap();
    // Felt only when switched on, as a sample of what it does.
    Vibration::Pulse(Vibration::kDeathMs);
    Refresh();
}

void PlayerSetPanel::OnEnglishClick() {
    PanelKit::Notify("按键调用OnEnglishClick");
    if (!canClick) return;
    ChooseLanguage(false);
}

void PlayerSetPanel::OnChineseClick() {
    PanelKit::Notify("按键调用OnChineseClick");
    if (!canClick) return;
    ChooseLanguage(true);
}

void PlayerSetPanel::ChooseLanguage(bool chinese) {
    PanelKit::PlayTap();
    const SystemLanguage language = chinese ? SystemLanguage::Chinese : SystemLanguage::English;
    // The choice is stored whether or not there is a shop. The shop or Localization must then be
    // switched before Refresh, which fetches the on and off labels and asks PanelKit::IsChinese
    // which button to light.
    MyConfiguration::SetLanguage(PlayerLanguage::CodeOf(language));
    // The shop names its characters anew; every shown label follows the table.
    if (MoravelGame::Tools::Shop::Shop* shop = MoravelGame::Tools::Shop::Shop::Inst())
        shop->SetLanguage(language);
    else
        Localization::SetLanguage(language);
    Refresh();
}

void PlayerSetPanel::OnDeveloperClick() {
    PanelKit::Notify("按键调用OnDeveloperClick");
    // Without a developer screen this must stop before content is hidden, or nothing would be left
    // to show.
    if (!canClick || !developerPanel) return;
    PanelKit::PlayTap();
    // Blocks this panel's own handlers while the other screen is up: each tests canClick before
    // acting.
    canClick = false;
    // The developer's screen leaves by itself, straight to the menu.
    PanelKit::Show(content, false);
    PanelKit::Show(developerPanel, true);
}

void PlayerSetPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    if (!canClick) return;
    PanelKit::PlayTap();
    AcceptPress(GameState::MENU);
}

// Finds the handler by its name; names not in the table go on to BasePanel. A new button handler
// needs an entry here, spelled exactly as the caller sends it.
bool PlayerSetPanel::Call(std::string_view op) {
    static constexpr std::pair<std::string_view, void (PlayerSetPanel::*)()> kOps[] = {
        {"OnMusicClick", &PlayerSetPanel::OnMusicClick},
        {"OnSoundClick", &PlayerSetPanel::OnSoundClick},
        {"OnVibrateClick", &PlayerSetPanel::OnVibrateClick},
        {"OnEnglishClick", &PlayerSetPanel::OnEnglishClick},
        {"OnChineseClick", &PlayerSetPanel::OnChineseClick},
        {"OnDeveloperClick", &PlayerSetPanel::OnDeveloperClick},
        {"OnBackClick", &PlayerSetPanel::OnBackClick},
    };
    for (const auto& [name, fn] : kOps) {
        if (name == op) {
            (this->*fn)();
            return true;
        }
    }
    return BasePanel::Call(op);
}

// Passes each scene reference of the panel through the map, including the two inside every
// SwitchLook. A Ref added to the class needs its line here too; the colours are plain values and
// need none.
void PlayerSetPanel::Remap(const platform::CloneMap& map) {
    for (SwitchLook* look : {&music, &sound, &vibrate}) {
        map.Remap(look->face);
        map.Remap(look->label);
    }
    map.Remap(englishButton);
    map.Remap(chineseButton);
    map.Remap(content);
    map.Remap(developerPanel);
}
