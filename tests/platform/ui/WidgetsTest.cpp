// Widget behaviour: listeners and bindings, toggles, sliders, input fields,
// group alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UiTesting.h"

namespace {

using namespace platform;
using ui_test::MakeButton;
using ui_test::UiTest;

// Records the operations scene bindings call on its object.
class Receiver : public Behaviour<Receiver> {
  public:
    // One entry per call, kept on the component itself, so a test can tell which object's receiver
    // was reached.
    std::vector<std::string> calls;
    void OnStartClick() { calls.emplace_back("OnStartClick"); }
    // The string must match the one given to AddBinding, which names its target by object and
    // operation name rather than by a function.
    static constexpr auto kBindings = BindingTable<Receiver>({
        Op<&Receiver::OnStartClick>("OnStartClick"),
    });
};

TEST_F(UiTest, ButtonListenersRunInOrderAndCanBeRemoved) {
    Button* b = MakeButton(root(), "B", {540, 960});
    std::string seen;
    // The returned id is the handle for removing this one listener later.
    const int a = b->onClick.AddListener([&] { seen += "a"; });
    b->onClick.AddListener([&] {
        seen += "b";
        // Added during the raise: runs from the next one.
        b->onClick.AddListener([&] { seen += "c"; });
    });
    UiTesting::Click(*b);
    EXPECT_EQ(seen, "ab");

    b->onClick.RemoveListener(a);
    b->onClick.RemoveListener(999);  // unknown id: nothing
    seen.clear();
    // This raise runs b and then the c added by the first raise. b adds another c on the way,
    // which again waits for the next raise, so the result is bc and not bcc.
    UiTesting::Click(*b);
    EXPECT_EQ(seen, "bc");

    b->onClick.RemoveAllListeners();
    seen.clear();
    UiTesting::Click(*b);
    EXPECT_EQ(seen, "");
}

TEST_F(UiTest, SceneBindingsSurviveRemoveAllAndFollowACopy) {
    Button* b = MakeButton(root(), "Start", {540, 960});
    auto* r = b->gameObject().AddComponent<Receiver>();
    // The target is the button's own object, so in a copy the binding has to point at the copy,
    // just as targetGraphic has to point at the copy's image.
    b->onClick.AddBinding(&b->gameObject(), "OnStartClick");
    int runtime = 0;
    b->onClick.AddListener([&] { ++runtime; });

    GameObject* copy = scene->Instantiate(b->gameObject(), &root());
    auto* cb = copy->GetComponent<Button>();
    auto* cr = copy->GetComponent<Receiver>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->targetGraphic.get(), copy->GetComponent<Image>());
    UiTesting::Click(*cb);
    EXPECT_EQ(cr->calls.size(), 1u);  // the copy's own receiver
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(runtime, 0);  // runtime listeners stay with the original

    // Drops the runtime listener but not the scene binding: the next click reaches r while runtime
    // stays 0.
    b->onClick.RemoveAllListeners();
    UiTesting::Click(*b);
    EXPECT_EQ(r->calls.size(), 1u);
    EXPECT_EQ(runtime, 0);
}

TEST_F(UiTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    auto* rt = ui_test::Place(root(), "Toggle", {540, 960}, {100, 100});
    auto* check = ui_test::Place(rt->transform(), "Check", {50, 50}, {80, 80})
                      ->gameObject()
                      .AddComponent<Image>();
    auto* t = rt->gameObject().AddComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    // A new toggle starts switched on, so the first click turns it off and reports false.
    UiTesting::Click(*t);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
    t->setIsOn(false);  // no change, no report
    // Turns the toggle on and shows the check mark without raising the event, so the next click
    // reports a second false with no true in between.
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    UiTesting::Click(*t);
    t->setInteractable(false);
    // A locked toggle ignores the click, so neither the state nor the list changes.
    UiTesting::Click(*t);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(t->isOn());
}

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderValue : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, IsClampedAndRounded) {
    const SliderCase& c = GetParam();
    auto* s = root().gameObject().AddComponent<Slider>();
    s->setMaxValue(c.max);
    s->setMinValue(c.min);
    s->setWholeNumbers(c.whole);
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

// The rows cover values inside the range, beyond both ends, and rounding to whole numbers. NAN has
// its own row because comparisons with it are false, so a plain clamp can let it through; here it
// must end as the minimum, 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValue,
    ::testing::Values(SliderCase{0, 2, false, 0.75f, 0.75f}, SliderCase{0, 2, false, 5, 2},
                      SliderCase{0, 2, false, -1, 0}, SliderCase{0, 10, true, 3.4f, 3},
                      SliderCase{0, 10, true, 3.5f, 4}, SliderCase{0, 10, true, 99, 10},
                      SliderCase{1, 3, true, 0.2f, 1}, SliderCase{0, 2, false, NAN, 0}));

TEST_F(UiTest, SliderReclampsWhenItsRangeOrRoundingChanges) {
    auto* s = root().gameObject().AddComponent<Slider>();
    auto* fill = ui_test::Place(root(), "Fill", {0, 0}, {0, 0});
    // The slider shows its value by moving the right anchor of this rectangle, so anchorMax.x
    // should equal normalizedValue: 2.6 / 4 = 0.65.
    s->fillRect = fill;
    s->setMaxValue(4);
    s->setValue(2.6f);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.65f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.65f);
    // Rounds the current 2.6 to 3 and reports it; lowering the maximum to 2 then clamps that 3 and
    // reports 2.
    s->setWholeNumbers(true);
    s->setMaxValue(2);
    // Moves the value to 1 silently, so that raising the minimum to 2 has something to clamp. That
    // last change gives the second 2 in the list.
    s->SetValueWithoutNotify(1);
    s->setMinValue(2);  // empty range
    EXPECT_EQ(seen, (std::vector<float>{3, 2, 2}));
    // Minimum and maximum are both 2 here, so value minus minimum over the range would be 0 / 0;
    // an empty range reads as 0 instead.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

struct FieldCase {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

class FieldFilter : public UiTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldFilter, KeepsOnlyWhatTheContentTypeAccepts) {
    auto* f = root().gameObject().AddComponent<InputField>();
    f->setContentType(GetParam().type);
    // The same filter whether set from code or typed.
    f->setText(GetParam().typed);
    EXPECT_EQ(f->text(), GetParam().expected);
    // Emptied so that typing starts from nothing: a minus sign is kept only at the front, and
    // leftover text would change the result.
    f->setText("");
    // Type is ignored while the field is not focused, so it has to be activated first.
    f->ActivateInputField();
    f->Type(GetParam().typed);
    EXPECT_EQ(f->text(), GetParam().expected);
}

using CT = InputField::ContentType;
// Characters that do not fit are dropped one by one and the rest is kept, so 1.5 as an integer
// becomes 15 rather than being refused. A decimal keeps its first point and loses later ones:
// -1.2.3 becomes -1.23. Standard text keeps letters and spaces but not the line break.
INSTANTIATE_TEST_SUITE_P(
    Filters, FieldFilter,
    ::testing::Values(
        FieldCase{CT::IntegerNumber, "1234", "1234"}, FieldCase{CT::IntegerNumber, "12a3", "123"},
        FieldCase{CT::IntegerNumber, "-5", "-5"}, FieldCase{CT::IntegerNumber, "5-", "5"},
        FieldCase{CT::IntegerNumber, "--5", "-5"}, FieldCase{CT::IntegerNumber, "1.5", "15"},
        FieldCase{CT::IntegerNumber, " 7 ", "7"}, FieldCase{CT::IntegerNumber, "abc", ""},
        // Full-width and Arabic-Indic digits are not ASCII digits.
        FieldCase{CT::IntegerNumber, "\xef\xbc\x91\xd9\xa3", ""},
        FieldCase{CT::DecimalNumber, "-1.2.3", "-1.23"},
        FieldCase{CT::Standard, "金币 12\n", "金币 12"}));

TEST_F(UiTest, InputFieldReportsEditsAndEndsOnlyOnce) {
    auto* label =
        ui_test::Place(root(), "Label", {0, 0}, {0, 0})->gameObject().AddComponent<Text>();
    auto* hint = ui_test::Place(root(), "Hint", {0, 0}, {0, 0})->gameObject().AddComponent<Text>();
    auto* f = root().gameObject().AddComponent<InputField>();
    f->textComponent = label;
    f->placeholder = hint;
    // Counted in characters, not bytes: 金币 alone is six bytes of UTF-8, yet one more letter still
    // fits.
    f->characterLimit = 3;
    std::vector<std::string> changed, ended;
    f->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    f->ActivateInputField();
    f->Type("金币ab");  // cut at three characters
    f->Backspace();     // drops one whole character, not a byte
    EXPECT_EQ(f->text(), "金币");
    EXPECT_EQ(label->text, "金币");
    EXPECT_FALSE(hint->enabled());
    f->Submit();
    f->Submit();  // already ended
    // Raises no change event, so changed keeps its two entries, but the label and hint still have
    // to follow the text: the hint comes back once the field is empty.
    f->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->enabled());
    // Typing a whole string raises one event with the text after the cut, not one per character;
    // Backspace raises the second.
    EXPECT_EQ(changed, (std::vector<std::string>{"金币a", "金币"}));
    EXPECT_EQ(ended, std::vector<std::string>{"金币"});
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTreeUnlessAGroupIgnoresParents) {
    auto* outer = RectTransform::Create("Outer", &root());
    auto* inner = RectTransform::Create("Inner", &outer->transform());
    auto* img = inner->gameObject().AddComponent<Image>();
    img->color = {1, 0.5f, 1, 0.8f};
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* own = inner->gameObject().AddComponent<CanvasGroup>();
    own->alpha = 0.5f;

    // The two groups multiply to 0.5 * 0.5 = 0.25, which then scales the image's own alpha of 0.8.
    EXPECT_FLOAT_EQ(img->DrawColor(CanvasGroup::Collect(img->gameObject()).alpha).a, 0.8f * 0.25f);
    own->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::Collect(img->gameObject()).alpha, 0.5f);
    // Animations fade a group through its colour.
    own->SetAnimatedColor({1, 1, 1, 0.1f});
    // ignoreParentGroups is still set, so the result is 0.1 and not 0.1 * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::Collect(img->gameObject()).alpha, 0.1f);
}

}  // namespace

namespace {

using namespace platform;
using ui_test::UiTest;

TEST_F(UiTest, DrawListFollowsDrawingOrderAndLeavesOutWhatIsNotSeen) {
    Screen::SetSize(540, 960);
    // Made before the elements on the other canvas but given the higher sorting order, so its
    // popup must still come last in the list.
    Canvas* top = ui_test::MakeCanvas("Top", 5);
    auto* popup = ui_test::Place(top->transform(), "Popup", {540, 960}, {400, 400})
                      ->gameObject()
                      .AddComponent<Image>();
    auto* back = ui_test::Place(root(), "Back", {540, 960}, {1080, 1920})
                     ->gameObject()
                     .AddComponent<Image>();
    auto* label = ui_test::Place(back->transform(), "Label", {100, 100}, {50, 50})
                      ->gameObject()
                      .AddComponent<Text>();
    auto* hidden = ui_test::Place(root(), "Hidden", {0, 0}, {10, 10});
    hidden->gameObject().AddComponent<Image>();
    hidden->gameObject().SetActive(false);
    auto* faded = ui_test::Place(root(), "Faded", {0, 0}, {10, 10});
    faded->gameObject().AddComponent<Image>();
    // Fully transparent through its group, so it is left out although it is active; Half, at 0.5,
    // stays in.
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    auto* half = ui_test::Place(root(), "Half", {0, 0}, {10, 10});
    half->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* halfImage = half->gameObject().AddComponent<Image>();

    std::vector<UIDrawItem> items;
    // Items come out back to front: canvases by sorting order, then parents before their children
    // and earlier siblings before later ones.
    UIDrawList::Collect(*scene, items);
    // Six graphics were made; the inactive one and the fully faded one drop out.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic, back);
    EXPECT_EQ(items[1].graphic, label);
    EXPECT_EQ(items[2].graphic, halfImage);
    // The group's alpha is already multiplied into the item's colour, so whoever draws the list
    // need not look up groups again.
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f);
    EXPECT_EQ(items[3].graphic, popup);
    EXPECT_EQ(items[3].canvas, top);
    EXPECT_EQ(items[3].canvasRect, Rect(340, 760, 400, 400));
    // canvasRect is the centre less half the size, 540 - 200 = 340 and 960 - 200 = 760; the
    // half-size screen scales all four numbers by 0.5.
    EXPECT_EQ(items[3].screenRect, Rect(170, 380, 200, 200));
}

}  // namespace
