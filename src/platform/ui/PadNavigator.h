#pragma once
// A game controller on the UI: the D-pad or the stick moves a focus between
// the buttons and toggles a player can press now (active, interactable, and
// not covered: a tap on their middle would reach them, so only the topmost
// screen's count), A presses the focused one. A ring around it shows the
// focus while the pad is in use; a tap or a click hides it again.
// Put one on any object of a scene with a UI, like the StandaloneInputModule.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Image;
class RectTransform;

class PadNavigator : public Behaviour<PadNavigator> {
  public:
    // Off while the pad plays the game itself (a run): no focus, A is no press.
    static void SetSuspended(bool suspended);
    static bool suspended();

    Selectable* focused() const { return focused_.get(); }
    // What may take the focus now, in reading order (top row first, left to right).
    std::vector<Selectable*> Focusable() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Move(float dx, float dy, const std::vector<Selectable*>& all);
    Ref<Selectable> focused_;
    Ref<RectTransform> ring_;
    Ref<Image> sides_[4];

  public:
    static constexpr auto kBindings = BindingTable<PadNavigator>({
        Field<&PadNavigator::focused_>("focused"),
        Field<&PadNavigator::ring_>("ring"),
        Field<&PadNavigator::sides_>("sides"),
    });
};

}  // namespace platform
