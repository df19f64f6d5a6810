#pragma once
// Going to the background and coming back, as SDL reports it: Android sends
// both its app events and the window's minimise and restore for one change, and
// desktops only the latter. The game hears each change once.
#include <SDL.h>

#include <functional>

namespace platform {

class AppLifecycle {
  public:
    enum class Outcome {
        None,        // not a life-cycle event
        Handled,     // nothing more for the window to do
        Resumed,     // back in front: the display may have changed under us
        LowMemory,   // the system wants memory back: drop what can be made again
        Terminating  // the system ends the app: the loop must stop now
    };

    // Says what the event means for the game: pause(true) on the way to the
    // background, pause(false) on the way back, once per change.
    using PauseNotice = std::function<void(bool paused)>;
    Outcome Handle(const SDL_Event& e, const PauseNotice& pause);
    bool background() const { return background_; }

  private:
    void Enter(bool background, const PauseNotice& pause);
    bool background_ = false;
    bool terminated_ = false;
};

}  // namespace platform
