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

float RowY(int row) {
    return kFirstRowY - kRowStep * float(row);
}

// A row's name on the left of the card.
void RowLabel(Transform* parent, int row, const char* key) {
    platform::Text* label = KeyLabel(parent, std::string("Label_") + key, key, {0.5f, 0},
                                     {kLabelX, RowY(row)}, {480, 92}, 48, kInk);
    label->alignment = platform::TextAnchor::MiddleLeft;
}

// A number box: the text centred, a hint while it is empty. Read-only boxes
// show a value and take no taps.
platform::InputField* NumberField(Transform* parent, const char* name, int row, bool editable,
                                  const char* hintKey = nullptr) {
    platform::Image* box = Shape(parent, name, {0.5f, 0}, {kWidgetX, RowY(row)}, kWidgetSize,
                                 editable ? kField : kReadOnly, 24);
    box->raycastTarget = true;
    auto* field = box->gameObject().AddComponent<platform::InputField>();
    field->targetGraphic = box;
    // int32 with its sign: longer can only overflow.
    field->characterLimit = 11;
    field->textComponent = Label(&box->transform(), "Text", "", {0.5f, 0.5f}, {0, 0},
                                 {kWidgetSize.x - 40, 90}, 54, kInk, true);
    if (hintKey)
        field->placeholder = KeyLabel(&box->transform(), "Placeholder", hintKey, {0.5f, 0.5f},
                                      {0, 0}, {kWidgetSize.x - 40, 90}, 44, kGrey);
    if (!editable) {
        field->setInteractable(false);
        field->colors.disabledColor = {1, 1, 1, 1};
    }
    return field;
}

// A switch: the whole right half of the row takes the tap; the box at its
// right end shows a green check while it is on.
platform::Toggle* Switch(Transform* parent, const char* name, int row) {
    platform::Image* area =
        Shape(parent, name, {0.5f, 0}, {kWidgetX, RowY(row)}, kWidgetSize, {1, 1, 1, 0}, 0);
    area->raycastTarget = true;
    platform::Image* box =
        Shape(&area->transform(), "Box", {1, 0.5f}, {-50, 0}, {96, 96}, kField, 22);
    platform::Image* check =
        Shape(&box->transform(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {76, 76}, kGreen, 0);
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
    platform::Image* area =
        Shape(parent, "TimeScale", {0.5f, 0}, {kWidgetX - 95, y}, {240, 96}, {1, 1, 1, 0}, 0);
    area->raycastTarget = true;
    Shape(&area->transform(), "Background", {0.5f, 0.5f}, {0, 0}, {200, 18}, kReadOnly);
    platform::RectTransform* fillArea =
        Node(&area->transform(), "Fill Area", {0.5f, 0.5f}, {0, 0}, {200, 18});
    platform::Image* fill = Shape(&fillArea->transform(), "Fill", {0, 0}, {0, 0}, {0, 0}, kBlue, 9);
    fill->rectTransform()->anchorMax = {1, 1};
    fill->rectTransform()->pivot = {0, 0.5f};
    platform::RectTransform* handleArea =
        Node(&area->transform(), "Handle Slide Area", {0.5f, 0.5f}, {0, 0}, {200, 18});
    platform::Image* handle =
        Shape(&handleArea->transform(), "Handle", {0, 0.5f}, {0, 0}, {64, 64}, kBlue);

    auto* slider = area->gameObject().AddComponent<platform::Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->setMaxValue(2);
    slider->setMinValue(0.25f);
    slider->SetValueWithoutNotify(1);
    slider->onValueChanged.AddBinding(&panel, "OnValueChange");

    // Wide enough for a dragged value's full digits (0.4537143).
    *value =
        Label(parent, "ScaleValue", "1", {0.5f, 0}, {kWidgetX + 115, y}, {180, 96}, 36, kInk, true);
    return slider;
}

// A pill with a fixed or localised name on it.
platform::Button* PillButton(Transform* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                             Color color, GameObject& panel, const char* op, const char* text,
                             bool localised, int fontSize = 50) {
    platform::Button* b = RoundButton(parent, name, anchor, pos, size, color, panel, op);
    if (localised)
        KeyLabel(&b->transform(), "Label", text, {0.5f, 0.5f}, {0, 0}, size, fontSize, kWhite,
                 true);
    else
        Label(&b->transform(), "Label", text, {0.5f, 0.5f}, {0, 0}, size, fontSize, kWhite, true);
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
    platform::Text* title =
        KeyLabel(content, "Title", "Set_Title", {0.5f, 1}, {0, -268}, {900, 96}, 62, kWhite, true);
    title->outline = true;
    title->outlineDistance = {4, -4};
    platform::Button* on = PillButton(content, "MusicOn", {1, 1}, {-190, -130}, {300, 130}, kGreen,
                                      *root, "OnMusicOnClick", "Set_MusicOn", true, 46);
    platform::Button* off = PillButton(content, "MusicOff", {1, 1}, {-190, -130}, {300, 130}, kGrey,
                                       *root, "OnMusicOffClick", "Set_MusicOff", true, 46);

    // One card behind every row, with a little air above the first and below the last.
    constexpr int kRows = 10;
    const float top = RowY(0) + kRowStep * 0.5f + 20;
    const float bottom = RowY(kRows - 1) - kRowStep * 0.5f - 20;
    Shape(content, "Card", {0.5f, 0}, {0, (top + bottom) * 0.5f}, {1010, top - bottom}, kCard, 56);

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

    PillButton(content, "SubmitButton", {0.5f, 0}, {0, 340}, {640, 150}, kOrange, *root, "OnSubmit",
               "Set_Submit", true, 64);
    for (platform::Button* social :
         {PillButton(content, "FaceBookButton", {0.5f, 0}, {-340, 150}, {300, 120}, kFaceBook,
                     *root, "OnFaceBookClick", "Facebook", false, 46),
          PillButton(content, "TwitterButton", {0.5f, 0}, {0, 150}, {300, 120}, kTwitter, *root,
                     "OnTwitterClick", "Twitter", false, 46),
          PillButton(content, "EmailButton", {0.5f, 0}, {340, 150}, {300, 120}, kPurple, *root,
                     "OnEmailClick", "Set_Email", true, 46)})
        OnlyOnAndroid(social->gameObject());
    return panel;
}

}  // namespace scene
