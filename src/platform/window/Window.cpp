#include "platform/window/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/SdlGamepads.h"
#include "platform/render/UiRenderer.h"
#include "platform/window/Letterbox.h"

namespace platform {
namespace {

// What the video and GL drivers allocate for themselves while a window and
// its context are made, they keep for the life of the process; the leak
// checker of sanitizer builds is told to leave it to them.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#endif
};

// Milliseconds since a mark, which moves on to now.
double Lap(std::chrono::steady_clock::time_point& mark) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

// The GL driver libraries SDL loaded for the context stay loaded for the life
// of the process: drivers do not all survive being unloaded and loaded again
// when a later window opens, and what they keep stays attributable to them.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& options) {
    SetHints(options);
    if (!OpenDetached(options)) return false;
    Attach();
    return true;
}

void Window::EndOtherThread() {
    SDL_TLSCleanup();
}

void Window::SetHints(const WindowOptions& options) {
    if (options.headless) {
        // An explicit SDL_VIDEODRIVER wins (tests under xvfb, for instance).
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    WindowKeeper::SetAppHints();
    // A phone game in portrait: SDL's activity would turn a resizable window freely.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, kOrientations);
}

bool Window::OpenDetached(const WindowOptions& options) {
    options_ = options;
    openTimes_ = {};
    if (!OpenDriver(options)) return false;
    auto mark = std::chrono::steady_clock::now();
    gl_ = std::make_unique<GlRenderer>();
    const bool made = gl_->Create();
    openTimes_.renderer = Lap(mark);
    if (!made) {
        gl_.reset();
        Close();
        return false;
    }
    return true;
}

void Window::Attach() {
    if (!gl_) return;
    gl_->Install();
    UpdateLayout();
}

bool Window::OpenDriver(const WindowOptions& options) {
    [[maybe_unused]] DriverAllocations driverAllocations;
    auto mark = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::Log(std::string("no video: ") + SDL_GetError());
        return false;
    }
    videoInitialised_ = true;
    openTimes_.video = Lap(mark);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options.width,
        h = options.height;
    if (options.rememberPlacement && !options.headless) {
        keeper_.Begin(true);
        const WindowPlacement& p = keeper_.placement();
        x = p.x, y = p.y, w = p.width, h = p.height;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    openTimes_.window = Lap(mark);
    if (!window_) {
        Debug::Log(std::string("no window: ") + SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Debug::Log(std::string("no GL ES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keeper_.Attach(window_);
    PinLoadedLibraries();
    openTimes_.context = Lap(mark);
    // Only once the context is current does the swap interval take.
    ApplySwapInterval();
    return true;
}

void Window::Close() {
    keeper_.Detach();
    gl_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoInitialised_ = false;
}

void Window::ApplySwapInterval() {
    if (!context_ || options_.headless) return;
    // Adaptive sync when the driver has it, else plain vsync.
    if (options_.swapInterval == 1 && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(options_.swapInterval);
}

void Window::UpdateLayout() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // The game may have asked for its own resolution: keep that aspect.
    int dw = options_.designWidth, dh = options_.designHeight;
    if (Screen::requestedWidth() > 0 && Screen::requestedHeight() > 0) {
        dw = Screen::requestedWidth();
        dh = Screen::requestedHeight();
    }
    area_ = options_.headless ? RectInt{0, 0, drawableW_, drawableH_}
                              : Letterbox(drawableW_, drawableH_, dw, dh);
    Screen::SetSize(area_.width, area_.height);
    if (gl_) gl_->SetScreenArea(area_, drawableW_, drawableH_);
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    keeper_.SetFullscreen(!keeper_.fullscreen());
    UpdateLayout();
}

// SDL made a new context when Android lost ours in the background (or a
// driver reset it): every GL object of the old one is gone.
void Window::RestoreGl() {
    if (!window_) return;
    if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
    if (!context_) return;
    Debug::Log("GL context lost: making the renderer's GL objects again");
    gl_.reset();
    gl_ = std::make_unique<GlRenderer>();
    if (!gl_->Init()) {
        Debug::LogError("GL context lost: the renderer could not be made again");
        gl_.reset();
        return;
    }
    UpdateLayout();
}

void Window::DropCaches() {
    Debug::Log("low memory: dropping the text caches");
    if (gl_ && gl_->ui()) gl_->ui()->atlas().DropCaches();
}

void Window::Present() {
    if (window_ && context_) SDL_GL_SwapWindow(window_);
}

bool Window::PumpEvents(Scene& scene) {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e, scene)) keepGoing = false;
    keeper_.Tick();
    return keepGoing && !Application::quitRequested();
}

bool Window::HandleEvent(const SDL_Event& e, Scene& scene) {
    if (e.type == SDL_WINDOWEVENT) keeper_.OnWindowEvent(e.window);
    // Out of sight, out of hearing: every sound holds while the game is away.
    const auto pause = [&](bool paused) {
        AudioListener::setSuspended(paused);
        NotifyPause(scene, paused);
    };
    switch (lifecycle_.Handle(e, pause)) {
        case AppLifecycle::Outcome::None:
            break;
        case AppLifecycle::Outcome::Handled:
            return true;
        case AppLifecycle::Outcome::Resumed:
            if (context_ && SDL_GL_GetCurrentContext() != context_) RestoreGl();
            ApplySwapInterval();
            UpdateLayout();
            return true;
        case AppLifecycle::Outcome::LowMemory:
            DropCaches();
            return true;
        case AppLifecycle::Outcome::Terminating:
            return false;
    }
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_RENDER_DEVICE_RESET:
            RestoreGl();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateLayout();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    NotifyFocus(scene, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    NotifyFocus(scene, false);
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                ToggleFullscreen();
                return true;
            }
            break;
        default:
            break;
    }
    if (SdlGamepads::Handle(e)) return true;
    FeedInput(e);
    return true;
}

// Through the feed, which may keep them for a recording or hold them back in a replay.
void Window::NotifyPause(Scene& scene, bool paused) {
    if (feed_)
        feed_->ApplicationPause(scene, paused);
    else
        scene.SendApplicationPause(paused);
}

void Window::NotifyFocus(Scene& scene, bool focused) {
    if (feed_)
        feed_->ApplicationFocus(scene, focused);
    else
        scene.SendApplicationFocus(focused);
}

void Window::ToScreen(float wx, float wy, float& sx, float& sy) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Window coordinates to drawable pixels (they differ on high-density screens).
    const float kx = ww > 0 ? float(drawableW_) / float(ww) : 1.0f;
    const float ky = wh > 0 ? float(drawableH_) / float(wh) : 1.0f;
    const float px = wx * kx, py = float(drawableH_) - wy * ky;  // bottom-left origin
    sx = px - float(area_.x);
    sy = py - float(area_.y);
}

// Every input event goes to the feed from here, and only from here.
void Window::FeedInput(const SDL_Event& e) {
    if (!feed_) return;
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL repeats each touch as a mouse event: one tap must stay one press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            ToScreen(float(e.button.x), float(e.button.y), x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                feed_->PointerDown(x, y);
            else
                feed_->PointerUp(x, y);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ToScreen(float(e.motion.x), float(e.motion.y), x, y);
            feed_->PointerMove(x, y);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww = 1, wh = 1;
            if (window_) SDL_GetWindowSize(window_, &ww, &wh);
            ToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh), x, y);
            const int64_t id = int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                feed_->TouchDown(id, x, y);
            else if (e.type == SDL_FINGERMOTION)
                feed_->TouchMove(id, x, y);
            else
                feed_->TouchUp(id, x, y);
            return;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) feed_->KeyDown(e.key.keysym.sym);
            return;
        case SDL_KEYUP:
            feed_->KeyUp(e.key.keysym.sym);
            return;
        default:
            return;
    }
}

}  // namespace platform
