#pragma once
// The offscreen screen the Game scene's picture tests draw into: real GL ES 3
// through SDL's offscreen driver, at half the 1080 × 1920 design resolution.
// Where no context can be made, Open fails and the test skips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/Texture2D.h"
#include "platform/files/Files.h"
#include "platform/window/Window.h"

namespace scene_testing {

inline constexpr int kShotW = 540, kShotH = 960;

class OffscreenScreen {
  public:
    bool Open() {
        platform::WindowOptions o;
        o.headless = true;
        o.width = kShotW;
        o.height = kShotH;
        return window_.Open(o);
    }
    void Close() { window_.Close(); }

    // The pixel of the last frame at a screen pixel, origin bottom-left.
    static platform::Color32 AtPixel(int x, int y) {
        platform::Texture2D t(1, 1, platform::TextureFormat::RGB24);
        t.ReadPixels(platform::Rect(float(x), float(y), 1, 1), 0, 0);
        return t.GetPixel32(0, 0);
    }
    // The pixel at a point of the 1080 × 1920 design, origin bottom-left.
    static platform::Color32 At(float x, float y) {
        return AtPixel(int(x * kShotW / 1080), int(y * kShotH / 1920));
    }
    // The whole last frame.
    static std::unique_ptr<platform::Texture2D> Grab() {
        auto shot =
            std::make_unique<platform::Texture2D>(kShotW, kShotH, platform::TextureFormat::RGB24);
        shot->ReadPixels(platform::Rect(0, 0, kShotW, kShotH), 0, 0);
        return shot;
    }
    // A picture beside the test, for a look by eye.
    static void Save(const platform::Texture2D& picture, const std::string& name) {
        const std::string path = platform::Files::Combine(PELLORA_SHOT_DIR, name);
        EXPECT_TRUE(platform::Files::WriteAllBytes(path, picture.EncodeToPNG())) << path;
    }
    static void Save(const std::string& name) { Save(*Grab(), name); }

  private:
    platform::Window window_;
};

}  // namespace scene_testing
