/*
 * Sorts SDL events into an Outcome for the caller and reports background changes through the pause
 * notice. Handle picks the case; Enter compares the new state with background_ and drops repeats,
 * so paired app and window events give one notice.
 */
#include "platform/window/AppLifecycle.h"

namespace platform {

void AppLifecycle::Enter(bool background, const PauseNotice& pause) {
    if (background == background_) return;
    // Stored before the call, so background() already gives the new state inside the notice.
    background_ = background;
    pause(background);
}

AppLifecycle::Outcome AppLifecycle::Handle(const SDL_Event& e, const PauseNotice& pause) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Enter(true, pause);
            return Outcome::Handled;
        // No resume yet: the pause holds until DIDENTERFOREGROUND.
        case SDL_APP_WILLENTERFOREGROUND:
            return Outcome::Handled;
        case SDL_APP_DIDENTERFOREGROUND: {
            // Read before Enter clears it: a foreground event with no pause before it must not
            // give Resumed.
            const bool was = background_;
            Enter(false, pause);
            return was ? Outcome::Resumed : Outcome::Handled;
        }
        case SDL_APP_LOWMEMORY:
            return Outcome::LowMemory;
        case SDL_APP_TERMINATING:
            // The pause is where the game stores what it holds; the system may
            // not have sent one before ending the app.
            if (!terminated_) {
                // A second terminating event skips Enter, even if the app came forward in between.
                terminated_ = true;
                Enter(true, pause);
            }
            return Outcome::Terminating;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    Enter(true, pause);
                    return Outcome::Handled;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: {
                    const bool was = background_;
                    Enter(false, pause);
                    return was ? Outcome::Resumed : Outcome::None;
                }
                default:
                    return Outcome::None;
            }
        default:
            return Outcome::None;
    }
}

}  // namespace platform
