// The pool under load: hand-out and return of a piece, one 4 × 6 windowed wall
// built and given back, and the coin clean-up, each with heap allocations per
// operation once the pool is warm. (Box2D's own blocks come from malloc and
// are not counted; everything of ours is.)
#include <benchmark/benchmark.h>

#include <string>

#include "core/GameStatus.h"
#include "course/AutoMoveControl.h"
#include "course/MapGenerator.h"
#include "course/NxObject.h"
#include "course/ObjectLoader.h"
#include "course/PointsGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/physics/BoxCollider.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with a stocked pool of the kinds asked for.
struct PoolScene {
    Scene scene;
    ObjectLoader* loader = nullptr;
    GameObject* course = nullptr;

    explicit PoolScene(std::initializer_list<std::pair<const char*, int>> stock) {
        Debug::SetEcho(false);
        Statics::ResetAll();
        Random::InitState(7);
        GameObject* root = scene.CreateObject("ObjectLoader");
        for (auto [kind, count] : stock) {
            GameObject* node = scene.CreateObject(kind);
            node->transform().SetParent(&root->transform());
            for (int i = 0; i < count; ++i) {
                GameObject* p = Piece(kind);
                p->transform().setPosition(Vec3(-100, 0, 0));
                p->transform().SetParent(&node->transform());
            }
        }
        loader = root->AddComponent<ObjectLoader>();
        course = scene.CreateObject("Course");
    }

    GameObject* Piece(const std::string& kind) {
        GameObject* p = scene.CreateObject(kind);
        p->AddComponent<NxObject>()->SetNxName(kind);
        GameObject* body = scene.CreateObject(kind == "Gold" ? "gold" : "floor");
        auto* box = body->AddComponent<BoxCollider>();
        box->setIsTrigger(kind == "Gold");
        box->setEnabled(false);
        body->transform().SetParent(&p->transform(), false);
        if (kind == "Gold")
            scene.CreateObject("model")->transform().SetParent(&p->transform(), false);
        p->AddComponent<AutoMoveControl>();
        return p;
    }

    void ReturnCourse() {
        Transform& t = course->transform();
        while (t.childCount() > 0) loader->ReturnObj(&t.GetChild(0)->gameObject());
    }
};

// Counts allocations of the measured code only, not of the frames stepped between.
using bench_support::AllocTally;

// Runs once per iteration, with 12 frames every 32 operations so that pending
// collider switch-ons finish, as frames do in play; returns the operations run.
template <class F>
int64_t MeasureWithFrames(benchmark::State& state, platform::Scene& scene, F&& once) {
    AllocTally allocs;
    int64_t n = 0;
    for (auto _ : state) {
        allocs.Begin();
        once();
        allocs.End();
        if (++n % 32 == 0) {
            state.PauseTiming();
            scene.Step(kFrame * 12);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_op"] = n ? double(allocs.total) / double(n) : 0;
    return n;
}

void BM_PoolHandOutAndReturn(benchmark::State& state) {
    PoolScene s({{"Floor", 64}});
    auto once = [&] {
        GameObject* p = s.loader->getFloor();
        p->transform().setPosition(Vec3(3, 0, 0));
        p->transform().SetParent(&s.course->transform());
        s.loader->ReturnObj(p);
    };
    for (int i = 0; i < 512; ++i) {
        once();
        if (i % 32 == 31) s.scene.Step(kFrame * 12);
    }
    const int64_t n = MeasureWithFrames(state, s.scene, once);
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_PoolHandOutAndReturn);

void BM_GenerateWallWithWindow4x6(benchmark::State& state) {
    PoolScene s({{"Wall1", 24}, {"Wall2", 24}, {"Wall3", 24}, {"Wall4", 24}, {"Window", 16}});
    MapGenerator* gen = s.scene.CreateObject("Map")->AddComponent<MapGenerator>();
    auto once = [&] { gen->GenerateWallWithWindow(10, 0, 4, 6, &s.course->transform()); };
    for (int i = 0; i < 64; ++i) {
        once();
        s.ReturnCourse();
        s.scene.Step(kFrame * 12);
    }
    AllocTally allocs;
    int64_t n = 0;
    for (auto _ : state) {
        allocs.Begin();
        once();
        allocs.End();
        state.PauseTiming();
        s.ReturnCourse();
        s.scene.Step(kFrame * 12);
        state.ResumeTiming();
        ++n;
    }
    state.counters["allocs_per_op"] = n ? double(allocs.total) / double(n) : 0;
    state.counters["pieces"] = 24;
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_GenerateWallWithWindow4x6)->Unit(benchmark::kMicrosecond);

// One clean-up check that returns a coin left behind, with the coin put back ahead.
void BM_CoinCleanUp(benchmark::State& state) {
    PoolScene s({{"Gold", 64}});
    GameObject* player = s.scene.CreateObject("Player");
    player->transform().setPosition(Vec3(1000, 0, 0));
    auto* coins = s.scene.CreateObject("Points")->AddComponent<PointsGenerator>();
    coins->playerTransform = &player->transform();
    GameStatus::currentState = GameState::PLAYING;
    s.scene.Step(kFrame);
    for (int i = 0; i < 32; ++i) coins->AddPoint(float(i), 1);
    auto once = [&] {
        coins->AutoDestroyPoints();
        coins->AddPoint(5, 1);
    };
    for (int i = 0; i < 512; ++i) {
        once();
        if (i % 32 == 31) s.scene.Step(kFrame * 12);
    }
    const int64_t n = MeasureWithFrames(state, s.scene, once);
    state.counters["coins"] = double(coins->transform().childCount());
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_CoinCleanUp);

// A new run's reset: 32 coins in play all given back at once.
void BM_CoinClearAll(benchmark::State& state) {
    PoolScene s({{"Gold", 64}});
    auto* coins = s.scene.CreateObject("Points")->AddComponent<PointsGenerator>();
    s.scene.Step(kFrame);
    auto fill = [&] {
        for (int i = 0; i < 32; ++i) coins->AddPoint(float(i), 1);
    };
    for (int i = 0; i < 16; ++i) {
        fill();
        coins->initAll();
        s.scene.Step(kFrame * 12);
    }
    AllocTally allocs;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        s.scene.Step(kFrame * 12);
        state.ResumeTiming();
        allocs.Begin();
        coins->initAll();
        allocs.End();
        ++n;
    }
    state.counters["allocs_per_op"] = n ? double(allocs.total) / double(n) : 0;
    state.SetItemsProcessed(n * 32);
}
BENCHMARK(BM_CoinClearAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
