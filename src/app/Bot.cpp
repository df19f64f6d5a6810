#include "app/Bot.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GameStatus.h"
#include "course/AutoMoveControl.h"
#include "course/MapControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "player/JumpControl.h"
#include "player/PlayerControl.h"

namespace app {

namespace {

using platform::GameObject;
using platform::Transform;

// How far ahead the bot looks, in cells, and how far behind it still minds.
constexpr float kLookAhead = 26.0f;
constexpr float kLookBehind = 2.0f;
// Frames a finger rests on a button before it lifts.
constexpr int kTapFrames = 3;
// Frames between two taps on the same screen; a screen that takes none for
// this long is left by asking for the menu.
constexpr int kTapEvery = 30;
constexpr int kStuckFrames = 600;
// Danger further off than this is not planned for yet.
constexpr int kPlanWithin = 40;
// A jump can wait while it would still work this many frames later.
constexpr int kSpare = 3;

constexpr int kHolds[] = {1, 2, 4, 6, 8, 11, 15, 20, 26, 33, 40, 48};
constexpr int kDoubles[] = {-1, 2, 4, 6, 8, 10, 13, 16, 20, 25};
// Later starts the bot weighs against starting now.
constexpr int kDelays[] = {0, kSpare, 6, 10, 15, 20, 28};

Transform* FindShown(Transform& t, std::string_view name) {
    for (Transform* child : t.children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (o.name() == name) return child;
        if (Transform* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Bot::Press(bool down) {
    if (down == down_) return;
    down_ = down;
    if (down)
        platform::Input::PointerDown(point_.x, point_.y);
    else
        platform::Input::PointerUp(point_.x, point_.y);
}

void Bot::BeforeFrame(platform::Scene& scene) {
    if (GameStatus::currentState == GameState::PLAYING) {
        idleFrames_ = 0;
        Play();
    } else {
        holdLeft_ = 0;
        doubleIn_ = -1;
        Screens(scene);
    }
}

bool Bot::TapButton(platform::Scene& scene, const char* name) {
    GameObject* canvas = scene.Find("Canvas");
    Transform* button = canvas ? FindShown(canvas->transform(), name) : nullptr;
    auto* rt = button ? button->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (!rt) return false;
    const platform::Rect r = rt->ScreenRect();
    Press(false);
    point_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Press(true);
    tapCooldown_ = kTapEvery;
    return true;
}

void Bot::Screens(platform::Scene& scene) {
    ++idleFrames_;
    if (down_ && tapCooldown_ <= kTapEvery - kTapFrames) Press(false);
    // A new screen is tapped as soon as it shows, as a player who knows it
    // does; the wait between taps is for taps on the same screen.
    if (int(GameStatus::currentState) != lastState_ && !down_) tapCooldown_ = 0;
    if (tapCooldown_ > 0) {
        --tapCooldown_;
        return;
    }
    const GameState state = GameStatus::currentState;
    if (int(state) != lastState_) {
        // Each screen gets its own time to show its buttons.
        idleFrames_ = 0;
        if (state == GameState::MENU) {
            ++menuVisits_;
            shopSeen_ = false;
        }
        if (state == GameState::SHOP) shopSeen_ = true;
    }
    lastState_ = int(state);
    switch (state) {
        case GameState::HELP:
            TapButton(scene, "BtnConfirm");
            break;
        case GameState::MENU:
            // Every third visit a look at the characters before the next run.
            // (A menu takes no press before its entry animation ends: tapped until it opens.)
            if (menuVisits_ % 3 == 2 && !shopSeen_ && TapButton(scene, "ShopButton")) break;
            if (!TapButton(scene, "StartButton") && idleFrames_ > kTapEvery)
                Force(GameState::PLAYING, "the menu shows no start button");
            break;
        case GameState::OVER:
            // With the gold for a draw, the offer of a new character is taken.
            if (GameStatus::gold >= MyConfiguration::LOTTERY_GOLD &&
                TapButton(scene, "LotteryButton"))
                break;
            TapButton(scene, "RestartButton");
            break;
        case GameState::GET_CHARACTOR:
            if (!TapButton(scene, "OpenButton") && idleFrames_ > kStuckFrames / 2)
                TapButton(scene, "BackButton");
            break;
        case GameState::PAUSE:
            TapButton(scene, "ResumeButton");
            break;
        case GameState::LOAD:
            break;
        case GameState::LOTTERY:
            // The draw shows itself first; then the new character is taken.
            if (!TapButton(scene, "ConfirmButton") && idleFrames_ > kStuckFrames / 2)
                TapButton(scene, "BackButton");
            break;
        default:
            // A screen the bot has no use for: a player would back out of it.
            if (!TapButton(scene, "BackButton") && idleFrames_ > kTapEvery)
                Force(GameState::MENU, "the screen shows no back button");
            break;
    }
    if (idleFrames_ > kStuckFrames) Force(GameState::MENU, "its taps change nothing");
}

void Bot::Force(GameState state, const char* why) {
    // A player would be stuck here: say so, so that a session's report shows it.
    platform::Debug::LogError("[Bot] state " + std::to_string(int(GameStatus::currentState)) +
                              ": " + why + "; switching to state " + std::to_string(int(state)));
    GameStatus::currentState = state;
    idleFrames_ = 0;
}

void Bot::CollectBoxes() {
    std::vector<BotBox>& boxes = planner_.boxes();
    boxes.clear();
    MapControl* map = MapControl::getInstance();
    PlayerControl* player = PlayerControl::getInstance();
    if (!map || !player) return;
    const float px = player->transform().position().x;
    for (Transform* stretch : map->transform().children()) {
        for (Transform* piece : stretch->children()) {
            const float x = piece->position().x;
            if (x < px - kLookBehind - 25 || x > px + kLookAhead) continue;
            if (piece->childCount() == 0) continue;
            GameObject& holder = piece->GetChild(0)->gameObject();
            auto* box = holder.GetComponent<platform::BoxCollider>();
            if (!box || !box->enabled() || !holder.activeInHierarchy()) continue;
            const std::string& name = holder.name();
            const bool floor = name.find("floor") != std::string::npos;
            const bool wall = name.find("wall") != std::string::npos;
            if (!floor && !wall) continue;
            const platform::Bounds b = box->bounds();
            // A block gliding into place is read where it is heading, as a
            // player who sees it rise expects it there.
            platform::Vec3 shift{0};
            if (auto* mover = piece->gameObject().GetComponent<AutoMoveControl>())
                if (mover->_isAvailable) shift = mover->_targetPosition - piece->position();
            const platform::Vec3 lo = b.min() + shift, hi = b.max() + shift;
            if (hi.x < px - kLookBehind || lo.x > px + kLookAhead) continue;
            boxes.push_back(
                {lo.x, lo.y, hi.x, hi.y, holder.transform().position().y + shift.y, wall});
        }
    }
}

BotBody Bot::Body() const {
    BotBody b;
    PlayerControl* player = PlayerControl::getInstance();
    if (!player) return b;
    const platform::Vec3 p = player->transform().position();
    b.x = p.x;
    b.y = p.y;
    if (JumpControl* jump = player->jumpControl.get()) {
        b.ySpeed = jump->ySpeed;
        b.fade = jump->fadeSpeed;
        b.remain = jump->remainPressTime;
        b.controlTime = jump->tempControlTime;
        b.isJump = jump->isJump;
        b.firstTouch = jump->isFirstTouch;
        b.secondTouch = jump->isSecondTouch;
    }
    // The physics step at the start of the frame comes before the jump reads the press.
    planner_.Contacts(b);
    return b;
}

BotPlan Bot::Choose(const BotBody& body) const {
    const BotPlan wait{};
    const int fw = planner_.Survives(body, wait);
    if (fw >= BotPlanner::kHorizon) return wait;
    // In a jump of its own only the double jump is left; off an edge, a whole jump.
    const bool inAir = body.isJump;
    if (inAir && !(body.secondTouch && !body.firstTouch)) return wait;
    if (!inAir && fw > kPlanWithin) return wait;

    // The first plan that works when started `delay` frames from now.
    auto firstWorking = [&](int delay, BotPlan& out) {
        if (inAir) {
            out = {delay, 1, -1};
            return planner_.Succeeds(body, out);
        }
        for (int hold : kHolds)
            for (int dbl : kDoubles) {
                // Without the long jump a longer press changes nothing.
                if (hold > 1 && !MyConfiguration::ENABLE_LONG_JUMP) break;
                out = {delay, hold, dbl};
                if (planner_.Succeeds(body, out)) return true;
            }
        return false;
    };
    BotPlan plan;
    for (int delay : kDelays) {
        // Waiting longer than running on lives is no plan.
        if (delay > 0 && delay >= fw) break;
        if (!firstWorking(delay, plan)) continue;
        if (delay > 0) return wait;
        // Works now: go unless it still works a little later, so a jump is
        // not wasted before its time.
        BotPlan later;
        if (fw > kSpare && firstWorking(kSpare, later)) return wait;
        return plan;
    }
    // Nothing works yet; a way may open as the player comes closer, so only
    // when the end is at hand take the longest life there is.
    if (fw > kSpare) return wait;
    BotPlan best = wait;
    int bestLife = fw;
    for (int delay : kDelays) {
        if (delay > 0 && delay >= fw) break;
        if (inAir) {
            const BotPlan p{delay, 1, -1};
            const int life = planner_.Survives(body, p);
            if (life > bestLife) bestLife = life, best = p;
            continue;
        }
        for (int hold : kHolds)
            for (int dbl : kDoubles) {
                if (hold > 1 && !MyConfiguration::ENABLE_LONG_JUMP) break;
                const BotPlan p{delay, hold, dbl};
                const int life = planner_.Survives(body, p);
                if (life > bestLife) bestLife = life, best = p;
            }
    }
    return best.delay == 0 ? best : wait;
}

void Bot::Play() {
    // The finger goes to the middle of the course, away from every button.
    if (!down_) point_ = {540, 700};
    if (holdLeft_ > 0) {
        --holdLeft_;
        Press(true);
        return;
    }
    Press(false);
    if (doubleIn_ > 0) {
        if (--doubleIn_ == 0) {
            doubleIn_ = -1;
            holdLeft_ = 0;
            Press(true);
        }
        return;
    }
    CollectBoxes();
    planner_.setStep(std::clamp(platform::Time::deltaTime(), 1.0f / 240.0f, 0.1f));
    const BotBody body = Body();
    const BotPlan plan = Choose(body);
    if (plan.hold <= 0 || plan.delay > 0) return;
    ++jumps_;
    holdLeft_ = plan.hold - 1;
    // Counted from the first frame without the press, as the plan counts it.
    doubleIn_ = plan.doubleAfter > 0 ? plan.doubleAfter + 1 : -1;
    Press(true);
}

}  // namespace app
