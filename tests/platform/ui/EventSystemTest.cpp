// Pointer hit testing and clicks through the EventSystem.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestHelpers.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

namespace {

using namespace platform;
using ui_test::MakeButton;
using ui_test::UiTest;

// Adds a click log to the UI fixture. Buttons made by Counted append their name to one shared
// list, so a test can compare both who was clicked and in what order.
class Clicks : public UiTest {
  protected:
    // Counts clicks per button name.
    Button* Counted(Transform& parent, const std::string& name, Vec2 centre,
                    Vec2 size = {200, 100}) {
        Button* b = MakeButton(parent, name, centre, size);
        // The name is captured by value because the listener runs after the argument may be gone.
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    EventSystem& es() { return EventSystem::Of(*scene); }
    // The flags say whether the pointer went down and whether it went up in this step, so true,
    // true is a whole tap in one call. Elsewhere true, false starts a press, false, false moves
    // the pointer and false, true releases it.
    void Tap(Vec2 p) { es().ProcessPointer(true, true, p); }
    std::vector<std::string> clicked;
};

TEST_F(Clicks, TopmostElementTakesTheClick) {
    // Later siblings lie over earlier ones; children over their parent.
    Counted(root(), "Under", {540, 960}, {400, 400});
    Button* over = Counted(root(), "Over", {540, 960}, {200, 200});
    // Place anchors to the parent's lower-left corner, so (100, 100) inside the 200-unit Over is
    // canvas point (540, 960).
    Counted(over->transform(), "Child", {100, 100}, {50, 50});  // centre of Over

    Tap({540, 960});
    Tap({540 + 80, 960});   // on Over, off the child
    // Over spans x 440 to 640 and Under 340 to 740, so 690 misses Over and still lands on Under.
    Tap({540 + 150, 960});  // on Under only
    Tap({10, 10});          // on nothing
    EXPECT_EQ(clicked, (std::vector<std::string>{"Child", "Over", "Under"}));
}

TEST_F(Clicks, HigherSortingOrderCanvasIsHitFirstWhateverItsCreationOrder) {
    Canvas* popup = ui_test::MakeCanvas("Popup", 10);
    Canvas* hud = ui_test::MakeCanvas("Hud", 0);  // made later, drawn below
    Counted(hud->transform(), "HudButton", {540, 960});
    Counted(popup->transform(), "PopupButton", {540, 960});
    Tap({540, 960});
    // Changed after a tap has already been handled: -1 now lies below the hud's 0, so the order
    // has to be read at the time of the hit test and not kept from creation.
    popup->sortingOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(clicked, (std::vector<std::string>{"PopupButton", "HudButton"}));
}

// The top button at the centre, the bottom one under it; each case changes
// the top button's state and says who gets the tap.
struct BlockCase {
    const char* name;
    // Gets both the button and its parent, so a case can change the element itself or something
    // above it in the tree.
    std::function<void(Button& top, GameObject& topGroupHolder)> change;
    const char* expected;  // "" = nobody
};

// googletest finds this by argument-dependent lookup and shows the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class TopState : public Clicks, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TopState, DecidesWhetherTheTapReachesTheButtonBelow) {
    Counted(root(), "Bottom", {540, 960});
    // Created after Bottom, so everything under it lies above Bottom. It is stretched over the
    // canvas, so Top's centre still reads in canvas units.
    auto* holder = RectTransform::Create("Holder", &root());
    holder->SetStretch();
    Button* top = Counted(holder->transform(), "Top", {540, 960});
    GetParam().change(*top, holder->gameObject());

    Tap({540, 960});
    const std::string who = clicked.empty() ? "" : clicked.front();
    EXPECT_EQ(who, GetParam().expected);
    // Looking at the first name alone would not notice a tap that reached both buttons.
    EXPECT_LE(clicked.size(), 1u);
}

// Besides the cases where Top keeps the tap, there are two kinds. Taking Top's graphic out of hit
// testing passes the tap down to Bottom, while a button that is hit but cannot click still covers
// Bottom, so nobody gets it. The last lambda turns the case name into the test name, so names must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    HitTesting, TopState,
    ::testing::Values(
        BlockCase{"Plain", [](Button&, GameObject&) {}, "Top"},
        BlockCase{"Inactive", [](Button& t, GameObject&) { t.gameObject().SetActive(false); },
                  "Bottom"},
        BlockCase{"ParentInactive", [](Button&, GameObject& h) { h.SetActive(false); }, "Bottom"},
        BlockCase{"GraphicNotARaycastTarget",
                  [](Button& t, GameObject&) { t.targetGraphic->raycastTarget = false; }, "Bottom"},
        BlockCase{"GraphicDisabled",
                  [](Button& t, GameObject&) { t.targetGraphic->setEnabled(false); }, "Bottom"},
        BlockCase{
            "GroupLetsHitsThrough",
            [](Button&, GameObject& h) { h.AddComponent<CanvasGroup>()->blocksRaycasts = false; },
            "Bottom"},
        BlockCase{"DisabledGroupHasNoSay",
                  [](Button&, GameObject& h) {
                      auto* g = h.AddComponent<CanvasGroup>();
                      g->blocksRaycasts = false;
                      // The same group left enabled gives Bottom, as in the case before, so this
                      // line alone brings the tap back to Top.
                      g->setEnabled(false);
                  },
                  "Top"},
        // A locked button still covers what is under it.
        BlockCase{"NotInteractable", [](Button& t, GameObject&) { t.setInteractable(false); }, ""},
        BlockCase{
            "GroupNotInteractable",
            [](Button&, GameObject& h) { h.AddComponent<CanvasGroup>()->interactable = false; },
            ""},
        BlockCase{"ButtonComponentDisabled", [](Button& t, GameObject&) { t.setEnabled(false); },
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clicks, ClickNeedsTheReleaseOverTheElementPressed) {
    Button* a = Counted(root(), "A", {300, 960});
    Counted(root(), "B", {800, 960});

    es().ProcessPointer(true, false, {300, 960});
    EXPECT_EQ(es().pressed(), a);
    es().ProcessPointer(false, true, {800, 960});  // dragged off onto B
    EXPECT_TRUE(clicked.empty());
    // The release ends the press even when it makes no click; otherwise A would stay pressed.
    EXPECT_EQ(es().pressed(), nullptr);

    es().ProcessPointer(true, false, {300, 960});
    es().ProcessPointer(false, false, {800, 960});  // out and back in
    // A spans x 200 to 400 and y 910 to 1010, so this release counts although it is not at the
    // point pressed, and the move out to B has not cancelled the press.
    es().ProcessPointer(false, true, {310, 950});
    EXPECT_EQ(clicked, std::vector<std::string>{"A"});

    // Hidden while held: no click on release.
    es().ProcessPointer(true, false, {300, 960});
    a->gameObject().SetActive(false);
    es().ProcessPointer(false, true, {300, 960});
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(Clicks, PressTintsTheTargetGraphicUntilRelease) {
    Button* b = MakeButton(root(), "B", {540, 960});
    Graphic& g = *b->targetGraphic;
    EXPECT_EQ(g.tint(), b->colors.normalColor);
    es().ProcessPointer(true, false, {540, 960});
    EXPECT_EQ(g.tint(), b->colors.pressedColor);
    es().ProcessPointer(false, true, {540, 960});
    EXPECT_EQ(g.tint(), b->colors.normalColor);

    b->setInteractable(false);
    // The button's own setter retints at once, so no frame has to run before this check.
    EXPECT_EQ(g.tint(), b->colors.disabledColor);
    // A group locking the button shows up at the next frame's refresh.
    b->setInteractable(true);
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Frames(1);
    EXPECT_EQ(g.tint(), b->colors.disabledColor);
    EXPECT_EQ(g.DrawColor().a, b->colors.disabledColor.a);
}

TEST_F(Clicks, FailingListenerIsLoggedAndTheOthersStillRun) {
    Button* b = Counted(root(), "B", {540, 960});
    b->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    int after = 0;
    // Added after the throwing listener, and listeners run in the order they were added, so it
    // counts up only if the raise carries on past the exception.
    b->onClick.AddListener([&] { ++after; });
    Tap({540, 960});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log->HasError("listener broke"));
}

TEST_F(Clicks, TappedInputFieldTakesTypingUntilAPressElsewhere) {
    Counted(root(), "Other", {540, 300});
    auto* rt = ui_test::Place(root(), "Field", {540, 960}, {400, 100});
    rt->gameObject().AddComponent<Image>();
    auto* field = rt->gameObject().AddComponent<InputField>();
    field->setContentType(InputField::ContentType::IntegerNumber);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    field->Type("5");  // not focused: ignored
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->keyboardType, InputField::KeyboardType::NumberPad);
    field->Type("4x2");
    // The press away from the field ends the edit and reports the text, and the same tap still
    // clicks Other. The x typed before was dropped by the integer filter, which leaves 42.
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"42"});
    EXPECT_EQ(clicked, std::vector<std::string>{"Other"});
}

TEST_F(Clicks, SliderFollowsTheDraggingPointer) {
    auto* rt = ui_test::Place(root(), "Slider", {540, 960}, {800, 60});  // x 140 .. 940
    rt->gameObject().AddComponent<Image>();
    auto* s = rt->gameObject().AddComponent<Slider>();
    s->setMaxValue(4);
    s->setWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // 200 of the 800 units is 0.25, and 0.25 of the maximum 4 is 1.
    es().ProcessPointer(true, false, {140 + 200, 960});   // a quarter
    // 590 / 800 is 0.7375, times 4 is 2.95, which rounds to 3. The bar covers y 930 to 990, so 900
    // is outside it: after the press, the slider keeps following the pointer wherever it goes.
    es().ProcessPointer(false, false, {140 + 590, 900});  // ~0.74 → 3, off the bar vertically
    es().ProcessPointer(false, true, {2000, 900});        // past the end: clamped
    EXPECT_EQ(seen, (std::vector<float>{1, 3, 4}));
}

TEST_F(Clicks, SmallerScreenMapsTapsThroughTheCanvasScale) {
    // Half the design size gives a scale of 0.5. Taps are in screen pixels while B is placed in
    // canvas units, so its centre (540, 960) is at pixel (270, 480).
    Screen::SetSize(540, 960);
    Counted(root(), "B", {540, 960});
    Tap({540, 960});  // canvas (1080, 1920): outside
    Tap({270, 480});
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});
    EXPECT_TRUE(es().IsPointerOverUI({270, 480}));
    EXPECT_FALSE(es().IsPointerOverUI({10, 10}));
}

TEST_F(Clicks, UiTestingClickRespectsTheButtonsState) {
    Button* b = Counted(root(), "B", {540, 960});
    EXPECT_TRUE(UiTesting::Click(*b));
    b->setInteractable(false);
    EXPECT_FALSE(UiTesting::Click(*b));
    b->setInteractable(true);
    b->gameObject().SetActive(false);
    EXPECT_FALSE(UiTesting::Click(*b));
    b->gameObject().SetActive(true);
    UiTesting::TapOn(*b);
    // Click returns whether the button took the click. The two refused calls add nothing, so the
    // entries come from the first Click and from TapOn.
    EXPECT_EQ(clicked, (std::vector<std::string>{"B", "B"}));
}

}  // namespace

namespace {

using namespace platform;

TEST_F(Clicks, InputModuleClicksFromTheEnginesPointer) {
    // With the module in the scene, what Input records takes effect when a frame runs, so these
    // checks need Frames(1) where the other tests call ProcessPointer directly.
    scene->CreateObject("EventSystem")->AddComponent<StandaloneInputModule>();
    Counted(root(), "B", {540, 960});
    Input::PointerDown(540, 960);
    Frames(1);
    EXPECT_TRUE(clicked.empty());  // pressed, not yet released
    EXPECT_NE(es().pressed(), nullptr);
    Input::PointerUp(545, 955);
    Frames(1);
    // A tap inside one frame clicks too.
    Input::PointerDown(540, 960);
    // Press and release both arrive before the next frame, so they have to be handled together, as
    // in Tap; looking only at whether the pointer is down at the frame would lose this click.
    Input::PointerUp(540, 960);
    Frames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"B", "B"}));
}

}  // namespace
