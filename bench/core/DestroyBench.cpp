// Destroying 50 objects at the end of a frame among a scene of 500, 2,000 and
// 8,000 objects, each with a component. BM_DestroyAmong times the 50 destroys
// and the frame that flushes them; BM_FrameAmong the same frame with nothing
// to destroy, so the difference is what the destroys cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

class Marker : public Behaviour<Marker> {};

constexpr int kDestroyed = 50;

void Populate(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) scene.CreateObject("piece")->AddComponent<Marker>();
}

void BM_DestroyAmong(benchmark::State& state) {
    Debug::SetEcho(false);
    Time::Reset();
    Scene scene;
    Populate(scene, int(state.range(0)));
    std::vector<GameObject*> batch(kDestroyed);
    scene.Step(1.0f / 60, false);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& o : batch) {
            o = scene.CreateObject("gone");
            o->AddComponent<Marker>();
        }
        state.ResumeTiming();
        for (GameObject* o : batch) scene.Destroy(o);
        scene.Step(1.0f / 60, false);
    }
    state.counters["objects"] = double(scene.objectCount());
}
BENCHMARK(BM_DestroyAmong)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_FrameAmong(benchmark::State& state) {
    Debug::SetEcho(false);
    Time::Reset();
    Scene scene;
    Populate(scene, int(state.range(0)) + kDestroyed);
    scene.Step(1.0f / 60, false);
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        scene.Step(1.0f / 60, false);
    }
}
BENCHMARK(BM_FrameAmong)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
