#pragma once
// Pointer input for the UI of a scene. Fed once a frame with the primary
// pointer (went down, went up, position in screen pixels with the origin at
// the bottom-left), it finds the topmost graphic under the pointer that takes
// hits and sends the press to the widget that owns it (the graphic's object or
// the nearest one above it):
//   - canvases by sorting order (higher first), then later siblings over
//     earlier ones, children over their parent, as they are drawn;
//   - inactive objects, disabled graphics and graphics with raycastTarget off
//     are not hit; a CanvasGroup with blocksRaycasts off lets hits through its
//     whole subtree;
//   - a hit graphic whose widget is not interactable (its flag, or a group
//     above it) swallows the press: nothing below it gets it.
// A click is a release over the same widget the pointer went down on.
// World-space canvases take no pointer events.
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Canvas;

class EventSystem : public SceneService {
  public:
    // The event system of a scene (of the current one).
    static EventSystem& Of(Scene& scene);
    static EventSystem& current();

    // One call per frame, after the input of the frame is known. A press and a
    // release in the same frame make a click.
    void ProcessPointer(bool down, bool up, Vec2 screen);

    struct Hit {
        Graphic* graphic = nullptr;
        // The widget the hit goes to, or nullptr when none owns the graphic.
        Selectable* handler = nullptr;
    };
    // What a press at this point would hit, in the scene this system belongs to.
    Hit Raycast(Vec2 screen) const;
    // True when a press there lands on the UI (so the game can ignore it).
    bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen).graphic != nullptr; }

    Selectable* pressed() const { return pressed_.get(); }
    // The focused widget (an input field being edited), or nullptr.
    Selectable* selected() const { return selected_.get(); }
    void SetSelected(Selectable* s);

  private:
    Scene* scene() const;
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
    Vec2 last_{0, 0};
    Scene* scene_ = nullptr;
    mutable std::vector<Canvas*> order_;
};

}  // namespace platform
