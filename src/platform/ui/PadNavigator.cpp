/*
 * Lets a gamepad move a focus ring over buttons and toggles and press the focused one. Each frame
 * Update() rebuilds the list of widgets that can be reached, repairs the focus if its widget has
 * left that list, then applies the D-pad and the A button. LateUpdate() only draws: it fits the
 * ring built in Awake() around whatever has the focus, or hides it. The focus here is separate
 * from the EventSystem's selection, though the EventSystem's raycast decides which widgets are
 * reachable.
 */
#include "platform/ui/PadNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// One flag for all navigators, so suspending stops every one of them.
bool gSuspended = false;

Vec2 Centre(const Selectable& s) {
    const RectTransform* rt = s.gameObject().GetComponent<RectTransform>();
    if (!rt) return {0, 0};
    const Rect r = rt->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void Collect(Transform& t, std::vector<Selectable*>& out) {
    GameObject& o = t.gameObject();
    // Checking the object's own flag is enough: its parents were checked on the way down, and
    // Focusable() checks the canvas with everything above it.
    if (!o.activeSelf()) return;
    if (auto* b = o.GetComponent<Button>())
        out.push_back(b);
    else if (auto* g = o.GetComponent<Toggle>())
        out.push_back(g);
    for (Transform* c : t.children()) Collect(*c, out);
}

}  // namespace

PELLORA_STATIC_RESET({ gSuspended = false; });

void PadNavigator::SetSuspended(bool s) {
    gSuspended = s;
}
bool PadNavigator::suspended() {
    return gSuspended;
}

std::vector<Selectable*> PadNavigator::Focusable() const {
    std::vector<Canvas*> canvases;
    Canvas::DrawOrder(gameObject().scene(), canvases);
    std::vector<Selectable*> all, out;
    for (Canvas* c : canvases)
        if (c->renderMode == RenderMode::ScreenSpaceOverlay && c->gameObject().activeInHierarchy())
            Collect(c->transform(), all);
    const EventSystem& es = EventSystem::Of(gameObject().scene());
    for (Selectable* s : all) {
        // Needs its own test, because the raycast also names a locked widget as the handler.
        if (!s->IsInteractable()) continue;
        // Covered by a screen above it (a modal panel, the next screen coming in): not this one's.
        if (es.Raycast(Centre(*s)).handler != s) continue;
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vec2 pa = Centre(*a), pb = Centre(*b);
        if (std::abs(pa.y - pb.y) > 8) return pa.y > pb.y;  // y up: higher first
        return pa.x < pb.x;
    });
    return out;
}

void PadNavigator::Awake() {
    // The ring: four bars on a canvas of its own, above every screen.
    GameObject* overlay = GameObject::Create("PadFocus");
    overlay->transform().SetParent(&transform(), false);
    overlay->AddComponent<Canvas>()->sortingOrder = 10000;
    RectTransform* ring = RectTransform::Create("Ring", &overlay->transform());
    // Anchored and pivoted at the bottom-left, the ring can be placed by its corner in plain
    // canvas units.
    ring->anchorMin = ring->anchorMax = {0, 0};
    ring->pivot = {0, 0};
    ring_ = ring;
    for (int i = 0; i < 4; ++i) {
        RectTransform* side = RectTransform::Create("Side", &ring->transform());
        Image* img = side->gameObject().AddComponent<Image>();
        img->color = {1, 0.86f, 0.2f, 1};
        img->cornerRadius = 6;
        // The bars lie on a canvas in front, where a hit on them would swallow taps and make
        // neighbouring widgets look covered to Focusable().
        img->raycastTarget = false;
        sides_[i] = img;
    }
    ring->gameObject().SetActive(false);
}

// Moves the focus to the best widget in the direction (dx, dy), a unit step along one axis. The
// list must not be empty, since a missing focus takes its first entry; Update() returns early in
// that case.
void PadNavigator::Move(float dx, float dy, const std::vector<Selectable*>& all) {
    Selectable* from = focused_.get();
    if (!from) {
        focused_ = all.front();
        return;
    }
    const Vec2 p = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vec2 d = Centre(*s) - p;
        // The dot product is the distance ahead and the cross product below the distance to the
        // side, both in screen pixels.
        const float along = d.x * dx + d.y * dy;
        // Widgets behind or level with the focus are no candidates; when none is left, the focus
        // stays where it is.
        if (along <= 1) continue;
        const float across = std::abs(d.x * dy - d.y * dx);
        // Straight ahead wins over nearer but off to the side.
        const float score = along + across * 2.5f;
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    if (best) focused_ = best;
}

void PadNavigator::Update() {
    if (gSuspended || !Gamepad::inUse()) {
        // Without a focus, LateUpdate() hides the ring.
        focused_.reset();
        return;
    }
    const std::vector<Selectable*> all = Focusable();
    if (all.empty()) {
        focused_.reset();
        return;
    }
    // Covers the first frame of pad use as well as a focused widget that was hidden, locked,
    // covered or destroyed.
    if (std::find(all.begin(), all.end(), focused_.get()) == all.end()) focused_ = all.front();
    if (Gamepad::GetButtonDown(PadButton::DPadUp)) Move(0, 1, all);
    if (Gamepad::GetButtonDown(PadButton::DPadDown)) Move(0, -1, all);
    if (Gamepad::GetButtonDown(PadButton::DPadLeft)) Move(-1, 0, all);
    if (Gamepad::GetButtonDown(PadButton::DPadRight)) Move(1, 0, all);
    // Read after the moves, so a direction and A in the same frame press the newly focused widget.
    // The click is called directly, with no pointer down or up before it.
    if (Gamepad::GetButtonDown(PadButton::A))
        if (Selectable* s = focused_.get()) s->OnPointerClick();
}

void PadNavigator::LateUpdate() {
    RectTransform* ring = ring_.get();
    if (!ring) return;
    Selectable* s = focused_.get();
    const RectTransform* rt = s ? s->gameObject().GetComponent<RectTransform>() : nullptr;
    ring->gameObject().SetActive(rt != nullptr);
    if (!rt) return;
    const Canvas* c = ring->canvas();
    // ScreenRect() is in pixels and the ring in units of its own canvas, which may scale
    // differently from the widget's. At a factor of 2, a widget at x 200 and 300 wide gives a ring
    // at 100 - 14 = 86, 150 + 28 = 178 wide.
    const float k = c ? c->scaleFactor() : 1.0f;
    const Rect r = rt->ScreenRect();
    // Bars 10 wide set 14 outside the widget leave a gap of 4 between them.
    const float pad = 14, w = 10;  // canvas units
    const Vec2 pos{r.x / k - pad, r.y / k - pad};
    const Vec2 size{r.width / k + 2 * pad, r.height / k + 2 * pad};
    ring->anchoredPosition = pos;
    ring->sizeDelta = size;
    // Bottom, top, left and right, measured from the ring's corner and matched by index with the
    // sizes below. In a ring 178 high the top bar starts at 168.
    const Vec2 at[4] = {{0, 0}, {0, size.y - w}, {0, 0}, {size.x - w, 0}};
    const Vec2 sz[4] = {{size.x, w}, {size.x, w}, {w, size.y}, {w, size.y}};
    for (int i = 0; i < 4; ++i) {
        RectTransform* side = sides_[i]->gameObject().GetComponent<RectTransform>();
        side->anchorMin = side->anchorMax = {0, 0};
        side->pivot = {0, 0};
        side->anchoredPosition = at[i];
        side->sizeDelta = sz[i];
    }
}

}  // namespace platform
