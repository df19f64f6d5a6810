/*
 * Finds the widget under the pointer and turns the frame's pointer state into down, drag, up and
 * click calls. Raycast() goes through the canvases from the front to the back, and the graphic it
 * finds leads up the tree to its widget. ProcessPointer() remembers the pressed widget between
 * frames, so drags and the release reach it even when the pointer has left it. Focus is kept apart
 * from the press and lasts until another press or SetSelected() moves it.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Topmost hit in the subtree of object: children from the last to the first
// before the object itself, the reverse of drawing order. A root canvas lays
// itself out (its layout is given), so its own RectTransform is skipped.
Graphic* TopmostIn(const GameObject& object, const RectTransform::Layout& above,
                   const CanvasGroup::State& group, float scale, Vec2 screen, bool isCanvas) {
    if (!object.activeInHierarchy()) return nullptr;
    const CanvasGroup::State state = CanvasGroup::Apply(group, object);
    if (!state.blocksRaycasts) return nullptr;
    const RectTransform* rt = isCanvas ? nullptr : object.GetComponent<RectTransform>();
    const RectTransform::Layout layout = rt ? rt->LayoutIn(above) : above;

    // Children are searched before this object's own rectangle is tested, so a child that sticks
    // out of its parent can still be hit.
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = TopmostIn((*it)->gameObject(), layout, state, scale, screen, false))
            return g;

    const Rect r = layout.CanvasRect();
    // Layouts are in canvas units and the pointer in pixels: at scale 1.5, x 100 and width 200
    // become 150 and 300.
    const Rect px(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
    if (!px.Contains(screen)) return nullptr;
    const auto& comps = object.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

// The nearest enabled widget wins even when it is locked; the callers test IsInteractable()
// themselves. The climb ends at the first canvas, whose own object is still searched.
Selectable* HandlerOf(const Graphic& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                return s;
        if (o.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::Of(Scene& scene) {
    EventSystem& es = scene.Service<EventSystem>();
    es.scene_ = &scene;
    return es;
}

EventSystem& EventSystem::current() {
    return Of(*Scene::Current());
}

Scene* EventSystem::scene() const {
    return scene_ ? scene_ : Scene::Current();
}

EventSystem::Hit EventSystem::Raycast(Vec2 screen) const {
    Scene* s = scene();
    if (!s) return {};
    Canvas::DrawOrder(*s, order_);
    const std::vector<Canvas*>& order = order_;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Canvas& c = **it;
        if (c.renderMode != RenderMode::ScreenSpaceOverlay) continue;
        // Groups above a root canvas still count.
        const Transform* up = c.transform().parent();
        const CanvasGroup::State above =
            up ? CanvasGroup::Collect(up->gameObject()) : CanvasGroup::State{};
        if (Graphic* g =
                TopmostIn(c.gameObject(), c.RootLayout(), above, c.scaleFactor(), screen, true))
            return {g, HandlerOf(*g)};
    }
    return {};
}

void EventSystem::SetSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    // Stored before the callback, so code run by OnDeselect() already sees the new selection.
    selected_ = s;
    if (old) SafeCall([&] { old->OnDeselect(); });
}

void EventSystem::ProcessPointer(bool down, bool up, Vec2 screen) {
    if (down) {
        const Hit hit = Raycast(screen);
        Selectable* target = hit.handler && hit.handler->IsInteractable() ? hit.handler : nullptr;
        // Pressing anywhere else ends the edit of a focused field.
        if (selected() != target) SetSelected(nullptr);
        // A press on nothing or on a locked widget stores null here, so its drag and release go
        // nowhere.
        pressed_ = target;
        if (target) SafeCall([&] { target->OnPointerDown(screen); });
        // Drags are measured from here, so a pointer that rests sends none.
        last_ = screen;
    } else if (Selectable* p = pressed_.get(); p && screen != last_) {
        SafeCall([&] { p->OnDrag(screen); });
        last_ = screen;
    }
    if (!up) return;
    Selectable* p = pressed_.get();
    // Cleared before the callbacks run, so pressed() is already null inside them; p carries the
    // widget through the rest of the release.
    pressed_.reset();
    if (!p) return;
    SafeCall([&] { p->OnPointerUp(screen); });
    // The hit is taken again after OnPointerUp(), which may have moved, hidden or locked
    // something.
    const Hit hit = Raycast(screen);
    if (hit.handler != p || !p->IsInteractable()) return;
    SafeCall([&] { p->OnPointerClick(); });
    // A field that took the tap keeps the focus until the next press elsewhere.
    if (p->wantsFocus() && p->isActiveAndEnabled()) SetSelected(p);
}

}  // namespace platform
