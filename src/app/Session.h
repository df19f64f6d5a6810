#pragma once
// What runs beside the scene's own steps: the bot's finger or a replay's
// events before each step, the run log after it, and when the session is over.
#include "app/Bot.h"
#include "app/ReplaySession.h"
#include "app/RunTracker.h"

namespace platform {
class Scene;
}

namespace app {

struct Session {
    Bot* bot = nullptr;
    RunTracker* runs = nullptr;
    ReplayPlayer* replay = nullptr;
    int runLimit = 0;

    void BeforeFrame(platform::Scene& scene) {
        if (bot) bot->BeforeFrame(scene);
        if (replay) replay->BeforeStep(scene);
    }
    // False once the session has played the runs it was asked for, or the
    // recording it plays has come to its end.
    bool AfterFrame() {
        if (runs) runs->AfterFrame();
        if (replay && replay->finished()) return false;
        return !runs || runLimit <= 0 || runs->finished() < runLimit;
    }
};

}  // namespace app
