#include "app/RunTracker.h"

#include <cmath>
#include <cstdlib>

#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StepClock.h"
#include "platform/core/Time.h"
#include "player/PlayerControl.h"

namespace app {

namespace {
struct Cause {
    std::string_view line;
    std::string_view name;
};
// The game's own words for the ends of a run.
constexpr Cause kCauses[] = {
    {"顶部撞墙死", "head"},
    {"前部撞墙死", "front"},
    {"上半部分撞到地板了", "upper body"},
    {"游戏结束：撞墙了", "spike"},
    {"游戏结束：掉下去了", "fall"},
};
constexpr std::string_view kMission = "Mission";
// The front probe's reach beyond the player's centre, to the left face of a
// cell: 0.5 to the front, a ray of 1, half a cell.
constexpr float kFrontReach = 2.0f;
}  // namespace

std::string_view RunTracker::CauseOf(std::string_view line) {
    for (const Cause& c : kCauses)
        if (line.find(c.line) != std::string_view::npos) return c.name;
    return {};
}

RunTracker::RunTracker(Report& report) : report_(report) {
    sink_ = platform::Debug::AddSink([this](platform::LogLevel, std::string_view m) {
        // The first cause of a run counts; one death may be seen by two rules.
        if (!inRun_ || !cause_.empty()) return;
        std::string_view c = CauseOf(m);
        if (!c.empty()) cause_.assign(c);
    });
}

RunTracker::~RunTracker() {
    platform::Debug::RemoveSink(sink_);
}

void RunTracker::Begin() {
    inRun_ = true;
    goldAtStart_ = GameStatus::gold;
    cause_.clear();
    met_.fill(false);
    at_ = 0;
}

void RunTracker::NoteMissions() {
    MapControl* map = MapControl::getInstance();
    if (!map) return;
    at_ = 0;
    for (platform::Transform* stretch : map->transform().children()) {
        const float first = stretch->position().x;
        // What ends a run lies up to the front probe's reach ahead: a block on
        // a mission's first cell kills before the player stands there.
        if (first > x_ + kFrontReach) break;
        const std::string& name = stretch->gameObject().name();
        const int n = name.compare(0, kMission.size(), kMission) == 0
                          ? std::atoi(name.c_str() + kMission.size())
                          : 0;
        const bool known = n > 0 && n < int(met_.size());
        at_ = known ? n : 0;
        // Reached once the player stands at its first cell.
        if (known && first <= x_) met_[size_t(n)] = true;
    }
}

void RunTracker::End() {
    inRun_ = false;
    ++finished_;
    RunRecord run;
    run.score = GameStatus::score;
    run.gold = GameStatus::gold - goldAtStart_;
    run.cells = int(std::floor(x_));
    for (size_t n = 0; n < met_.size(); ++n)
        if (met_[n]) run.missions.push_back(int(n));
    run.death = cause_.empty() ? "unknown" : cause_;
    run.at = at_;
    report_.AddRun(std::move(run));
    endedAt_ = long(platform::Time::frameCount());
}

void RunTracker::AfterFrame() {
    const GameState s = GameStatus::currentState;
    // The next run takes input once the state machine has entered it (its
    // watch starts the run and brings up the HUD that reads the taps).
    if (endedAt_ >= 0 && s == GameState::PLAYING && GameStatus::oldState == GameState::PLAYING) {
        report_.AddRestart(double(long(platform::Time::frameCount()) - endedAt_) *
                           platform::StepClock::kStep);
        endedAt_ = -1;
    }
    if (!inRun_ && s == GameState::PLAYING) Begin();
    if (!inRun_) return;
    if (PlayerControl* player = PlayerControl::getInstance()) x_ = player->transform().position().x;
    if (s == GameState::PLAYING) {
        NoteMissions();
    } else if (s == GameState::OVER) {
        End();
    }
    // Paused runs go on; a run left by any other way is no finished run.
    else if (s != GameState::PAUSE) {
        inRun_ = false;
    }
}

}  // namespace app
