#pragma once
// Small UI fixtures: a canvas at the design resolution and widgets placed on it
// by their centre and size in canvas units.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace ui_test {

using namespace platform;

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* o = GameObject::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// An element anchored at the canvas's bottom-left, so canvas units read directly.
inline RectTransform* Place(Transform& parent, const std::string& name, Vec2 centre, Vec2 size) {
    RectTransform* rt = RectTransform::Create(name, &parent);
    rt->SetAnchored({0, 0}, centre, size);
    rt->pivot = {0.5f, 0.5f};
    return rt;
}

// A button with an image as its target graphic.
inline Button* MakeButton(Transform& parent, const std::string& name, Vec2 centre,
                          Vec2 size = {200, 100}) {
    RectTransform* rt = Place(parent, name, centre, size);
    auto* img = rt->gameObject().AddComponent<Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    b->targetGraphic = img;
    return b;
}

class UiTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        Screen::SetSize(1080, 1920);
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
    Transform& root() { return canvas->transform(); }
};

}  // namespace ui_test
