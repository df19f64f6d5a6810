#pragma once
// The size of the screen the game draws into, in pixels, and resolution
// requests. The window (or the headless loop) keeps it current.

namespace platform {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // A request; the window applies it when it can (desktop windows keep their size
    // but adopt the aspect, headless runs take it as it is).
    static void SetResolution(int width, int height, bool fullScreen);
    static int requestedWidth() { return requestedWidth_; }
    static int requestedHeight() { return requestedHeight_; }
    // Called by the window or the headless loop when the drawable size changes.
    static void SetSize(int width, int height);
    static void Reset();

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline bool fullScreen_ = false;
    static inline int requestedWidth_ = 0;
    static inline int requestedHeight_ = 0;
};

}  // namespace platform
