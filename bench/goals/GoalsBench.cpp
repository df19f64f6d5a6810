// The performance goals side by side, in one program on one machine:
//  - the bare physics floor: a Box2D world of 354 static 1 × 1 boxes, one body
//    each, one sensor moved by code and six rays a step, against a frame of a
//    run in the real Game scene (headless, the bot playing), interleaved step
//    by step so both see the same machine; medians, p99s and their ratios;
//  - the floor under any p99 here: how often the machine itself stops a
//    thread that never gives up its core, and for how long;
//  - heap allocations per warm run frame, through operator new and through
//    malloc, on every thread;
//  - draw calls and instances per frame on each screen the bot goes through;
//  - the shop's first show in a session;
//  - the way from the end of a run to the next run taking input, with one tap
//    on each screen as soon as it shows;
//  - the real program's start-up to its first frame (offscreen) and its peak
//    resident memory in a headless session, run as a child process.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "core/GameStatus.h"
#include "core/UIControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "scene/GameScene.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Frames of a run the bot plays where the run's length is not the point.
constexpr int kBotRunFrames = 900;
using Clock = std::chrono::steady_clock;

double Nanos(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, size_t(std::lround(p * double(v.size() - 1))));
    std::nth_element(v.begin(), v.begin() + long(k), v.end());
    return v[k];
}

// ---- The bare Box2D world --------------------------------------------------

class NearestHit : public b2RayCastCallback {
  public:
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        fixture = f;
        return fraction;
    }
};

// A course of 354 cells: 300 floor cells in a row, and 18 walls of three cubes
// standing on it every 16 cells. The sensor runs along the floor at the
// player's speed, through the walls, and starts over at the far end.
class BareWorld {
  public:
    static constexpr int kFloor = 300, kWalls = 18, kWallHeight = 3;
    static constexpr int kBoxes = kFloor + kWalls * kWallHeight;
    static_assert(kBoxes == 354);

    BareWorld() : world_(b2Vec2(0, -9.81f)) {
        b2PolygonShape shape;
        shape.SetAsBox(0.5f, 0.5f);
        b2FixtureDef def;
        def.shape = &shape;
        auto add = [&](float x, float y) {
            b2BodyDef bd;
            bd.position.Set(x, y);
            world_.CreateBody(&bd)->CreateFixture(&def);
        };
        for (int x = 0; x < kFloor; ++x) add(float(x), 0);
        for (int w = 0; w < kWalls; ++w)
            for (int y = 1; y <= kWallHeight; ++y) add(float(10 + w * 16), float(y));
        b2BodyDef pd;
        pd.type = b2_dynamicBody;
        pd.gravityScale = 0;
        pd.allowSleep = false;
        player_ = world_.CreateBody(&pd);
        def.isSensor = true;
        def.density = 1;
        player_->CreateFixture(&def);
    }

    void Step() {
        x_ += MyConfiguration::PLAYER_X_SPEED * kStep;
        if (x_ > float(kFloor - 1)) x_ = 0;
        player_->SetTransform(b2Vec2(x_, 1), 0);
        world_.Step(kStep, 8, 3);
        Ray(x_ + 0.45f, 1.45f, 0, 1);
        Ray(x_ - 0.45f, 1.45f, 0, 1);
        Ray(x_ + 0.5f, 1.4f, 1, 0);
        Ray(x_ + 0.5f, 0.9f, 1, 0);
        Ray(x_ + 0.5f, 1, 0, -1);
        Ray(x_ - 0.5f, 1, 0, -1);
    }
    int bodies() const { return world_.GetBodyCount(); }

  private:
    void Ray(float ox, float oy, float dx, float dy) {
        hit_.fixture = nullptr;
        world_.RayCast(&hit_, b2Vec2(ox, oy), b2Vec2(ox + dx, oy + dy));
        benchmark::DoNotOptimize(hit_.fixture);
    }

    b2World world_;
    b2Body* player_ = nullptr;
    NearestHit hit_;
    float x_ = 0;
};

// ---- The real Game scene ----------------------------------------------------

struct GameSession {
    std::unique_ptr<platform::Scene> scene;
    app::Bot bot;

    // Each session starts as a fresh process would: every game static reset.
    explicit GameSession(const char* folder) {
        platform::Debug::SetEcho(false);
        platform::Statics::ResetAll();
        std::filesystem::remove_all(folder);
        platform::Files::SetPersistentDataPath(folder);
        platform::Random::InitState(11);
        platform::Audio::UseNullBackend();
        scene = std::make_unique<platform::Scene>();
        scene::BuildGameScene(*scene);
    }
    ~GameSession() {
        scene.reset();
        platform::Statics::ResetAll();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Frame() {
        bot.BeforeFrame(*scene);
        scene->Step(kStep);
    }
    // Until a run is under way and the course has grown around it.
    void WarmUp(int runFrames = 3600) {
        int playing = 0;
        for (int i = 0; i < 40000 && playing < runFrames; ++i) {
            Frame();
            if (GameStatus::currentState == GameState::PLAYING) ++playing;
        }
    }
};

// One step of the bare world and one frame of the game, in turn; the bot's
// own thinking stays outside the measured step. Only frames that begin and end
// in a run count as run frames; the menus between runs build their screens.
void BM_RunFrameAgainstBareBox2D(benchmark::State& state) {
    BareWorld bare;
    for (int i = 0; i < 120; ++i) bare.Step();
    GameSession game("/tmp/pellora_bench_goals");
    game.WarmUp();
    std::vector<double> box2d, run;
    box2d.reserve(1 << 20);
    run.reserve(1 << 20);
    uint64_t news = 0, mallocs = 0;
    int64_t runFrames = 0;
    bool boxFirst = false;
    for (auto _ : state) {
        // Each goes first every other round, so neither pays for the other's cache misses.
        boxFirst = !boxFirst;
        auto stepBox = [&] {
            const auto t0 = Clock::now();
            bare.Step();
            const auto t1 = Clock::now();
            if (box2d.size() < box2d.capacity()) box2d.push_back(Nanos(t0, t1));
        };
        if (boxFirst) stepBox();
        game.bot.BeforeFrame(*game.scene);
        const bool inRun = GameStatus::currentState == GameState::PLAYING;
        const uint64_t n0 = bench_support::AllocationCount(), m0 = bench_support::MallocCount();
        const auto t0 = Clock::now();
        game.scene->Step(kStep);
        const auto t1 = Clock::now();
        const uint64_t n1 = bench_support::AllocationCount(), m1 = bench_support::MallocCount();
        if (inRun && GameStatus::currentState == GameState::PLAYING) {
            news += n1 - n0;
            mallocs += m1 - m0;
            ++runFrames;
            if (run.size() < run.capacity()) run.push_back(Nanos(t0, t1));
        }
        if (!boxFirst) stepBox();
    }
    const double boxMedian = Percentile(box2d, 0.5), runMedian = Percentile(run, 0.5);
    const double boxP99 = Percentile(box2d, 0.99), runP99 = Percentile(run, 0.99);
    state.counters["box2d_us"] = boxMedian / 1e3;
    state.counters["box2d_p99_us"] = boxP99 / 1e3;
    // The same work every step: its tail is what the machine adds to any step.
    state.counters["box2d_p99/median"] = boxMedian > 0 ? boxP99 / boxMedian : 0;
    state.counters["run_us"] = runMedian / 1e3;
    state.counters["run_p99_us"] = runP99 / 1e3;
    state.counters["run/box2d"] = boxMedian > 0 ? runMedian / boxMedian : 0;
    state.counters["run_p99/median"] = runMedian > 0 ? runP99 / runMedian : 0;
    state.counters["run_frames"] = double(runFrames);
    state.counters["new/frame"] = runFrames ? double(news) / double(runFrames) : 0;
    // -1: this build cannot count the C allocator.
    state.counters["malloc/frame"] = !bench_support::CountsMalloc() ? -1
                                     : runFrames ? double(mallocs) / double(runFrames)
                                                 : 0;
    state.counters["box2d_bodies"] = bare.bodies();
}
BENCHMARK(BM_RunFrameAgainstBareBox2D)->Unit(benchmark::kMicrosecond);

// ---- The machine's own pauses -------------------------------------------------

// A thread that only reads the clock, on the core the run is pinned to (with
// taskset, as for the figures above): every gap of more than a microsecond
// between two reads is time the machine (its timer, its other work, a virtual
// machine's host) took from it. A frame of
// F microseconds is caught by one with a chance of about pauses/s × F / 10⁶,
// and the pause lands on top of whatever that frame had to do.
void BM_MachinePauses(benchmark::State& state) {
    constexpr double kGapNs = 1000;
    std::vector<double> gaps;
    gaps.reserve(1 << 16);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto last = start;
        for (;;) {
            const auto now = Clock::now();
            const double gap = Nanos(last, now);
            if (gap > kGapNs && gaps.size() < gaps.capacity()) gaps.push_back(gap);
            last = now;
            if (now - start >= std::chrono::milliseconds(500)) break;
        }
        seconds += Nanos(start, last) / 1e9;
    }
    double lost = 0;
    for (double g : gaps) lost += g;
    state.counters["pauses/s"] = seconds > 0 ? double(gaps.size()) / seconds : 0;
    state.counters["pause_median_us"] = Percentile(gaps, 0.5) / 1e3;
    state.counters["pause_p90_us"] = Percentile(gaps, 0.9) / 1e3;
    state.counters["time_lost_%"] = seconds > 0 ? lost / (seconds * 1e9) * 100 : 0;
}
BENCHMARK(BM_MachinePauses)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- Draws and instances per screen -----------------------------------------

const char* ScreenName(GameState s) {
    switch (s) {
        case GameState::PLAYING:
            return "run";
        case GameState::OVER:
            return "over";
        case GameState::PAUSE:
            return "pause";
        case GameState::MENU:
            return "menu";
        case GameState::SHOP:
            return "shop";
        case GameState::LOTTERY:
            return "lottery";
        case GameState::SET:
            return "settings";
        case GameState::GIFT:
            return "gift";
        case GameState::GET_CHARACTOR:
            return "charactor";
        case GameState::HELP:
            return "help";
        case GameState::LOAD:
            return "load";
        default:
            return "other";
    }
}

// The bot plays offscreen with GL; the screen is drawn on frames sampled on
// each screen (the rest only draw what the game renders into textures), and
// the renderer's figures of each drawn frame are kept per screen: the most
// draw calls (cameras, UI and text in the scene) and instances seen.
void BM_DrawsPerScreen(benchmark::State& state) {
    platform::Window window;
    platform::WindowOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    if (!window.Open(o)) {
        state.SkipWithError("no offscreen GL ES 3");
        return;
    }
    struct Seen {
        int draws = 0, instances = 0, frames = 0;
        uint64_t mallocs = 0;
    };
    std::map<std::string, Seen> seen;
    {
        GameSession game("/tmp/pellora_bench_goals_gl");
        platform::RenderBackend& gl = window.renderer();
        for (auto _ : state) {
            seen.clear();
            GameState last = GameState::ENTER;
            int onScreen = 0, runsLeft = 2;
            for (int frame = 0; frame < 60 * 60 * 5 && runsLeft > 0; ++frame) {
                const GameState s = GameStatus::currentState;
                if (s != last) {
                    if (last == GameState::OVER) --runsLeft;
                    onScreen = 0;
                    last = s;
                }
                ++onScreen;
                // Each screen once it has come up, then now and then.
                const int every = s == GameState::PLAYING ? 300 : 60;
                const bool draw = onScreen == 8 || onScreen % every == 0;
                gl.setDrawScreen(draw);
                // A run is played for a while, then let go, so that it ends soon.
                if (s != GameState::PLAYING || onScreen < kBotRunFrames)
                    game.bot.BeforeFrame(*game.scene);
                const uint64_t m0 = bench_support::MallocCount();
                game.scene->Step(kStep);
                if (!draw || GameStatus::currentState != s) continue;
                const platform::RenderStats& st = gl.stats();
                Seen& k = seen[ScreenName(s)];
                k.draws = std::max(k.draws, st.totalDraws());
                k.instances = std::max(k.instances, st.instances);
                k.mallocs += bench_support::MallocCount() - m0;
                ++k.frames;
            }
        }
        gl.setDrawScreen(true);
    }
    window.Close();
    for (const auto& [name, k] : seen) {
        state.counters["draws:" + name] = k.draws;
        state.counters["instances:" + name] = k.instances;
        if (bench_support::CountsMalloc() && k.frames)
            state.counters["malloc/drawn_frame:" + name] = double(k.mallocs) / double(k.frames);
    }
}
BENCHMARK(BM_DrawsPerScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- A screen's first show ------------------------------------------------------

// The shop, opened from the menu for the first time in a session: the call
// that switches to it and the frame that follows, in a fresh session each time
// (so nothing it made last time is still there).
void BM_ShopFirstShow(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<GameSession> game;
        game.emplace("/tmp/pellora_bench_goals_shop");
        for (int i = 0; i < 20000 && GameStatus::currentState != GameState::MENU; ++i)
            game->Frame();
        UIControl* ui = UIControl::getInstance();
        if (GameStatus::currentState != GameState::MENU || !ui) {
            state.SkipWithError("the menu never came up");
            return;
        }
        state.ResumeTiming();
        const auto t0 = Clock::now();
        // As the state machine's watch does when the menu's shop button was pressed.
        GameStatus::currentState = GameState::SHOP;
        ui->switchScreen();
        game->scene->Step(kStep);
        ms.push_back(Nanos(t0, Clock::now()) / 1e6);
        state.PauseTiming();
        const bool inShop = GameStatus::currentState == GameState::SHOP;
        game.reset();
        state.ResumeTiming();
        if (!inShop) {
            state.SkipWithError("the shop did not open");
            return;
        }
    }
    state.counters["first_show_ms"] = Percentile(ms, 0.5);
}
BENCHMARK(BM_ShopFirstShow)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- From the end of a run to the next ----------------------------------------

platform::GameObject* Shown(platform::Transform& t, std::string_view name) {
    for (platform::Transform* child : t.children()) {
        platform::GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (o.name() == name) return &o;
        if (platform::GameObject* found = Shown(*child, name)) return found;
    }
    return nullptr;
}

// The bot plays each run; at its end a finger taps restart as soon as the
// game-over screen shows it, then start on the menu (down, and up three frames
// later). Game seconds from the frame the run ended to the first frame of the
// next run that takes input (the state machine has entered it).
void BM_RestartWithTwoTaps(benchmark::State& state) {
    GameSession game("/tmp/pellora_bench_goals_restart");
    game.WarmUp(60);
    std::vector<double> seconds;
    for (auto _ : state) {
        // The bot plays a while, then lets go, and the run soon ends.
        for (int i = 0; i < 60 * 60 * 5 && GameStatus::currentState != GameState::OVER; ++i) {
            if (i < kBotRunFrames) game.bot.BeforeFrame(*game.scene);
            // Its finger comes off the screen: a jump it was holding would
            // otherwise swallow the restart tap's press.
            if (i == kBotRunFrames) platform::Input::ReleaseAll();
            game.scene->Step(kStep);
        }
        const int died = platform::Time::frameCount();
        auto tap = [&](const char* name) {
            platform::GameObject* canvas = game.scene->Find("Canvas");
            for (int i = 0; i < 300 && canvas; ++i) {
                if (platform::GameObject* b = Shown(canvas->transform(), name)) {
                    const platform::Rect r =
                        b->GetComponent<platform::RectTransform>()->ScreenRect();
                    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
                    platform::Input::PointerDown(x, y);
                    game.scene->StepFrames(3);
                    platform::Input::PointerUp(x, y);
                    game.scene->Step(kStep);
                    return;
                }
                game.scene->Step(kStep);
            }
        };
        tap("RestartButton");
        for (int i = 0; i < 300 && GameStatus::currentState != GameState::MENU; ++i)
            game.scene->Step(kStep);
        tap("StartButton");
        for (int i = 0; i < 300 && !(GameStatus::currentState == GameState::PLAYING &&
                                     GameStatus::oldState == GameState::PLAYING);
             ++i)
            game.scene->Step(kStep);
        seconds.push_back(double(platform::Time::frameCount() - died) * kStep);
    }
    state.counters["restart_s"] = Percentile(seconds, 0.5);
    state.counters["restart_max_s"] = *std::max_element(seconds.begin(), seconds.end());
}
BENCHMARK(BM_RestartWithTwoTaps)->Unit(benchmark::kMillisecond);

// ---- The real program: start-up and peak memory -------------------------------

#ifdef PELLORA_PROGRAM
// A number field of a report (the first of that name).
std::optional<double> ReportField(const std::string& json, const char* field) {
    const std::string key = std::string("\"") + field + "\": ";
    const size_t at = json.find(key);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(json.c_str() + at + key.size(), nullptr);
}

// Runs the program with arguments and reads a number field of its report;
// the whole report goes to *json when asked.
std::optional<double> ProgramReport(const std::string& args, const char* field,
                                    const std::string& dir, std::string* json = nullptr) {
    const std::string report = dir + "/report.json";
    std::filesystem::remove(report);
    const std::string cmd = std::string("'") + PELLORA_PROGRAM + "' " + args + " --data-dir '" +
                            dir + "/data' --report '" + report + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    auto text = platform::Files::ReadAllText(report);
    if (!text) return std::nullopt;
    if (json) *json = *text;
    return ReportField(*text, field);
}

std::string FreshDir(const char* tag) {
    std::string dir = std::string("/tmp/pellora_bench_goals_") + tag;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Process start to the end of the first frame, drawn offscreen (a screenshot
// asks for real pixels), with the median of each phase of it: the window (the
// GL driver's libraries load), its context, the renderer's shaders, the scene
// (made on a worker beside those three) and the first frame. The first start
// of a data folder makes its sound cache; later starts read it.
void BM_ProgramStartup(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const std::string dir = FreshDir(warm ? "startup_warm" : "startup_cold");
    const std::string args = "--headless --frames 1 --seed 1 --screenshot '" + dir + "/shot.png'";
    if (warm) ProgramReport(args, "startup_ms", dir);
    constexpr const char* kPhases[] = {"window", "gl_context", "renderer", "scene", "first_frame"};
    std::vector<double> ms, phases[std::size(kPhases)];
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            std::filesystem::remove_all(dir + "/data");
            state.ResumeTiming();
        }
        std::string json;
        auto v = ProgramReport(args, "startup_ms", dir, &json);
        if (!v) {
            state.SkipWithError("the program did not run");
            return;
        }
        ms.push_back(*v);
        for (size_t i = 0; i < std::size(kPhases); ++i)
            if (auto p = ReportField(json, kPhases[i])) phases[i].push_back(*p);
    }
    state.counters["startup_ms"] = Percentile(ms, 0.5);
    state.counters["startup_max_ms"] = *std::max_element(ms.begin(), ms.end());
    for (size_t i = 0; i < std::size(kPhases); ++i)
        if (!phases[i].empty())
            state.counters[std::string(kPhases[i]) + "_ms"] = Percentile(phases[i], 0.5);
}
BENCHMARK(BM_ProgramStartup)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A headless session of a minute of play with the bot: its peak resident memory.
void BM_ProgramPeakRssHeadless(benchmark::State& state) {
    const std::string dir = FreshDir("rss");
    double kb = 0;
    for (auto _ : state) {
        auto v = ProgramReport("--headless --bot --frames 3600 --seed 7", "peak_rss_kb", dir);
        if (!v) {
            state.SkipWithError("the program did not run");
            return;
        }
        kb = std::max(kb, *v);
    }
    state.counters["peak_rss_MB"] = kb / 1024;
}
BENCHMARK(BM_ProgramPeakRssHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace

BENCHMARK_MAIN();
