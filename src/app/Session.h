#pragma once
// What runs beside the scene's own steps: the bot's finger or a replay's
// events before each step, the run and screen logs after it, and when the
// session is over.
#include "app/Bot.h"
#include "app/ReplaySession.h"
#include "app/RunTracker.h"
#include "app/ScreenTracker.h"
#include "core/GameStatus.h"
#include "platform/core/Log.h"

namespace platform {
class Scene;
}

namespace app {

struct Session {
    // How long the last game-over screen may take to store its run and be left.
    static constexpr int kOverFrames = 60 * 60;

    Bot* bot = nullptr;
    RunTracker* runs = nullptr;
    ScreenTracker* screens = nullptr;
    ReplayPlayer* replay = nullptr;
    int runLimit = 0;
    int overFrames = 0;

    void BeforeFrame(platform::Scene& scene) {
        if (bot) bot->BeforeFrame(scene);
        if (replay) replay->BeforeStep(scene);
    }
    // False once the session has played the runs it was asked for, or the
    // recording it plays has come to its end. The game-over screen stores the
    // run's gold and best score while it comes up, so a session of a number of
    // runs ends only once that screen has been left.
    bool AfterFrame(const platform::Scene& scene) {
        if (screens) screens->AfterFrame(scene);
        if (runs) runs->AfterFrame();
        if (replay && replay->finished()) return false;
        if (!runs || runLimit <= 0 || runs->finished() < runLimit) return true;
        if (GameStatus::currentState != GameState::OVER) return false;
        if (++overFrames < kOverFrames) return true;
        platform::Debug::LogError("the last game-over screen was not left; its run may be unsaved");
        return false;
    }
};

}  // namespace app
