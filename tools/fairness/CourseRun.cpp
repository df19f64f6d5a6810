/*
 * Plays the game scene frame by frame for a caller that decides before each frame whether the
 * pointer is held, and answers questions about the player in between. Start() has to come before
 * the first Step(): it brings the scene to the playing state and zeroes the counters. Each Step()
 * also looks for the forced mission until its bounds are known, and cleared() depends on them.
 * Scene, input and game status live in process-wide state, so only one run can exist at a time in
 * a process.
 */
#include "CourseRun.h"

#include <bit>
#include <cstdlib>
#include <string>

#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/input/Input.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "player/PlayerControl.h"
#include "scene/GameScene.h"

namespace fairness {

namespace {
constexpr float kStep = 1.0f / 60.0f;
// Where the finger touches: open play field, as the bot's does.
constexpr float kFingerX = 540, kFingerY = 700;

// Looked up anew on each call and null while there is no player or no controller, so callers test
// it first.
JumpControl* Jump() {
    PlayerControl* p = PlayerControl::getInstance();
    return p ? p->jumpControl.get() : nullptr;
}

// Folds one value into the hash. The result depends on the order of the calls, so equal numbers in
// different fields still lead to different keys.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
}  // namespace

std::uint64_t RunState::Key() const {
    std::uint64_t h = std::uint64_t(frame) + 1;
    // The raw bits are hashed, without rounding: states match only when their floats are
    // identical, and 0.0 and -0.0 count as different.
    for (float f : {y, ySpeed, fadeSpeed, remainPressTime})
        h = Mix(h, std::bit_cast<std::uint32_t>(f));
    // Flags take bits 0 to 3 and the count starts at bit 4, so they cannot overlap. A jump with
    // the finger held over 2 pieces gives 1 + 8 + 32 = 41.
    h = Mix(h, std::uint64_t(isJump) | std::uint64_t(isFirstTouch) << 1 |
                   std::uint64_t(isSecondTouch) << 2 | std::uint64_t(held) << 3 |
                   std::uint64_t(touching) << 4);
    // The way search marks an empty table slot with 0, so no state may have that key.
    return h ? h : 1;
}

CourseRun::CourseRun() {
    platform::Debug::SetEcho(false);
    platform::Statics::ResetAll();
    platform::Audio::UseNullBackend();
    platform::Input::Reset();
    // The capture is set up before the scene and released after it, so it spans the scene's
    // building and its teardown.
    log_ = std::make_unique<platform::LogCapture>();
    scene_ = std::make_unique<platform::Scene>();
    scene::BuildGameScene(*scene_);
}

CourseRun::~CourseRun() {
    // The scene goes first, while the statics and input its objects may use still stand.
    scene_.reset();
    log_.reset();
    platform::Input::Reset();
    platform::Statics::ResetAll();
}

void CourseRun::Start(int mission, std::uint64_t seed) {
    // The loading screen hands over to the help or the menu after a second.
    for (int i = 0; i < 180 && GameStatus::currentState != GameState::HELP &&
                    GameStatus::currentState != GameState::MENU;
         ++i)
        scene_->StepFrames(1);
    // Has to be set before the course starts to grow, or the first mission could be drawn freely.
    MapControl::fixedMission = mission;
    // Entering the menu resets the run and builds the start floor: the
    // course's draws begin here.
    platform::Random::InitState(seed);
    GameStatus::currentState = GameState::MENU;
    // Gives the menu frames to do its reset and build the floor before play begins.
    scene_->StepFrames(10);
    GameStatus::currentState = GameState::PLAYING;
    frame_ = 0;
    held_ = false;
    missionFirst_ = missionEnd_ = 0;
}

void CourseRun::Step(bool held) {
    // The pointer gets an event only on a change: held, held, released sends one down and one up.
    // It is sent before the scene steps, so that same frame already sees it.
    if (held != held_) {
        held_ = held;
        if (held)
            platform::Input::PointerDown(kFingerX, kFingerY);
        else
            platform::Input::PointerUp(kFingerX, kFingerY);
    }
    scene_->Step(kStep);
    ++frame_;
    NoteMission();
}

// The driver adds one stretch per call, so right after the mission's
// container appears its frontier is the mission's end.
void CourseRun::NoteMission() {
    // Only the first mission is noted; later ones must not move the bounds.
    if (missionEnd_) return;
    MapControl* map = MapControl::getInstance();
    if (!map) return;
    for (platform::Transform* stretch : map->transform().children()) {
        const std::string& name = stretch->gameObject().name();
        if (name.rfind("Mission", 0) != 0) continue;
        missionFirst_ = int(stretch->position().x);
        missionEnd_ = map->saveIndex;
        return;
    }
}

bool CourseRun::alive() const {
    return GameStatus::currentState == GameState::PLAYING;
}

bool CourseRun::standing() const {
    const JumpControl* j = Jump();
    // Exact comparison with zero: even the slightest rise or fall counts as not standing.
    return j && !j->isJump && j->fadeSpeed == 0 && j->ySpeed == 0;
}

bool CourseRun::inJump() const {
    const JumpControl* j = Jump();
    return j && j->isJump;
}

bool CourseRun::doubleOpen() const {
    const JumpControl* j = Jump();
    // The first-touch flag must be down and the second-touch flag up, which the release after a
    // jump's press brings about.
    return j && MyConfiguration::ENABLE_DOUBLE_JUMP && j->isJump && !j->isFirstTouch &&
           j->isSecondTouch;
}

float CourseRun::x() const {
    PlayerControl* p = PlayerControl::getInstance();
    return p ? p->transform().position().x : 0;
}

float CourseRun::y() const {
    PlayerControl* p = PlayerControl::getInstance();
    return p ? p->transform().position().y : 0;
}

// Past the mission's last cell with the whole body, on the ground again.
bool CourseRun::cleared() const {
    // Without the first test, standing on the start floor would pass before any mission is built.
    // With the end at 40, x has to be beyond 40.5.
    return missionEnd_ > 0 && alive() && standing() && x() > float(missionEnd_) + 0.5f;
}

RunState CourseRun::State() const {
    RunState s;
    s.frame = frame_;
    s.held = held_;
    // Without a player or controller the fields keep their defaults, so a state can be taken at
    // any time.
    if (PlayerControl* p = PlayerControl::getInstance()) {
        s.y = p->transform().position().y;
        if (auto* c = p->GetComponent<NewPlayerCollider>())
            s.touching = int(c->colliderList.size());
    }
    if (const JumpControl* j = Jump()) {
        s.ySpeed = j->ySpeed;
        s.fadeSpeed = j->fadeSpeed;
        s.remainPressTime = j->remainPressTime;
        s.isJump = j->isJump;
        s.isFirstTouch = j->isFirstTouch;
        s.isSecondTouch = j->isSecondTouch;
    }
    return s;
}

}  // namespace fairness
