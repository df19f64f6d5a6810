#pragma once
// Pressing widgets from tests and bots. Click goes through a widget's
// reference, as a tap that lands on it would: nothing happens when it is
// inactive or not interactable (own flag or a CanvasGroup). Tap goes through
// the EventSystem at a screen point, so whatever lies on top gets it.
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"

namespace platform {

class Selectable;

class UiTesting {
  public:
    // True when the widget took the click.
    static bool Click(Selectable& widget);
    // Press and release at the centre of the widget's screen rectangle, through
    // the scene's EventSystem.
    static void TapOn(const Selectable& widget);
    static void Tap(Vec2 screen);
    static void Tap(Scene& scene, Vec2 screen);
};

}  // namespace platform
