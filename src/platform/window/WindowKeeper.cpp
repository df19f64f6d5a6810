#include "platform/window/WindowKeeper.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/camera/PngCodec.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "platform/window/WindowManagerCheck.h"

namespace platform {
namespace {

// A move or a drag of the window's edge comes as many events: write once it rests.
constexpr Uint32 kSaveDelayMs = 400;
// How long the window may take to come back from full screen by hand.
constexpr Uint32 kSettleMs = 2000;

bool Due(Uint32 at) {
    return at != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), at);
}

}  // namespace

void WindowKeeper::SetAppHints() {
    // Desktops match the window to its launcher (and icon) by this class.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", "pellora");
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", "pellora");
    SDL_SetHint(SDL_HINT_APP_NAME, "Pellora");
    // Android's back button is the game's back key, not "leave the app".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void WindowKeeper::Begin(bool remember) {
    remember_ = remember;
    std::vector<RectInt> screens, usable;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{}, u{};
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
        screens.push_back({b.x, b.y, b.w, b.h});
        usable.push_back({u.x, u.y, u.w, u.h});
    }
    const auto saved = remember ? WindowPlacement::Load(WindowPlacement::FilePath()) : std::nullopt;
    placement_ = WindowPlacement::Choose(saved, screens, usable);
    // A fixed size for pictures and tests that click by pixel: PELLORA_WINDOW_SIZE=540x960.
    int w = 0, h = 0;
    if (const char* size = std::getenv("PELLORA_WINDOW_SIZE");
        size && std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= WindowPlacement::kMinWidth &&
        h >= WindowPlacement::kMinHeight) {
        const RectInt s = usable.empty() ? RectInt{0, 0, w, h} : usable.front();
        placement_ = {s.x + (s.width - w) / 2, s.y + (s.height - h) / 2, w, h, false};
    }
}

void WindowKeeper::Attach(SDL_Window* window) {
    window_ = window;
    const std::string icon = Files::Combine(Resources::AssetsPath(), "icons/pellora-128.png");
    if (const auto text = Files::Exists(icon) ? Files::ReadAllText(icon) : std::nullopt) {
        const std::vector<uint8_t> bytes(text->begin(), text->end());
        PngCodec::Image image;
        if (PngCodec::Decode(bytes, image)) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                   image.width * 4, SDL_PIXELFORMAT_ABGR8888);
            if (s) {
                SDL_SetWindowIcon(window_, s);
                SDL_FreeSurface(s);
            }
        }
    }
    if (placement_.fullscreen) {
        placement_.fullscreen = false;
        SetFullscreen(true);
    }
}

void WindowKeeper::Detach() {
    Save();
    window_ = nullptr;
    byHand_ = false;
}

SDL_Rect WindowKeeper::ScreenOfWindow() const {
    SDL_Rect r{0, 0, 0, 0};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &r);
    return r;
}

void WindowKeeper::SetFullscreen(bool on) {
    if (!window_ || on == placement_.fullscreen) return;
    placement_.fullscreen = on;
    dirty_ = true;
    saveAt_ = SDL_GetTicks() + kSaveDelayMs;
    if (byHand_ || (on && !HasWindowManager(window_))) {
        FullscreenByHand(on);
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Without a window manager a full-screen request is a message nobody reads:
// the window covers the screen itself (there are no borders to take off) and
// comes back the same way.
void WindowKeeper::FullscreenByHand(bool on) {
    byHand_ = on;
    if (on) {
        const SDL_Rect screen = ScreenOfWindow();
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowSize(window_, placement_.width, placement_.height);
        SDL_SetWindowPosition(window_, placement_.x, placement_.y);
        // The screen-sized moves still on their way are no place to remember.
        settleUntil_ = SDL_GetTicks() + kSettleMs;
    }
}

void WindowKeeper::OnWindowEvent(const SDL_WindowEvent& e) {
    if (!window_ || placement_.fullscreen) return;
    if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    WindowPlacement now = placement_;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (settleUntil_ != 0) {
        if (now.width != placement_.width || now.height != placement_.height) {
            // Not back yet: ask again once the window system has caught up.
            if (Due(settleUntil_)) settleUntil_ = 0;
            SDL_SetWindowSize(window_, placement_.width, placement_.height);
            return;
        }
        settleUntil_ = 0;
        SDL_SetWindowPosition(window_, placement_.x, placement_.y);
        return;
    }
    if (now == placement_) return;
    placement_ = now;
    dirty_ = true;
    saveAt_ = SDL_GetTicks() + kSaveDelayMs;
}

void WindowKeeper::Tick() {
    if (!window_) return;
    if (Due(saveAt_)) Save();
}

void WindowKeeper::Save() {
    saveAt_ = 0;
    if (!remember_ || !dirty_) return;
    dirty_ = false;
    placement_.Save(WindowPlacement::FilePath());
}

}  // namespace platform
