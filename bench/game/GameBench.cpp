// A frame of a run in the real Game scene, headless, with the bot playing:
// time per frame (median and p99 over the measured frames) and heap
// allocations per frame once warm. Beside it, a bare Box2D world with the same
// bodies the run had, one moved sensor and the player's six rays a step: the
// floor under the scene's own physics cost.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Bot.h"
#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"
#include "platform/physics/BoxCollider.h"
#include "scene/GameScene.h"
#include "support/AllocCounter.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct GameSession {
    std::unique_ptr<platform::Scene> scene;
    app::Bot bot;

    GameSession() {
        platform::Debug::SetEcho(false);
        platform::Files::SetPersistentDataPath("/tmp/pellora_bench_game");
        platform::Random::InitState(11);
        platform::Audio::UseNullBackend();
        scene = std::make_unique<platform::Scene>();
        scene::BuildGameScene(*scene);
    }
    void Frame() {
        bot.BeforeFrame(*scene);
        scene->Step(kStep);
    }
    // Until a run is under way and the course has grown around it.
    void WarmUp() {
        for (int i = 0; i < 20000; ++i) {
            Frame();
            if (GameStatus::currentState == GameState::PLAYING && ++playing_ > 3600) return;
        }
    }
    int playing_ = 0;
};

void ReportFrames(benchmark::State& state, std::vector<double>& ns, uint64_t allocs,
                  uint64_t runAllocs, int64_t runFrames) {
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    state.counters["median_ns"] = ns[ns.size() / 2];
    state.counters["p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    state.counters["allocs_per_frame"] = double(allocs) / double(state.iterations());
    // Frames in a run only: the menus between runs build their screens anew.
    state.counters["run_allocs_per_frame"] = runFrames ? double(runAllocs) / double(runFrames) : 0;
    state.counters["run_frames"] = double(runFrames);
}

// The bot's own thinking is outside the measured step: it is not the game.
void BM_GameRunFrame(benchmark::State& state) {
    GameSession game;
    game.WarmUp();
    std::vector<double> ns;
    ns.reserve(1 << 20);
    uint64_t allocs = 0, runAllocs = 0;
    int64_t runFrames = 0;
    for (auto _ : state) {
        game.bot.BeforeFrame(*game.scene);
        const bool inRun = GameStatus::currentState == GameState::PLAYING;
        const uint64_t a0 = bench_support::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        game.scene->Step(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t made = bench_support::AllocationCount() - a0;
        allocs += made;
        if (inRun && GameStatus::currentState == GameState::PLAYING) {
            runAllocs += made;
            ++runFrames;
        }
        if (ns.size() < ns.capacity())
            ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    ReportFrames(state, ns, allocs, runAllocs, runFrames);
}
BENCHMARK(BM_GameRunFrame)->Unit(benchmark::kMicrosecond);

class NearestHit : public b2RayCastCallback {
  public:
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        fixture = f;
        return fraction;
    }
};

void BM_BareBox2DSameBodies(benchmark::State& state) {
    // The colliders a warm run has, copied into a world of their own.
    std::vector<platform::Bounds> boxes;
    {
        GameSession game;
        game.WarmUp();
        std::vector<platform::BoxCollider*> all;
        // Every enabled collider of the course, parked pieces' switched off.
        if (platform::GameObject* course = game.scene->Find("Course"))
            course->GetComponentsInChildren(all);
        for (platform::BoxCollider* c : all)
            if (c->enabled()) boxes.push_back(c->bounds());
    }
    b2World world(b2Vec2(0, -9.81f));
    b2PolygonShape shape;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    for (const platform::Bounds& b : boxes) {
        b2BodyDef bd;
        bd.position.Set(b.center.x, b.center.y);
        shape.SetAsBox(b.size.x / 2, b.size.y / 2);
        world.CreateBody(&bd)->CreateFixture(&def);
    }
    b2BodyDef pd;
    pd.type = b2_dynamicBody;
    pd.gravityScale = 0;
    pd.allowSleep = false;
    b2Body* player = world.CreateBody(&pd);
    shape.SetAsBox(0.5f, 0.5f);
    def.isSensor = true;
    player->CreateFixture(&def);
    NearestHit hit;
    auto ray = [&](float ox, float oy, float dx, float dy) {
        world.RayCast(&hit, b2Vec2(ox, oy), b2Vec2(ox + dx, oy + dy));
        benchmark::DoNotOptimize(hit.fixture);
    };
    float x = 0;
    const uint64_t a0 = bench_support::AllocationCount();
    for (auto _ : state) {
        x += MyConfiguration::PLAYER_X_SPEED * kStep;
        if (x > 200) x = 0;
        player->SetTransform(b2Vec2(x, 1), 0);
        world.Step(kStep, 8, 3);
        ray(x + 0.45f, 1.45f, 0, 1);
        ray(x - 0.45f, 1.45f, 0, 1);
        ray(x + 0.5f, 1.4f, 1, 0);
        ray(x + 0.5f, 0.9f, 1, 0);
        ray(x + 0.5f, 1, 0, -1);
        ray(x - 0.5f, 1, 0, -1);
    }
    state.counters["bodies"] = double(boxes.size());
    state.counters["allocs_per_frame"] =
        double(bench_support::AllocationCount() - a0) / double(state.iterations());
}
BENCHMARK(BM_BareBox2DSameBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
