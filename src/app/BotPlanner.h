#pragma once
// The bot's look ahead: the player's jump and the course's blocks in a small
// model of their own, so the bot can try a press before it makes it. The
// model follows the game's rules (speeds, probes a cell long, landing on any
// floor touched, the one double jump); it sees only the blocks' boxes, as a
// player sees the pieces ahead.
#include <cstdint>
#include <vector>

namespace app {

struct BotBox {
    float x0, y0, x1, y1;
    float cy;  // the block's own height, where a landing puts the feet
    bool deadly;
};

struct BotBody {
    float x = 0, y = 1;
    float ySpeed = 0, fade = 0, remain = 0, controlTime = 0;
    bool isJump = false, firstTouch = true, secondTouch = true;
};

// A plan: hold the press `hold` frames from `delay` frames on (hold 0: never
// press), then a one-frame double jump `doubleAfter` frames after the release
// (-1: none).
struct BotPlan {
    int delay = 0;
    int hold = 0;
    int doubleAfter = -1;
};

class BotPlanner {
  public:
    static constexpr int kHorizon = 100;

    std::vector<BotBox>& boxes() { return boxes_; }
    // The frame step the look ahead assumes: the last one, in a window whose
    // frames vary; fixed steps headless.
    void setStep(float dt) { dt_ = dt; }

    // Whether the plan, from body, keeps the player alive: it lands where the
    // run can go on, or is still alive at the horizon.
    bool Succeeds(const BotBody& body, const BotPlan& plan) const;
    // Frames the player lives with that plan, up to the horizon.
    int Survives(const BotBody& body, const BotPlan& plan) const;

    // One frame of the game's rules: the jump and the move, then the contacts
    // the next physics step reports; false when the player dies in it.
    bool Step(BotBody& b, bool press) const;
    // The contacts alone: what the physics step at the start of the coming
    // frame does to a body read between frames.
    bool Contacts(BotBody& b) const;

  private:
    // Jumps after the planned one that a landing must leave open.
    static constexpr int kDepth = 1;
    int Run(const BotBody& body, const BotPlan& plan, bool& landed, int depth) const;
    // From a landing: running on lives a while, or (depth left) a next jump works.
    bool GoesOn(const BotBody& body, int depth) const;
    bool Solid(float x0, float y0, float x1, float y1, float eps, const BotBox** hit) const;
    bool Deadly(float x0, float y0, float x1, float y1) const;

    std::vector<BotBox> boxes_;
    float dt_ = 1.0f / 60.0f;
};

}  // namespace app
