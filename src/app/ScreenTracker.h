#pragma once
// Watches the screens of a session for the report and for whoever reads the
// console with --verbose: each screen the game moves to, and in the shop each
// character that comes to rest in the middle of the carousel. Tests of the
// real program check these states instead of telling them from pixels.
#include <string>

#include "app/Report.h"

namespace platform {
class Scene;
}

namespace app {

class ScreenTracker {
  public:
    explicit ScreenTracker(Report& report) : report_(report) {}

    // After each frame.
    void AfterFrame(const platform::Scene& scene);

    // The report's name of a state of the game.
    static const char* ScreenName(int state);

  private:
    void WatchCarousel(const platform::Scene& scene);

    Report& report_;
    int state_ = -1;
    std::string item_;
};

}  // namespace app
