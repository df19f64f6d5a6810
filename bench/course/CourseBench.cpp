// Course generation: one stretch of each mission added by the driver with its
// deferred building steps run, a course of 10,000 cells, and frames of a run in
// which the driver grows the course ahead and clears it behind. Each reports
// heap allocations once the pool is warm (every piece the course needs has
// been made once). (Box2D's own blocks come from malloc and are not counted.)
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/GameStatus.h"
#include "course/AutoMoveControl.h"
#include "course/MapControl.h"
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

// The course part of the game scene: pool (a few pieces of every kind, grown
// by the pool itself while warming up), coins, a player and the map object.
struct CourseScene {
    Scene scene;
    LogCapture quiet;  // the warm-up's short-stock lines stay out of the output
    ObjectLoader* loader = nullptr;
    PointsGenerator* points = nullptr;
    MapControl* control = nullptr;
    GameObject* player = nullptr;

    CourseScene() {
        Debug::SetEcho(false);
        Statics::ResetAll();
        Random::InitState(11);
        GameObject* root = scene.CreateObject("ObjectLoader");
        const std::pair<const char*, ObjectLoader::ObjRef ObjectLoader::*> kinds[] = {
            {"Floor", &ObjectLoader::preFloor},     {"Floor2", &ObjectLoader::preFloor2},
            {"Floor3", &ObjectLoader::preFloor3},   {"Floor4", &ObjectLoader::preFloor4},
            {"Floor5", &ObjectLoader::preFloor5},   {"Floor6", &ObjectLoader::preFloor6},
            {"Floor7", &ObjectLoader::preFloor7},   {"Floor8", &ObjectLoader::preFloor8},
            {"Floor9", &ObjectLoader::preFloor9},   {"Floor10", &ObjectLoader::preFloor10},
            {"Floor11", &ObjectLoader::preFloor11}, {"Floor12", &ObjectLoader::preFloor12},
            {"Floor13", &ObjectLoader::preFloor13}, {"Floor25", &ObjectLoader::preFloor25},
            {"Wall1", &ObjectLoader::preWall1},     {"Wall2", &ObjectLoader::preWall2},
            {"Wall3", &ObjectLoader::preWall3},     {"Wall4", &ObjectLoader::preWall4},
            {"Spike", &ObjectLoader::preSpike},     {"Top", &ObjectLoader::preTop},
            {"Window", &ObjectLoader::preWindow},   {"WaterFloor5", &ObjectLoader::preWaterWall5},
            {"Gold", &ObjectLoader::preGold}};
        for (auto& [kind, field] : kinds) {
            GameObject* node = scene.CreateObject(kind);
            node->transform().SetParent(&root->transform());
            for (int i = 0; i < 4; ++i) {
                GameObject* p = Piece(kind);
                p->AddComponent<NxObject>()->SetNxName(kind);
                p->AddComponent<AutoMoveControl>();
                p->transform().setPosition(Vec3(-100, 0, 0));
                p->transform().SetParent(&node->transform());
            }
        }
        loader = root->AddComponent<ObjectLoader>();
        for (auto& [kind, field] : kinds) loader->*field = Piece(kind);
        player = scene.CreateObject("Player");
        player->transform().setPosition(Vec3(-1000, 0, 0));
        points = scene.CreateObject("Points")->AddComponent<PointsGenerator>();
        points->playerTransform = &player->transform();
        GameObject* map = scene.CreateObject("Map");
        auto* generator = map->AddComponent<MapGenerator>();
        control = map->AddComponent<MapControl>();
        generator->playerTransform = &player->transform();
        control->playerTransfrom = &player->transform();
        GameStatus::currentState = GameState::MENU;
        scene.Step(kFrame);
    }
    ~CourseScene() { Statics::ResetAll(); }

    GameObject* Piece(const std::string& kind) {
        GameObject* p = scene.CreateObject(kind);
        const bool coin = kind == "Gold";
        GameObject* body = scene.CreateObject(coin ? "gold" : kind == "Spike" ? "wall" : "floor");
        body->AddComponent<BoxCollider>()->setIsTrigger(coin);
        body->transform().SetParent(&p->transform(), false);
        if (coin) scene.CreateObject("model")->transform().SetParent(&p->transform(), false);
        return p;
    }

    void Seconds(float s) {
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) scene.Step(kFrame);
    }
    // Everything back in the pool, as a new run does.
    void Clear() {
        control->ClearExistObjects();
        points->initAll();
        scene.Step(kFrame);
    }
};

using bench_support::AllocTally;

// Game time until a mission's last deferred step has run (mission 8 with five towers is slowest).
float SettleTime(int mission) {
    switch (mission) {
        case 1:
        case 5:
        case 7:
            return 0.45f;
        case 3:
            return 0.15f;
        case 6:
            return 1.35f;
        case 8:
            return 2.0f;
        case 9:
            return 1.05f;
        case 14:
            return 0.25f;
        default:
            return 0;
    }
}

// addMap(1) of one mission at the frontier, and the frames its deferred steps need.
void BM_AddMission(benchmark::State& state) {
    const int mission = int(state.range(0));
    CourseScene s;
    MapControl::fixedMission = mission;
    s.control->initMap();
    auto once = [&] {
        s.control->nextIsFloor = false;
        s.control->addMap(1);
        s.Seconds(SettleTime(mission));
    };
    for (int i = 0; i < 24; ++i) {
        once();
        s.Clear();
        s.control->initMap();
    }
    AllocTally allocs;
    int64_t n = 0, pieces = 0;
    for (auto _ : state) {
        allocs.Begin();
        once();
        allocs.End();
        state.PauseTiming();
        const Transform& map = s.control->transform();
        pieces += map.GetChild(map.childCount() - 1)->childCount();
        s.Clear();
        s.control->initMap();
        ++n;
        state.ResumeTiming();
    }
    state.counters["allocs_per_op"] = n ? double(allocs.total) / double(n) : 0;
    state.counters["pieces"] = n ? double(pieces) / double(n) : 0;
    state.counters["frames"] = double(std::lround(SettleTime(mission) / kFrame));
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_AddMission)->DenseRange(1, 15)->Unit(benchmark::kMicrosecond);

// 10,000 cells built stretch by stretch with a frame between stretches, as
// when a run is fast enough to need one every frame; nothing cleared meanwhile.
void BM_Course10000Cells(benchmark::State& state) {
    CourseScene s;
    int stretches = 0, pieces = 0;
    auto once = [&] {
        s.control->initMap();
        stretches = 1;
        while (s.control->saveIndex < 10000) {
            s.control->addMap(1);
            ++stretches;
            s.scene.Step(kFrame);
        }
        s.Seconds(2.0f);
    };
    once();  // the pool makes every piece this course needs
    s.Clear();
    AllocTally allocs;
    int64_t n = 0;
    for (auto _ : state) {
        allocs.Begin();
        once();
        allocs.End();
        state.PauseTiming();
        pieces = 0;
        for (const Transform* c : s.control->transform().children()) pieces += c->childCount();
        s.Clear();
        ++n;
        state.ResumeTiming();
    }
    state.counters["stretches"] = stretches;
    state.counters["pieces"] = pieces;
    state.counters["allocs_per_stretch"] =
        n ? double(allocs.total) / double(n) / double(stretches) : 0;
}
BENCHMARK(BM_Course10000Cells)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of a run at the player's speed: every fifth frame the driver clears
// behind and adds ahead. Allocations are per frame, averaged over the run.
void BM_RunFrame(benchmark::State& state) {
    CourseScene s;
    s.control->initMap();
    s.scene.Step(kFrame);
    GameStatus::currentState = GameState::PLAYING;
    float x = 0;
    auto frame = [&] {
        x += 13.2f * kFrame;
        s.player->transform().setPosition(Vec3(x, 0, 0));
        s.scene.Step(kFrame);
    };
    for (int i = 0; i < 6000; ++i) frame();  // 100 s of running warms the pool
    AllocTally allocs;
    int64_t n = 0;
    for (auto _ : state) {
        allocs.Begin();
        frame();
        allocs.End();
        ++n;
    }
    state.counters["allocs_per_frame"] = n ? double(allocs.total) / double(n) : 0;
    state.counters["cells_per_frame"] = 13.2 * kFrame;
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
