#pragma once
// The SDL2 window with its GL ES 3.0 context, and the event pump. The game's
// portrait screen (1080 × 1920 by design) is scaled and letterboxed into a
// window of any size; F11 switches full screen. Headless, the window is made
// through SDL's offscreen driver so frames still hold real pixels; without it
// there is no GL and the null back end draws nothing.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/camera/Rect.h"
#include "platform/render/GlRenderer.h"
#include "platform/window/AppLifecycle.h"
#include "platform/window/InputFeed.h"
#include "platform/window/WindowKeeper.h"

namespace platform {

class Scene;

struct WindowOptions {
    std::string title = "Pellora";
    int width = 540;  // window size; headless: the size of the offscreen screen
    int height = 960;
    bool headless = false;
    int designWidth = 1080;
    int designHeight = 1920;
    int swapInterval = 1;  // 1: wait for the display's refresh
    // A desktop window: opens where the player left it (kept in the data
    // folder) or fits the screen; width and height are then not used.
    bool rememberPlacement = false;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with a log line) when no window or no GL ES 3 context can be made.
    bool Open(const WindowOptions& options);
    // Open in two halves, so that the scene can be built on another thread
    // while the drivers load. The first makes the window, its context and the
    // renderer's GL objects and touches nothing of the engine's: no render
    // backend, no screen size. The second, on the same thread once the scene
    // is built, installs the renderer and sets the screen's size.
    // OpenDetached wants SetHints called first.
    bool OpenDetached(const WindowOptions& options);
    void Attach();
    // The SDL hints the window opens with, which Open sets itself: set before
    // other threads start, SDL's hint list is not changed under them.
    static void SetHints(const WindowOptions& options);
    // Called last on a thread the engine did not make, after it used SDL (a
    // file read, an error text): SDL keeps state per thread and frees it by
    // itself only for threads it made.
    static void EndOtherThread();
    void Close();
    // Milliseconds each step of the last Open took: the video driver, the
    // window, its GL context and the renderer's GL objects.
    struct OpenTimes {
        double video = 0, window = 0, context = 0, renderer = 0;
    };
    const OpenTimes& openTimes() const { return openTimes_; }
    bool isOpen() const { return window_ != nullptr; }
    bool hasGl() const { return gl_ != nullptr; }
    // The GL renderer while there is a context, else the null back end.
    RenderBackend& renderer() const { return gl_ ? *gl_ : RenderBackend::Null(); }
    // The GL renderer itself, for what only it has (its UI's atlases); may be null.
    GlRenderer* gl() const { return gl_.get(); }
    SDL_Window* sdlWindow() const { return window_; }

    // Delivers this frame's events: quit, size and full-screen changes, pause
    // and focus to the scene, input to the feed. False once the player quits.
    bool PumpEvents(Scene& scene);
    void Present();
    void ToggleFullscreen();
    bool fullscreen() const { return keeper_.fullscreen(); }

    void SetInputFeed(InputFeed* feed) { feed_ = feed; }
    // The game's screen within the drawable, bottom-left origin.
    RectInt screenArea() const { return area_; }
    // Re-reads the drawable size and places the game's screen in it.
    void UpdateLayout();

    // One SDL event as the pump handles it (tests drive this with made-up events).
    // False when it asks to quit (or the system ends the app).
    bool HandleEvent(const SDL_Event& e, Scene& scene);

    // The screen turns only between the two portrait ways.
    static constexpr const char* kOrientations = "Portrait PortraitUpsideDown";

  private:
    // Video, window and GL context: the part that is the drivers' business.
    bool OpenDriver(const WindowOptions& options);
    void FeedInput(const SDL_Event& e);
    void NotifyPause(Scene& scene, bool paused);
    void NotifyFocus(Scene& scene, bool focused);
    void ApplySwapInterval();
    // A new GL context: the renderer and its GL objects are made again.
    void RestoreGl();
    // The system is short of memory: what can be made again on demand goes.
    void DropCaches();
    // A window point (in window coordinates) to the game's screen pixels.
    void ToScreen(float wx, float wy, float& sx, float& sy) const;

    WindowOptions options_;
    OpenTimes openTimes_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> gl_;
    InputFeed* feed_ = nullptr;
    RectInt area_{0, 0, 1080, 1920};
    int drawableW_ = 0, drawableH_ = 0;
    AppLifecycle lifecycle_;
    WindowKeeper keeper_;
    bool videoInitialised_ = false;
};

}  // namespace platform
