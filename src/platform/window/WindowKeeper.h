#pragma once
// The desktop side of the game's window: it opens where the player left it (or
// fits the screen the first time), carries the game's icon and class name,
// switches full screen both ways also where no window manager does it, and
// writes its place to the data folder once the player has stopped moving it.
#include <SDL2/SDL.h>

#include <string>

#include "platform/window/WindowPlacement.h"

namespace platform {

class WindowKeeper {
  public:
    // Before video starts: the class name (WM_CLASS "pellora") and app name.
    static void SetAppHints();

    // Once video is up, before the window is made: the place to open at.
    // remember: read and keep the place in the data folder.
    void Begin(bool remember);
    const WindowPlacement& placement() const { return placement_; }
    // The window is made: icon, and full screen when the player left it so.
    void Attach(SDL_Window* window);
    void Detach();

    bool fullscreen() const { return placement_.fullscreen; }
    void SetFullscreen(bool on);
    // Moves and resizes of the window in a window: its place to come back to.
    void OnWindowEvent(const SDL_WindowEvent& e);
    // Once a frame: writes the place once the window has come to rest.
    void Tick();
    // Writes the place now when it changed.
    void Save();

  private:
    void FullscreenByHand(bool on);
    SDL_Rect ScreenOfWindow() const;

    SDL_Window* window_ = nullptr;
    WindowPlacement placement_;
    bool remember_ = false;
    bool dirty_ = false;
    bool byHand_ = false;     // full screen as a borderless window over the screen
    Uint32 saveAt_ = 0;       // ticks: write once the window has been still this long
    Uint32 settleUntil_ = 0;  // ticks: coming back from full screen by hand
};

}  // namespace platform
