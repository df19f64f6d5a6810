/*
 * Makes the UI objects and animation parts that panels are put together from. Shape and Label
 * place their object through Node, and the buttons add a Button to an image and bind its press, by
 * handler name, to the panel object. PanelRoot and ContentGroup give a panel its frame: the clips
 * find the group by the name kContent, so whatever hangs directly under the root neither scales
 * nor fades. PanelController joins the enter, idle and leave clips into states, and the clips'
 * events call the panel when a motion ends.
 */
#include "scene/panels/PanelWidgets.h"

#include <algorithm>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/panels/EnterSkip.h"
#include "scene/panels/LocalizedText.h"

namespace panel_widgets {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::Vec3;

// Both anchors share one point, so sizeDelta is the object's real size and does not follow the
// parent's. With the pivot in the middle, pos moves the centre: at kTopLeft, {120, -130} with size
// {170, 170} covers 35 to 205 across and 45 to 215 down.
platform::RectTransform* Node(platform::Transform* parent, NodeDef def) {
    platform::RectTransform* rt = platform::RectTransform::Create(std::move(def.name), parent);
    rt->anchorMin = rt->anchorMax = def.anchor;
    rt->pivot = kCentre;
    rt->anchoredPosition = def.pos;
    rt->sizeDelta = def.size;
    return rt;
}

platform::RectTransform* FullScreen(platform::Transform* parent, std::string name) {
    platform::RectTransform* rt = platform::RectTransform::Create(std::move(name), parent);
    rt->SetStretch();
    return rt;
}

platform::Image* Shape(platform::Transform* parent, ShapeDef def) {
    platform::RectTransform* rt =
        Node(parent,
             {.name = std::move(def.name), .anchor = def.anchor, .pos = def.pos, .size = def.size});
    platform::Image* image = rt->gameObject().AddComponent<platform::Image>();
    image->color = def.color;
    // A negative radius, such as kPill, becomes half the shorter side: 360 × 120 gets 60, and 84 ×
    // 84 gets 42, a full circle. Zero is kept as given.
    image->cornerRadius = def.radius < 0 ? std::min(def.size.x, def.size.y) * 0.5f : def.radius;
    // Pictures pass taps through; only buttons take them.
    image->raycastTarget = false;
    return image;
}

platform::Text* Label(platform::Transform* parent, LabelDef def) {
    platform::RectTransform* rt =
        Node(parent,
             {.name = std::move(def.name), .anchor = def.anchor, .pos = def.pos, .size = def.size});
    platform::Text* label = rt->gameObject().AddComponent<platform::Text>();
    // The key is copied, not moved, because the test and the component below still read it.
    label->text = def.key.empty() ? std::move(def.text) : def.key;
    label->fontSize = def.fontSize;
    label->color = def.color;
    label->bold = def.bold;
    // Labels never swallow a tap meant for the button under them.
    label->raycastTarget = false;
    // Without a key no component is added, so a number or a fixed word stays as the code last
    // wrote it.
    if (!def.key.empty()) label->gameObject().AddComponent<LocalizedText>(std::move(def.key));
    return label;
}

platform::Button* RoundButton(platform::Transform* parent, platform::GameObject& panel,
                              ButtonDef def) {
    platform::Image* face = Shape(parent, {.name = std::move(def.name),
                                           .anchor = def.anchor,
                                           .pos = def.pos,
                                           .size = def.size,
                                           .color = def.color});
    // Shape switched this off; the button needs it back on to receive taps.
    face->raycastTarget = true;
    platform::Button* button = face->gameObject().AddComponent<platform::Button>();
    button->targetGraphic = face;
    // Bound to the object and a name, not to a component, so a builder can make the button before
    // it adds the panel's component, as BuildPlayerSetPanel does with its back button.
    button->onClick.AddBinding(&panel, std::move(def.op));
    return button;
}

platform::Button* TouchArea(platform::Transform* parent, std::string name,
                            platform::GameObject& panel, std::string op) {
    platform::RectTransform* rt = FullScreen(parent, std::move(name));
    platform::Image* hit = rt->gameObject().AddComponent<platform::Image>();
    // Alpha 0 keeps the area unseen, while the image still gives the button something to be hit
    // on.
    hit->color = {1, 1, 1, 0};
    platform::Button* button = rt->gameObject().AddComponent<platform::Button>();
    // No tint: the whole screen must not flash on a touch.
    button->colors.pressedColor = {1, 1, 1, 1};
    button->onClick.AddBinding(&panel, std::move(op));
    return button;
}

platform::GameObject* PanelRoot(platform::Transform* canvas, std::string name) {
    platform::RectTransform* rt = FullScreen(canvas, std::move(name));
    // Switched off before anything is added to it, so the components a builder adds later do not
    // start until the panel is shown.
    rt->gameObject().SetActive(false);
    return &rt->gameObject();
}

platform::Image* DimBackdrop(platform::Transform* root) {
    // The radius has to be given: the default would turn the square into a disc. Being a Shape,
    // the backdrop does not stop taps.
    return Shape(root, {.name = "Backdrop", .size = {4000, 4000}, .color = kDim, .radius = 0});
}

// The clips look their target up by this name and fade it through the CanvasGroup, so a panel
// using them needs both.
platform::Transform* ContentGroup(platform::GameObject& root) {
    platform::RectTransform* rt = FullScreen(&root.transform(), std::string(kContent));
    rt->gameObject().AddComponent<platform::CanvasGroup>();
    return &rt->transform();
}

platform::Button* BackButton(platform::Transform* parent, platform::GameObject& panel,
                             std::string op) {
    constexpr Vec2 kSize{170, 170};
    platform::Button* back = RoundButton(parent, panel,
                                         {.name = "BackButton",
                                          .anchor = kTopLeft,
                                          .pos = {120, -130},
                                          .size = kSize,
                                          .color = kDim,
                                          .op = std::move(op)});
    Label(&back->transform(), {.name = "Label",
                               .key = "Panel_Back",
                               .size = kSize,
                               .fontSize = 44,
                               .color = kWhite,
                               .bold = true});
    return back;
}

platform::Text* GoldBadge(platform::Transform* parent) {
    platform::Image* pill = Shape(parent, {.name = "GoldBadge",
                                           .anchor = kTopRight,
                                           .pos = {-220, -130},
                                           .size = {360, 120},
                                           .color = kDim});
    Shape(&pill->transform(),
          {.name = "Coin", .anchor = kLeft, .pos = {70, 0}, .size = {84, 84}, .color = kGold});
    // In the 360-wide pill the number's box runs from 100 to 340. Aligned right, a longer number
    // grows leftwards, towards the coin that ends at 112.
    platform::Text* gold = Label(&pill->transform(), {.name = "Gold",
                                                      .text = "0",
                                                      .pos = {40, 0},
                                                      .size = {240, 110},
                                                      .fontSize = 60,
                                                      .color = kWhite,
                                                      .bold = true});
    gold->alignment = platform::TextAnchor::MiddleRight;
    return gold;
}

// Decided once, when the panel is built. On Android the button is left as it is, not switched on.
void OnlyOnAndroid(platform::GameObject& button) {
    if (platform::Application::platform() != platform::RuntimePlatform::Android)
        button.SetActive(false);
}

// Grows a little past full size and settles back. With 0.35 seconds, the scale reaches 1.04 and
// the fade completes at 0.245, then the scale returns to 1 at 0.35, when UIReady is called.
std::shared_ptr<AnimationClip> EnterClip(std::string name, float seconds) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    const float pop = seconds * 0.7f;
    clip->SetLocalScale(
        kContent,
        {{0, Vec3(0.82f, 0.82f, 1)}, {pop, Vec3(1.04f, 1.04f, 1)}, {seconds, Vec3(1, 1, 1)}});
    clip->SetAlpha(kContent, AnimationCurve::Linear(0, 0, pop, 1));
    clip->AddEvent(seconds, "UIReady");
    return clip;
}

// Moves nothing; the length is set by hand because there are no keys to give the looping state
// one.
std::shared_ptr<AnimationClip> IdleClip() {
    auto clip = std::make_shared<AnimationClip>("idle");
    clip->SetLength(1);
    return clip;
}

std::shared_ptr<AnimationClip> LeaveClip(float seconds) {
    auto clip = std::make_shared<AnimationClip>("leave");
    clip->SetLocalScale(kContent, {{0, Vec3(1, 1, 1)}, {seconds, Vec3(0.86f, 0.86f, 1)}});
    clip->SetAlpha(kContent, AnimationCurve::Linear(0, 1, seconds, 0));
    // Both events fall on the clip's last moment, so Exit is added first to keep it ahead of
    // ChangeGameState.
    clip->AddEvent(seconds, "Exit");
    clip->AddEvent(seconds, "ChangeGameState");
    return clip;
}

// Leave names no following state, unlike Enter, so the controller does not lead back to Idle by
// itself once the panel has left.
void AddLeave(AnimatorController& c) {
    c.AddTrigger("Exit");
    c.AddState("Leave", LeaveClip());
    // From wherever the panel is, but a leave already under way is not restarted.
    c.AddAnyStateTransition("Leave", {AnimatorCondition::Trigger("Exit")}).canTransitionToSelf =
        false;
}

// These are names of animator states, not of clips; a panel whose entry state is not called Enter
// must pass its own.
void SkipEnterOnTap(platform::GameObject& panel, std::vector<std::string> states) {
    panel.AddComponent<EnterSkip>()->states = std::move(states);
}

// The entry state is called Enter whatever name the clip carries, which keeps it in step with the
// default of SkipEnterOnTap. Enter plays once and passes to Idle, which loops until the Exit
// trigger.
std::shared_ptr<AnimatorController> PanelController(std::shared_ptr<AnimationClip> enter) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Enter", std::move(enter), false, "Idle");
    c->AddState("Idle", IdleClip(), true);
    AddLeave(*c);
    return c;
}

}  // namespace panel_widgets
