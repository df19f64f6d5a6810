/*
 * Flattens a scene's canvases into one list of graphics to draw. Collect takes the canvases in
 * draw order and starts a Walk at each, which goes depth first and hands layout and group state
 * from parent to child. An object's own graphics are pushed before its children's, so children
 * draw on top.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

struct Walk {
    const Canvas* canvas;
    float scale;
    std::vector<UIDrawItem>& out;

    void Visit(const GameObject& object, const RectTransform::Layout& above,
               const CanvasGroup::State& group, bool isCanvas) {
        if (!object.activeInHierarchy()) return;
        const CanvasGroup::State state = CanvasGroup::Apply(group, object);
        // The canvas object starts from RootLayout, which is already its own rectangle, so its
        // RectTransform must not be applied on top.
        const RectTransform* rt = isCanvas ? nullptr : object.GetComponent<RectTransform>();
        const RectTransform::Layout layout = rt ? rt->LayoutIn(above) : above;
        if (state.alpha > 0) {
            for (auto& c : object.components()) {
                auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || !g->isActiveAndEnabled()) continue;
                const Color color = g->DrawColor(state.alpha);
                if (color.a <= 0) continue;
                const Rect r = layout.CanvasRect();
                out.push_back({g, canvas, r,
                               Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale),
                               color});
            }
        }
        // A faded group can still have children with groups that ignore it.
        for (const Transform* ch : object.transform().children())
            Visit(ch->gameObject(), layout, state, false);
    }
};

}  // namespace

void UIDrawList::Collect(Scene& scene, std::vector<UIDrawItem>& out) {
    out.clear();
    static thread_local std::vector<Canvas*> canvases;
    Canvas::DrawOrder(scene, canvases);
    for (const Canvas* c : canvases) {
        const Transform* up = c->transform().parent();
        // Groups on the canvas's ancestors still count, and Visit applies only those from the
        // canvas down.
        const CanvasGroup::State above =
            up ? CanvasGroup::Collect(up->gameObject()) : CanvasGroup::State{};
        Walk{c, c->scaleFactor(), out}.Visit(c->gameObject(), c->RootLayout(), above, true);
    }
}

}  // namespace platform
