// One frame of a scene of 500 objects with per-frame components and 50 running
// routines: time per frame and heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

class Spinner : public Behaviour<Spinner> {
  public:
    float speed = 30;
    // At 30 a second, a step of 1/60 s turns the object by 0.5.
    void Update() override { transform().Rotate({0, 0, speed * Time::deltaTime()}); }
    // Moves the object by a fixed 0.001 a frame whatever the time step, so every piece has both
    // its rotation and its position written in a frame.
    void LateUpdate() override {
        Vec3 p = transform().localPosition();
        p.x += 0.001f;
        transform().setLocalPosition(p);
    }
};

class Ticker : public Behaviour<Ticker> {
  public:
    int ticks = 0;
    // Loops without end, so a started routine stays alive through the measurement; each round
    // waits 0.05 s and then one more frame before the next tick.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await WaitForSeconds{0.05f};
            co_await WaitForNextFrame{};
        }
    }
};

void BM_SceneFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Time::Reset();
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    for (int i = 0; i < 500; ++i) {
        GameObject* o = scene.CreateObject("piece");
        o->transform().SetParent(&root->transform());
        o->AddComponent<Spinner>();
        // Only the first 50 of the 500 pieces also carry a routine.
        if (i < 50) {
            auto* t = o->AddComponent<Ticker>();
            t->StartCoroutine(t->Tick());
        }
    }
    // 120 steps are two seconds of game time, enough for each routine to go through its waits many
    // times before counting starts.
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);  // warm up
    uint64_t allocs0 = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Step(1.0f / 60);
        ++frames;
    }
    uint64_t allocs = bench_support::AllocationCount() - allocs0;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["routines"] = double(scene.routines().Count());
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
