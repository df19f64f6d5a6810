/*
 * Shows the current tuning values and applies the edited ones together. OnEnable fills the fields,
 * OnSubmit reads the three numbers and stops unless all are valid, then writes to MyConfiguration,
 * GameStatus, MapControl, the player's collider and the time scale. The music buttons act at once
 * and do not wait for a submit. Both submit and back leave by setting GameStatus::currentState to
 * MENU.
 */
#include "screens/SetPanel.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerControl.h"
#include "screens/PanelKit.h"
#include "screens/WholeNumber.h"

using platform::InputField;

namespace {

// The field's number, or a log line naming the field when there is none.
std::optional<std::int32_t> ReadField(const platform::Ref<InputField>& field, const char* what) {
    // A field not set in the scene reads as empty text, so it holds back the whole submit just as
    // an empty one does.
    const InputField* f = field.get();
    const std::string text = f ? f->text() : std::string();
    std::optional<std::int32_t> value = ParseWholeNumber(text);
    if (!value)
        platform::Debug::LogWarning(std::string("SetPanel: ") + what + " \"" + text +
                                    "\" is not a whole number; nothing applied");
    return value;
}

// Shortest text that reads back as the same float: 13.2, 100.8, 24, 0.25.
std::string Decimal(float v) {
    // to_chars writes no terminating zero, so the string is built from the range up to ptr. The
    // shortest form of a float fits well within 32 characters.
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// Set without notice, so that filling a field in code does not count as an edit by the user.
void Fill(const platform::Ref<InputField>& field, const std::string& text) {
    if (InputField* f = field.get()) f->SetTextWithoutNotify(text);
}

void MakeInteger(const platform::Ref<InputField>& field) {
    if (InputField* f = field.get()) {
        f->setContentType(InputField::ContentType::IntegerNumber);
        f->keyboardType = InputField::KeyboardType::NumberPad;
    }
}

}  // namespace

void SetPanel::Awake() {
    MakeInteger(missionNum);
    MakeInteger(bestScore);
    MakeInteger(goldSet);
    ShowMusic(MyConfiguration::GetMusic());
}

// The mission field gets no value here, and OnSubmit applies nothing while it is empty; 0 serves
// to submit without forcing a mission.
void SetPanel::OnEnable() {
    Fill(bestScore, std::to_string(MyConfiguration::GetBestScore()));
    Fill(goldSet, std::to_string(MyConfiguration::GetGold()));
    Fill(xSpeedSet, Decimal(MyConfiguration::PLAYER_X_SPEED));
    Fill(gravitySet, Decimal(MyConfiguration::FAST_DOWN_SPEED));
    Fill(upSpeedSet, Decimal(MyConfiguration::UP_GIVEN_SPEED));
    if (platform::Toggle* t = doubleJumpSet.get())
        t->SetIsOnWithoutNotify(MyConfiguration::ENABLE_DOUBLE_JUMP);
    if (platform::Toggle* t = longJumpSet.get())
        t->SetIsOnWithoutNotify(MyConfiguration::ENABLE_LONG_JUMP);
    // The slider keeps its value between showings; its label must agree with it.
    ShowScale();
}

void SetPanel::OnValueChange() {
    ShowScale();
}

void SetPanel::OnSubmit() {
    // All three are read before anything is applied, so one bad field changes nothing.
    const std::optional<std::int32_t> mission = ReadField(missionNum, "mission");
    const std::optional<std::int32_t> best = ReadField(bestScore, "best score");
    const std::optional<std::int32_t> gold = ReadField(goldSet, "gold");
    if (!mission || !best || !gold) return;

    // In memory only; the gold's write below stores it.
    MyConfiguration::DebugScore(*best);
    // -1 stands for no forced mission: entering 7 gives 7, while 0 or -3 gives -1.
    MapControl::fixedMission = *mission > 0 ? *mission : -1;
    // A missing player or collider only logs a warning; the remaining settings are still applied.
    if (const platform::Toggle* on = colliderSet.get()) {
        const PlayerControl* player = PlayerControl::getInstance();
        if (platform::BoxCollider* box = player ? player->mBoxCollider.get() : nullptr)
            box->setEnabled(on->isOn());
        else
            platform::Debug::LogWarning("SetPanel: no player collider to switch");
    }
    // Must come after DebugScore, since this write also stores the best score. GameStatus holds
    // its own gold value and is set to the same number.
    MyConfiguration::SaveGold(*gold);
    GameStatus::gold = *gold;
    if (const platform::Slider* s = timeScaleSet.get()) platform::Time::setTimeScale(s->value());
    if (const platform::Toggle* t = doubleJumpSet.get())
        MyConfiguration::ENABLE_DOUBLE_JUMP = t->isOn();
    if (const platform::Toggle* t = longJumpSet.get())
        MyConfiguration::ENABLE_LONG_JUMP = t->isOn();
    GameStatus::currentState = GameState::MENU;
}

void SetPanel::OnBackClick() {
    PanelKit::Notify("按键调用OnBackClick");
    PanelKit::PlayTap();
    GameStatus::currentState = GameState::MENU;
}

// Pressed on the button shown while music is on, so it switches music off; OnMusicOffClick is the
// reverse.
void SetPanel::OnMusicOnClick() {
    PanelKit::Notify("按键调用OnMusicOnClick");
    MyConfiguration::SetMusic(false);
    ShowMusic(false);
}

void SetPanel::OnMusicOffClick() {
    PanelKit::Notify("按键调用OnMusicOffClick");
    MyConfiguration::SetMusic(true);
    ShowMusic(true);
    // After the switch, or the tap itself would be silent.
    PanelKit::PlayTap();
}

void SetPanel::OnFaceBookClick() {
    PanelKit::PlayTap();
}

void SetPanel::OnTwitterClick() {
    PanelKit::PlayTap();
}

void SetPanel::OnEmailClick() {
    PanelKit::PlayTap();
}

void SetPanel::ShowMusic(bool on) {
    PanelKit::Show(musicOn, on);
    PanelKit::Show(musicOff, !on);
}

// Needs both slider and label; with either one unset the label is left alone.
void SetPanel::ShowScale() {
    const platform::Slider* s = timeScaleSet.get();
    if (platform::Text* label = scaleValue.get(); label && s) label->text = Decimal(s->value());
}
