#pragma once
// A built-in player. It presses the primary pointer through the engine's
// input, as a finger would, and reads only what a player sees: the screen it
// is on, the buttons on it, the character's place and motion (and whether its
// double jump is spent) and the pieces ahead. On the menu it taps start (and
// now and then looks into the shop first), on the game-over screen restart or,
// with the gold for it, the lottery, whose character it keeps; in a run it
// jumps when its look ahead says running on would end the run, as late as a
// jump still works with a few frames to spare. A screen it cannot leave by its
// buttons is an error in the log.
#include "app/BotPlanner.h"
#include "core/GameStatus.h"
#include "platform/core/Mathf.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

class Bot {
  public:
    // Before each frame: queues this frame's press or release.
    void BeforeFrame(platform::Scene& scene);

    int jumps() const { return jumps_; }

  private:
    void Play();
    void Screens(platform::Scene& scene);
    // Taps the button of that name under the canvas; false when none is shown.
    bool TapButton(platform::Scene& scene, const char* name);
    void CollectBoxes();
    BotBody Body() const;
    // The plan to start now, or hold 0 to wait.
    BotPlan Choose(const BotBody& body) const;
    void Press(bool down);
    // The way out of a screen whose buttons fail the bot: logged as an error.
    void Force(GameState state, const char* why);

    BotPlanner planner_;
    bool down_ = false;
    int holdLeft_ = 0;
    int doubleIn_ = -1;
    int idleFrames_ = 0;
    int tapCooldown_ = 0;
    int jumps_ = 0;
    // Menu visits so far, and the state of the last frame, to count them.
    int menuVisits_ = 0;
    int lastState_ = -1;
    bool shopSeen_ = false;
    platform::Vec2 point_{540, 700};
};

}  // namespace app
