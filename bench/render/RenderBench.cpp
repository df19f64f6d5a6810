// A frame of the course as the renderer sees it: 400 cubes of 5 looks under a
// perspective side view with sky, light and fog, drawn offscreen (llvmpipe on
// CI, so the figure is the CPU's cost of a frame, not a phone GPU's).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Window.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

void BuildCourse(Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().setPosition({10, 4, -16});
    cam->AddComponent<Camera>();
    const Color looks[5] = {{0.4f, 0.8f, 0.3f, 1},
                            {0.9f, 0.3f, 0.2f, 1},
                            {0.6f, 0.3f, 0.9f, 1},
                            {1, 0.8f, 0.1f, 1},
                            {0.3f, 0.6f, 0.9f, 1}};
    for (int i = 0; i < 400; ++i) {
        GameObject* o = scene.CreateObject("Floor");
        o->transform().setPosition({float(i % 80) * 0.5f - 5, float(i / 80) - 2, float(i % 3)});
        o->AddComponent<MeshRenderer>()->color = looks[i % 5];
    }
}

void BM_Frame400Cubes(benchmark::State& state) {
    Window window;
    WindowOptions o;
    o.headless = true;
    o.width = int(state.range(0));
    o.height = int(state.range(1));
    if (!window.Open(o)) {
        state.SkipWithError("no offscreen GL ES 3");
        return;
    }
    {
        Scene scene;
        BuildCourse(scene);
        scene.Step(1 / 60.0f);
        glFinish();
        const uint64_t a0 = bench_support::AllocationCount();
        for (auto _ : state) {
            scene.Step(1 / 60.0f);
            glFinish();  // count the GPU's work, not just its queueing
        }
        state.counters["allocs/frame"] =
            double(bench_support::AllocationCount() - a0) / double(state.iterations());
        state.counters["draws"] = window.renderer()->stats().draws;
        const uint64_t r0 = bench_support::AllocationCount();
        window.renderer()->RenderScene(scene);
        state.counters["allocs/render"] = double(bench_support::AllocationCount() - r0);
    }
    window.Close();
}
BENCHMARK(BM_Frame400Cubes)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
