#include "app/BotPlanner.h"

#include "persistence/MyConfiguration.h"

namespace app {

namespace {
constexpr float kProbe = 1.0f;
// Box2D's skin: bodies that touch count as overlapping.
constexpr float kTouch = 0.02f;
constexpr float kLongestPress = MyConfiguration::MAXIMUM_PRESS_TIME - 1e-5f;
constexpr float kFallDeathY = -5.0f;
// After a landing the run must still live this long by running on, or have a
// jump of its own to go on with, so a landing in front of a wall is no success.
constexpr int kAfterLanding = 8;
}  // namespace

bool BotPlanner::Solid(float x0, float y0, float x1, float y1, float eps,
                       const BotBox** hit) const {
    for (const BotBox& b : boxes_) {
        if (b.deadly) continue;
        if (b.x0 < x1 + eps && b.x1 > x0 - eps && b.y0 < y1 + eps && b.y1 > y0 - eps) {
            if (hit) *hit = &b;
            return true;
        }
    }
    return false;
}

bool BotPlanner::Deadly(float x0, float y0, float x1, float y1) const {
    for (const BotBox& b : boxes_)
        if (b.deadly && b.x0 < x1 && b.x1 > x0 && b.y0 < y1 && b.y1 > y0) return true;
    return false;
}

bool BotPlanner::Step(BotBody& b, bool press) const {
    // The jump's speed, as JumpControl reads the touch.
    if (b.isJump || press) {
        if (!b.isJump) {
            b.isJump = true;
            b.ySpeed = MyConfiguration::UP_GIVEN_SPEED;
            b.firstTouch = true;
            b.remain = 0;
            if (b.controlTime <= 0) b.controlTime = 0.1f;
        }
        b.controlTime -= dt_;
        if (press && b.firstTouch) {
            if (MyConfiguration::ENABLE_LONG_JUMP && b.remain < kLongestPress) {
                b.fade = MyConfiguration::SLOW_DOWN_SPEED;
                b.remain += dt_;
            } else {
                b.fade = MyConfiguration::FAST_DOWN_SPEED;
            }
        } else {
            if (MyConfiguration::ENABLE_DOUBLE_JUMP && press && !b.firstTouch && b.secondTouch) {
                b.ySpeed = MyConfiguration::UP_GIVEN_SPEED;
                b.secondTouch = false;
            }
            if (!press && b.firstTouch) {
                b.fade = MyConfiguration::FAST_DOWN_SPEED;
                b.firstTouch = false;
            }
        }
    }
    // The probes: the head while rising, the front always.
    const float x = b.x, y = b.y;
    if (b.ySpeed > 0) {
        for (float px : {x + 0.45f, x - 0.45f})
            for (const BotBox& k : boxes_)
                if (!k.deadly && k.x0 <= px && px <= k.x1 && k.y0 >= y + 0.45f - kTouch &&
                    k.y0 <= y + 0.45f + kProbe)
                    return false;
    }
    for (float py : {y + 0.4f, y - 0.1f})
        for (const BotBox& k : boxes_)
            if (!k.deadly && k.y0 <= py && py <= k.y1 && k.x0 >= x + 0.5f - kTouch &&
                k.x0 <= x + 0.5f + kProbe)
                return false;
    float dy = b.ySpeed * dt_;
    if (b.ySpeed < 0) {
        for (float px : {x + 0.5f, x - 0.5f})
            for (const BotBox& k : boxes_)
                if (!k.deadly && k.x0 <= px && px <= k.x1 && k.y1 <= y + kTouch &&
                    k.y1 >= y - kProbe) {
                    const float gap = y - k.cy - 1.0f;
                    if (gap < -dy) dy = -gap;
                }
    }
    b.x += MyConfiguration::PLAYER_X_SPEED * dt_;
    b.y += dy;
    b.ySpeed -= b.fade * dt_;
    return Contacts(b);
}

bool BotPlanner::Contacts(BotBody& b) const {
    if (Deadly(b.x - 0.5f, b.y - 0.5f, b.x + 0.5f, b.y + 0.5f)) return false;
    if (Solid(b.x - 0.4f, b.y, b.x + 0.4f, b.y + 0.5f, 0, nullptr)) return false;
    const BotBox* floor = nullptr;
    const bool standing = !b.isJump && b.fade == 0;
    if (Solid(b.x - 0.5f, b.y - 0.5f, b.x + 0.5f, b.y + 0.5f, kTouch, &floor)) {
        if (!standing && b.ySpeed <= 0) {
            b.y = floor->cy + 1.0f;
            b.ySpeed = b.fade = 0;
            b.isJump = false;
            b.firstTouch = b.secondTouch = true;
        }
    } else if (standing) {
        b.fade = MyConfiguration::FAST_DOWN_SPEED;
        b.ySpeed = 0;
    }
    return b.y >= kFallDeathY;
}

int BotPlanner::Run(const BotBody& body, const BotPlan& plan, bool& landed, int depth) const {
    BotBody b = body;
    landed = false;
    // A landing proves a jump, not a walk off a step: only after the press began.
    bool left = false;
    int releasedAt = -1;
    for (int f = 0; f < kHorizon; ++f) {
        bool press = plan.hold > 0 && f >= plan.delay && f < plan.delay + plan.hold;
        if (plan.hold > 0 && f == plan.delay + plan.hold) releasedAt = f;
        if (plan.doubleAfter >= 0 && releasedAt >= 0 && f == releasedAt + plan.doubleAfter)
            press = true;
        if (!Step(b, press)) return f;
        const bool standing = !b.isJump && b.fade == 0;
        const bool started = plan.hold > 0 && f >= plan.delay;
        if (started && !standing) left = true;
        if (left && standing && (releasedAt >= 0 || plan.hold == 1)) {
            // Landed: good when the run can go on from there.
            if (!GoesOn(b, depth)) return f;
            landed = true;
            return kHorizon;
        }
    }
    return kHorizon;
}

bool BotPlanner::GoesOn(const BotBody& body, int depth) const {
    bool landed = false;
    const int wait = Run(body, BotPlan{}, landed, 0);
    if (wait >= kAfterLanding * 4 || depth <= 0) return wait >= kAfterLanding;
    // The next jump must exist: a tap, now or a little later, with or without
    // its double jump.
    for (int delay : {0, 3, 6, 10, 15, 21})
        for (int dbl : {-1, 3, 6, 9, 13, 18}) {
            if (delay >= wait) return false;
            if (Run(body, BotPlan{delay, 1, dbl}, landed, depth - 1) >= kHorizon) return true;
        }
    return false;
}

int BotPlanner::Survives(const BotBody& body, const BotPlan& plan) const {
    bool landed = false;
    return Run(body, plan, landed, kDepth);
}

bool BotPlanner::Succeeds(const BotBody& body, const BotPlan& plan) const {
    return Survives(body, plan) >= kHorizon;
}

}  // namespace app
