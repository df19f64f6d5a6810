#include "scene/panels/SetPanelBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scene/panels/PanelWidgets.h"
#include "screens/SetPanel.h"

namespace scene {

using namespace panel_widgets;
using platform::GameObject;
using platform::Transform;

namespace {

// Rows of the card, top to bottom, in canvas units from the bottom.
constexpr float kFirstRowY = 1540;
constexpr float kRowStep = 108;
constexpr float kLabelX = -250;  // the row's name, left of the middle
constexpr float kWidgetX = 250;  // its control, right of the middle
constexpr Vec2 kWidgetSize{420, 96};
constexpr Color kSky{0.33f, 0.64f, 0.97f, 1};
constexpr Color kField{0.92f, 0.94f, 0.97f, 1};
constexpr Color kReadOnly{0.84f, 0.86f, 0.90f, 1};
constexpr Color kFaceBook{0.23f, 0.35f, 0.60f, 1};
constexpr Color kTwitter{0.11f, 0.63f, 0.95f, 1};
// A tap area that shows nothing of its own.
constexpr Color kClear{1, 1, 1, 0};

float RowY(int row) {
    return kFirstRowY - kRowStep * float(row);
}

// A row's name on the left of the card.
void RowLabel(Transform* parent, int row, const char* key) {
    platform::Text* label = Label(parent, {.name = std::string("Label_") + key,
                                           .key = key,
                                           .anchor = kBottom,
                                           .pos = {kLabelX, RowY(row)},
                                           .size = {480, 92}});
    label->alignment = platform::TextAnchor::MiddleLeft;
}

// A number box: the text centred, a hint while it is empty. Read-only boxes
// show a value and take no taps.
platform::InputField* NumberField(Transform* parent, const char* name, int row, bool editable,
                                  const char* hintKey = nullptr) {
    platform::Image* box = Shape(parent, {.name = name,
                                          .anchor = kBottom,
                                          .pos = {kWidgetX, RowY(row)},
                                          .size = kWidgetSize,
                                          .color = editable ? kField : kReadOnly,
                                          .radius = 24});
    box->raycastTarget = true;
    auto* field = box->gameObject().AddComponent<platform::InputField>();
    field->targetGraphic = box;
    // int32 with its sign: longer can only overflow.
    field->characterLimit = 11;
    // The text keeps clear of the box's rounded ends.
    constexpr Vec2 kTextSize{kWidgetSize.x - 40, 90};
    field->textComponent =
        Label(&box->transform(), {.name = "Text", .size = kTextSize, .fontSize = 54, .bold = true});
    if (hintKey)
        field->placeholder = Label(&box->transform(), {.name = "Placeholder",
                                                       .key = hintKey,
                                                       .size = kTextSize,
                                                       .fontSize = 44,
                                                       .color = kGrey});
    if (!editable) {
        field->setInteractable(false);
        field->colors.disabledColor = {1, 1, 1, 1};
    }
    return field;
}

// A switch: the whole right half of the row takes the tap; the box at its
// right end shows a green check while it is on.
platform::Toggle* Switch(Transform* parent, const char* name, int row) {
    platform::Image* area = Shape(parent, {.name = name,
                                           .anchor = kBottom,
                                           .pos = {kWidgetX, RowY(row)},
                                           .size = kWidgetSize,
                                           .color = kClear,
                                           .radius = 0});
    area->raycastTarget = true;
    platform::Image* box = Shape(&area->transform(), {.name = "Box",
                                                      .anchor = kRight,
                                                      .pos = {-50, 0},
                                                      .size = {96, 96},
                                                      .color = kField,
                                                      .radius = 22});
    platform::Image* check = Shape(
        &box->transform(), {.name = "Checkmark", .size = {76, 76}, .color = kGreen, .radius = 0});
    check->sprite = "check";
    auto* toggle = area->gameObject().AddComponent<platform::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    return toggle;
}

// The game-speed slider with its value beside it; moving it calls OnValueChange.
platform::Slider* SpeedSlider(Transform* parent, GameObject& panel, int row,
                              platform::Text** value) {
    const float y = RowY(row);
    // The track left of the middle of the row's control, the value right of it.
    constexpr Vec2 kTrackSize{200, 18};
    platform::Image* area = Shape(parent, {.name = "TimeScale",
                                           .anchor = kBottom,
                                           .pos = {kWidgetX - 95, y},
                                           .size = {240, 96},
                                           .color = kClear,
                                           .radius = 0});
    area->raycastTarget = true;
    Shape(&area->transform(), {.name = "Background", .size = kTrackSize, .color = kReadOnly});
    platform::RectTransform* fillArea =
        Node(&area->transform(), {.name = "Fill Area", .size = kTrackSize});
    // The fill spans its area from the left; the slider moves its right edge.
    platform::Image* fill =
        Shape(&fillArea->transform(),
              {.name = "Fill", .anchor = kBottomLeft, .size = {0, 0}, .color = kBlue, .radius = 9});
    fill->rectTransform()->anchorMax = kTopRight;
    fill->rectTransform()->pivot = kLeft;
    platform::RectTransform* handleArea =
        Node(&area->transform(), {.name = "Handle Slide Area", .size = kTrackSize});
    platform::Image* handle =
        Shape(&handleArea->transform(),
              {.name = "Handle", .anchor = kLeft, .size = {64, 64}, .color = kBlue});

    auto* slider = area->gameObject().AddComponent<platform::Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->setMaxValue(2);
    slider->setMinValue(0.25f);
    slider->SetValueWithoutNotify(1);
    slider->onValueChanged.AddBinding(&panel, "OnValueChange");

    // Wide enough for a dragged value's full digits (0.4537143).
    *value = Label(parent, {.name = "ScaleValue",
                            .text = "1",
                            .anchor = kBottom,
                            .pos = {kWidgetX + 115, y},
                            .size = {180, 96},
                            .fontSize = 36,
                            .bold = true});
    return slider;
}

// A pill with its name on it, white and bold, as big as the pill: a fixed
// text, or the localised text of key.
struct PillDef {
    std::string name{};
    Vec2 anchor = kBottom;
    Vec2 pos{0, 0};
    Vec2 size{300, 120};
    Color color = kOrange;
    std::string op{};
    std::string text{};
    std::string key{};
    int fontSize = 46;
};

platform::Button* PillButton(Transform* parent, GameObject& panel, PillDef def) {
    platform::Button* b = RoundButton(parent, panel,
                                      {.name = std::move(def.name),
                                       .anchor = def.anchor,
                                       .pos = def.pos,
                                       .size = def.size,
                                       .color = def.color,
                                       .op = std::move(def.op)});
    Label(&b->transform(), {.name = "Label",
                            .text = std::move(def.text),
                            .key = std::move(def.key),
                            .size = def.size,
                            .fontSize = def.fontSize,
                            .color = kWhite,
                            .bold = true});
    return b;
}

}  // namespace

SetPanel* BuildSetPanel(Transform* canvas) {
    GameObject* root = PanelRoot(canvas, "SetPanel");
    platform::Image* backdrop =
        FullScreen(&root->transform(), "Backdrop")->gameObject().AddComponent<platform::Image>();
    backdrop->color = kSky;
    Transform* content = &root->transform();

    BackButton(content, *root, "OnBackClick");
    // Under the bar of back and music, so a long title never runs into them.
    platform::Text* title = Label(content, {.name = "Title",
                                            .key = "Set_Title",
                                            .anchor = kTop,
                                            .pos = {0, -268},
                                            .size = {900, 96},
                                            .fontSize = 62,
                                            .color = kWhite,
                                            .bold = true});
    title->outline = true;
    title->outlineDistance = {4, -4};
    // Music on and off share the top-right corner: one shows at a time.
    constexpr Vec2 kMusicAt{-190, -130}, kMusicSize{300, 130};
    platform::Button* on = PillButton(content, *root,
                                      {.name = "MusicOn",
                                       .anchor = kTopRight,
                                       .pos = kMusicAt,
                                       .size = kMusicSize,
                                       .color = kGreen,
                                       .op = "OnMusicOnClick",
                                       .key = "Set_MusicOn"});
    platform::Button* off = PillButton(content, *root,
                                       {.name = "MusicOff",
                                        .anchor = kTopRight,
                                        .pos = kMusicAt,
                                        .size = kMusicSize,
                                        .color = kGrey,
                                        .op = "OnMusicOffClick",
                                        .key = "Set_MusicOff"});

    // One card behind every row, with a little air above the first and below the last.
    constexpr int kRows = 10;
    constexpr float kAir = 20;
    const float top = RowY(0) + kRowStep * 0.5f + kAir;
    const float bottom = RowY(kRows - 1) - kRowStep * 0.5f - kAir;
    Shape(content, {.name = "Card",
                    .anchor = kBottom,
                    .pos = {0, (top + bottom) * 0.5f},
                    .size = {1010, top - bottom},
                    .color = kCard,
                    .radius = 56});

    auto* panel = root->AddComponent<SetPanel>();
    panel->musicOn = &on->gameObject();
    panel->musicOff = &off->gameObject();

    RowLabel(content, 0, "Set_Mission");
    panel->missionNum = NumberField(content, "MissionNum", 0, true, "Set_MissionHint");
    // Scene data starts it at no forced mission, so a plain apply goes through.
    panel->missionNum->SetTextWithoutNotify("0");
    RowLabel(content, 1, "Set_Collider");
    panel->colliderSet = Switch(content, "ColliderSet", 1);
    RowLabel(content, 2, "Set_TimeScale");
    platform::Text* scale = nullptr;
    panel->timeScaleSet = SpeedSlider(content, *root, 2, &scale);
    panel->scaleValue = scale;
    RowLabel(content, 3, "Set_BestScore");
    panel->bestScore = NumberField(content, "BestScore", 3, true);
    RowLabel(content, 4, "Set_Gold");
    panel->goldSet = NumberField(content, "GoldSet", 4, true);
    RowLabel(content, 5, "Set_XSpeed");
    panel->xSpeedSet = NumberField(content, "XSpeedSet", 5, false);
    RowLabel(content, 6, "Set_Gravity");
    panel->gravitySet = NumberField(content, "GravitySet", 6, false);
    RowLabel(content, 7, "Set_UpSpeed");
    panel->upSpeedSet = NumberField(content, "UpSpeedSet", 7, false);
    RowLabel(content, 8, "Set_DoubleJump");
    panel->doubleJumpSet = Switch(content, "DoubleJumpSet", 8);
    RowLabel(content, 9, "Set_LongJump");
    panel->longJumpSet = Switch(content, "LongJumpSet", 9);

    PillButton(content, *root,
               {.name = "SubmitButton",
                .pos = {0, 340},
                .size = {640, 150},
                .op = "OnSubmit",
                .key = "Set_Submit",
                .fontSize = 64});
    // The social row along the bottom, three across.
    constexpr float kSocialY = 150, kSocialX = 340;
    for (platform::Button* social : {PillButton(content, *root,
                                                {.name = "FaceBookButton",
                                                .pos = {-kSocialX, kSocialY},
                                                .color = kFaceBook,
                                                .op = "OnFaceBookClick",
                                                .text = "Facebook"}),
                                     PillButton(content, *root,
                                                {.name = "TwitterButton",
                                                .pos = {0, kSocialY},
                                                .color = kTwitter,
                                                .op = "OnTwitterClick",
                                                .text = "Twitter"}),
                                     PillButton(content, *root,
                                                {.name = "EmailButton",
                                                .pos = {kSocialX, kSocialY},
                                                .color = kPurple,
                                                .op = "OnEmailClick",
                                                .key = "Set_Email"})})
        OnlyOnAndroid(social->gameObject());
    return panel;
}

}  // namespace scene
