/*
 * Offers two ways to press a widget: Click calls its pointer handlers directly, while the taps
 * hand a screen point to the scene's EventSystem.
 */
#include "platform/ui/UiTesting.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

bool UiTesting::Click(Selectable& widget) {
    if (!widget.IsInteractable()) return false;
    const Vec2 at = [&] {
        const RectTransform* rt = widget.GetComponent<RectTransform>();
        return rt ? rt->ScreenRect().center() : Vec2(0, 0);
    }();
    // Each handler is guarded separately, so an error in one does not skip the release or the
    // click, and Click still returns true.
    SafeCall([&] { widget.OnPointerDown(at); });
    SafeCall([&] { widget.OnPointerUp(at); });
    SafeCall([&] { widget.OnPointerClick(); });
    return true;
}

void UiTesting::TapOn(const Selectable& widget) {
    const RectTransform* rt = widget.GetComponent<RectTransform>();
    Tap(widget.gameObject().scene(), rt ? rt->ScreenRect().center() : Vec2(0, 0));
}

void UiTesting::Tap(Vec2 screen) {
    Tap(*Scene::Current(), screen);
}

void UiTesting::Tap(Scene& scene, Vec2 screen) {
    // Press and release go in one call, so no drag happens between them.
    EventSystem::Of(scene).ProcessPointer(true, true, screen);
}

}  // namespace platform
