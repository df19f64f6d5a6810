/*
 * Builds the settings screen: a sky backdrop, and over it the content group with the back button,
 * the title and a card of rows. RowY gives the height of the labels, switches and language pills,
 * so a row moves as one and the card is sized from the same values. SwitchPill and LanguagePill
 * bind each press to the root by name and return the parts that are then stored in PlayerSetPanel.
 * The root stays hidden throughout the build.
 */
#include "scene/panels/PlayerSetPanelBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/PlayerSetPanel.h"
#if PELLORA_DEV_TOOLS
#include "scene/panels/SetPanelBuilder.h"
#include "screens/SetPanel.h"
#endif

namespace scene {

using namespace panel_widgets;
using platform::GameObject;
using platform::Transform;

namespace {

constexpr Color kSky{0.33f, 0.64f, 0.97f, 1};
// Rows of the card, in canvas units from the bottom.
constexpr float kFirstRowY = 1370;
// Leaves 80 units between the 160-high pills of neighbouring rows.
constexpr float kRowStep = 240;
// Measured from the middle of the canvas. The 520-wide labels cover -470 to 50 and the switches
// 130 to 450, inside a card that reaches 505 to either side.
constexpr float kLabelX = -210;
constexpr float kSwitchX = 290;
constexpr Vec2 kSwitchSize{320, 160};

// Row 0 is the top one: rows 0 to 3 lie at 1370, 1130, 890 and 650. The heights count up from the
// bottom edge, so whatever uses them must be anchored at kBottom.
float RowY(int row) {
    return kFirstRowY - kRowStep * float(row);
}

// The key serves twice, as the text to look up and as the end of the object's name, so each row
// needs its own.
void RowLabel(Transform* parent, int row, const char* key) {
    platform::Text* label = Label(parent, {.name = std::string("Label_") + key,
                                           .key = key,
                                           .anchor = kBottom,
                                           .pos = {kLabelX, RowY(row)},
                                           .size = {520, 140},
                                           .fontSize = 70,
                                           .bold = true});
    // Words of different lengths, in either language, then start at the same left edge.
    label->alignment = platform::TextAnchor::MiddleLeft;
}

// A round on/off pill: the panel colours it and writes On or Off on it.
PlayerSetPanel::SwitchLook SwitchPill(Transform* parent, const char* name, int row,
                                      GameObject& panel, const char* op) {
    platform::Button* b = RoundButton(parent, panel,
                                      {.name = name,
                                       .anchor = kBottom,
                                       .pos = {kSwitchX, RowY(row)},
                                       .size = kSwitchSize,
                                       .color = kGreen,
                                       .op = op});
    // Neither text nor key is given: with a key, LocalizedText would also write to this label,
    // which belongs to the panel.
    platform::Text* label = Label(
        &b->transform(),
        {.name = "Label", .size = kSwitchSize, .fontSize = 68, .color = kWhite, .bold = true});
    // The Button itself is not returned, since its press is already bound; the panel needs only
    // the parts it repaints.
    return {b->GetComponent<platform::Image>(), label};
}

// A language is named in its own language, so a player who cannot read the
// current one still finds theirs.
platform::Image* LanguagePill(Transform* parent, const char* name, float x, GameObject& panel,
                              const char* op, const char* text) {
    constexpr Vec2 kSize{220, 160};
    platform::Button* b = RoundButton(parent, panel,
                                      {.name = name,
                                       .anchor = kBottom,
                                       .pos = {x, RowY(3)},
                                       .size = kSize,
                                       .color = kGrey,
                                       .op = op});
    // Fixed text instead of a key, so a change of language leaves the name alone.
    Label(&b->transform(), {.name = "Label",
                            .text = text,
                            .size = kSize,
                            .fontSize = 52,
                            .color = kWhite,
                            .bold = true});
    return b->GetComponent<platform::Image>();
}

}  // namespace

PlayerSetPanel* BuildPlayerSetPanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "SettingsPanel");
    // Made before the content group, so it lies behind it, and placed outside it, so the sky is
    // there at once while the content fades in. Unlike a Shape, it is not told to let taps
    // through.
    platform::Image* backdrop =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    backdrop->color = kSky;
    Transform* content = ContentGroup(*root);

    BackButton(content, *root, "OnBackClick");
    // The title hangs from the top while the card stands on the bottom. On a canvas 1920 high the
    // title ends at 1530 and the card's top is at 1510, so a shorter canvas brings them together.
    platform::Text* title = Label(content, {.name = "Title",
                                            .key = "Player_Title",
                                            .anchor = kTop,
                                            .pos = {0, -320},
                                            .size = {900, 140},
                                            .fontSize = 96,
                                            .color = kWhite,
                                            .bold = true});
    title->outline = true;
    title->outlineDistance = {5, -5};

    // One card behind the rows, with a little air above the first and below the last.
    constexpr float kAir = 20;
    // Half a row and kAir beyond the outer rows' centres: 1370 + 120 + 20 = 1510 and 650 - 120 -
    // 20 = 510, which makes a card 1000 high, centred at 1010.
    const float top = RowY(0) + kRowStep * 0.5f + kAir;
    const float bottom = RowY(3) - kRowStep * 0.5f - kAir;
    Shape(content, {.name = "Card",
                    .anchor = kBottom,
                    .pos = {0, (top + bottom) * 0.5f},
                    .size = {1010, top - bottom},
                    .color = kCard,
                    .radius = 56});

    auto* panel = root->AddComponent<PlayerSetPanel>();
    // The switches are built green whatever the setting is; with these two colours the panel can
    // show the real state.
    panel->onColor = kGreen;
    panel->offColor = kGrey;
    panel->content = &content->gameObject();
    RowLabel(content, 0, "Player_Music");
    panel->music = SwitchPill(content, "MusicSwitch", 0, *root, "OnMusicClick");
    RowLabel(content, 1, "Player_Sound");
    panel->sound = SwitchPill(content, "SoundSwitch", 1, *root, "OnSoundClick");
    RowLabel(content, 2, "Player_Vibrate");
    panel->vibrate = SwitchPill(content, "VibrateSwitch", 2, *root, "OnVibrateClick");
    // The English pill begins at -5 and this label at -470, which leaves 465 units for the word in
    // either language.
    RowLabel(content, 3, "Player_Language");
    // The pair ends where the switches above it end.
    panel->englishButton =
        LanguagePill(content, "EnglishButton", 105, *root, "OnEnglishClick", "English");
    // 340 + 110 gives 450, the same right edge as the switches' 290 + 160. The English pill ends
    // at 215 and this one begins at 230, so widening either means moving both.
    panel->chineseButton =
        LanguagePill(content, "ChineseButton", 340, *root, "OnChineseClick", "中文");

#if PELLORA_DEV_TOOLS
    // At 300 the button covers 230 to 370, clear of the card's lower edge at 510.
    constexpr Vec2 kDevSize{560, 140};
    platform::Button* dev = RoundButton(content, *root,
                                        {.name = "DeveloperButton",
                                         .anchor = kBottom,
                                         .pos = {0, 300},
                                         .size = kDevSize,
                                         .color = kPurple,
                                         .op = "OnDeveloperClick"});
    Label(&dev->transform(), {.name = "Label",
                              .key = "Player_Developer",
                              .size = kDevSize,
                              .fontSize = 54,
                              .color = kWhite,
                              .bold = true});
    // Under the same root, so leaving for the menu hides it with this screen.
    panel->developerPanel = &BuildSetPanel(&root->transform())->gameObject();
#endif

    // Sits on the root, beside the panel component that its clip events call and above the Content
    // group that the clips move. SkipEnterOnTap is not used here, so a tap does not cut the entry
    // short.
    root->AddComponent<platform::Animator>(PanelController(EnterClip("settings enter")));
    return panel;
}

}  // namespace scene
