#pragma once
// A scene drawn through real GL into SDL's offscreen screen (skipped where no
// GL ES 3 context can be made), unlit and without fog so colours read exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/PngCodec.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/Window.h"
#include "support/SceneFixture.h"

namespace render_testing {

class OffscreenSceneTest : public testing_support::SceneTest {
  protected:
    static constexpr int kW = 180, kH = 320;

    void SetUp() override {
        SceneTest::SetUp();
        platform::WindowOptions o;
        o.headless = true;
        o.width = kW;
        o.height = kH;
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen GL ES 3 here";
        platform::RenderSettings::ambientLight = {1, 1, 1, 1};
        platform::RenderSettings::lightColor = {0, 0, 0, 1};
        platform::RenderSettings::fog = false;
    }
    void TearDown() override {
        SceneTest::TearDown();
        window.Close();
    }
    // An orthographic side view, 10 units high, centred on (0, 0), looking along +z.
    platform::Camera* SideCamera(platform::Color background = {0, 0, 0, 1}) {
        platform::GameObject* o = platform::GameObject::Create("Main Camera");
        o->transform().setPosition({0, 0, -10});
        platform::Camera* c = o->AddComponent<platform::Camera>();
        c->orthographic = true;
        c->clearFlags = platform::CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    platform::MeshRenderer* Cube(platform::Vec3 pos, platform::Color color, float size = 1) {
        platform::GameObject* o = platform::GameObject::Create("Cube");
        o->transform().setPosition(pos);
        o->transform().setLocalScale(platform::Vec3(size));
        platform::MeshRenderer* r = o->AddComponent<platform::MeshRenderer>();
        r->color = color;
        return r;
    }
    // The whole screen as it stands after the last frame.
    platform::Texture2D& Grab() {
        shot.ReadPixels(platform::Rect(0, 0, kW, kH), 0, 0);
        return shot;
    }
    platform::Color32 At(int x, int y) { return shot.GetPixel32(x, y); }
    platform::Color32 ScreenAt(platform::Camera* cam, platform::Vec3 world) {
        const platform::Vec3 s = cam->WorldToScreenPoint(world);
        Grab();
        return At(int(std::floor(s.x)), int(std::floor(s.y)));
    }
    // Pixels of the last grab in a box that pass a test.
    template <class F>
    int Count(platform::RectInt box, F&& pass) {
        int n = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) n += pass(At(x, y)) ? 1 : 0;
        return n;
    }
    // For a look with the file viewer when a check fails: $PELLORA_SHOTS/<name>.png.
    void SaveShot(const std::string& name) {
        const char* dir = std::getenv("PELLORA_SHOTS");
        if (!dir) return;
        platform::Files::WriteAllBytes(std::string(dir) + "/" + name + ".png", shot.EncodeToPNG());
    }

    platform::Window window;
    platform::Texture2D shot{kW, kH, platform::TextureFormat::RGB24};
};

}  // namespace render_testing
