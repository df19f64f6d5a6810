#pragma once
// Recording a session's outside input, and playing a recording back.
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/input/InputEvent.h"
#include "platform/window/EngineInput.h"

namespace platform {
class Scene;
}

namespace app {

// The game's version, as recordings name it.
std::string_view GameVersion();

// Keeps every event as the step that applies it sees it: the window's and the
// bot's presses alike. As the window's feed it also keeps the app's pause and
// focus notices, which come between two steps.
class ReplayRecorder : public platform::InputRecorder, public platform::EngineInput {
  public:
    // Notes the seed, the screen and the saved files in dataDir as they are now.
    explicit ReplayRecorder(const std::string& dataDir);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Notes the screen again: the window's, which it gets after the recorder
    // was made. Before the first step.
    void TakeScreen();

    void OnInput(int frame, const platform::InputEvent& e) override;
    void ApplicationPause(platform::Scene& scene, bool paused) override;
    void ApplicationFocus(platform::Scene& scene, bool focused) override;

    // Writes the recording, ending at the last step played.
    bool Write(const std::string& path);
    const Replay& replay() const { return replay_; }

  private:
    Replay replay_;
    int width_ = 0, height_ = 0;  // the screen the events are on
};

// Feeds a recording's events to the steps that had them; nothing else comes in.
class ReplayPlayer : public platform::InputFeed {
  public:
    explicit ReplayPlayer(Replay replay);

    // Before each step: that step's events go in.
    void BeforeStep(platform::Scene& scene);
    // The recording's last step has been played.
    bool finished() const;
    int steps() const { return replay_.steps; }

    // Writes the recorded saves into dataDir; false (with a log line) when one fails.
    bool WriteSaves(const std::string& dataDir) const;

    // The window's own input and notices are held back.
    void PointerDown(float, float) override {}
    void PointerUp(float, float) override {}
    void PointerMove(float, float) override {}
    void TouchDown(int64_t, float, float) override {}
    void TouchUp(int64_t, float, float) override {}
    void TouchMove(int64_t, float, float) override {}
    void KeyDown(SDL_Keycode) override {}
    void KeyUp(SDL_Keycode) override {}
    void ApplicationPause(platform::Scene&, bool) override {}
    void ApplicationFocus(platform::Scene&, bool) override {}

  private:
    void Rescale(int width, int height);
    Replay replay_;
    size_t next_ = 0;
    float kx_ = 1, ky_ = 1;  // the recording's screen to this one
};

}  // namespace app
