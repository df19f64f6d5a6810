// A frame of the course as the renderer sees it: 400 cubes of 5 looks under a
// perspective side view with sky, light and fog, drawn offscreen (llvmpipe on
// CI, so the figure is the CPU's cost of a frame, not a phone GPU's). The
// second adds what a run shows besides: pooled jump bursts, the player's
// trail, a score sign in the scene and the HUD with sprites and labels.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <ctime>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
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
        const int row = i / 80;
        o->transform().setPosition({float(i % 80) * 0.5f - 5, float(row) - 2, float(i % 3)});
        o->AddComponent<MeshRenderer>()->color = looks[i % 5];
    }
}

// A runner that moves every frame, so its trail keeps taking points.
class Runner : public Behaviour<Runner> {
  public:
    void Update() override {
        Vec3 p = transform().position();
        p.x = p.x > 30 ? 0 : p.x + 0.12f;
        transform().setPosition(p);
    }
};

void AddRunAndHud(Scene& scene) {
    GameObject* player = scene.CreateObject("Player");
    player->transform().setPosition({0, 0.5f, 0});
    player->AddComponent<Runner>();
    TrailRenderer* trail = player->AddComponent<TrailRenderer>();
    trail->time = 0.4f;
    for (int i = 0; i < 4; ++i) {
        GameObject* fx = scene.CreateObject("JumpParticle");
        fx->transform().setPosition({float(i) * 6, 1, 0});
        ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
        ps->shape = ParticleShape::Sphere;
        ps->startLifetime = MinMax(0.3f, 0.8f);
        ps->rateOverTime = 40;
        ps->startSize = 0.15f;
        ps->maxParticles = 64;
    }
    GameObject* sign = scene.CreateObject("Score");
    sign->transform().setPosition({10, 6, 0});
    TextMesh* score = sign->AddComponent<TextMesh>();
    score->text = "128";
    score->characterSize = 2;

    GameObject* hud = scene.CreateObject("Canvas");
    hud->AddComponent<Canvas>();
    const char* icons[] = {"coin", "pause", "star", "gift"};
    for (int i = 0; i < 4; ++i) {
        RectTransform* rt = RectTransform::Create(icons[i], &hud->transform());
        rt->SetAnchored({0.5f, 1}, {-360 + 240 * float(i), -120}, {160, 160});
        rt->gameObject().AddComponent<Image>()->sprite = icons[i];
    }
    RectTransform* bar = RectTransform::Create("Timer", &hud->transform());
    bar->SetAnchored({0.5f, 0}, {0, 200}, {400, 400});
    Image* ring = bar->gameObject().AddComponent<Image>();
    ring->sprite = "circle";
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->setFillAmount(0.6f);
    RectTransform* label = RectTransform::Create("Gold", &hud->transform());
    label->SetAnchored({0.5f, 0.5f}, {0, 0}, {800, 200});
    label->gameObject().AddComponent<Text>()->text = "金币 1234";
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
        if (state.range(2)) AddRunAndHud(scene);
        // Warm: pools full, sprites and glyphs in their atlases, buffers grown.
        for (int i = 0; i < 60; ++i) scene.Step(1 / 60.0f);
        glFinish();
        const uint64_t a0 = bench_support::AllocationCount();
        for (auto _ : state) {
            scene.Step(1 / 60.0f);
            glFinish();  // count the GPU's work, not just its queueing
        }
        state.counters["allocs/frame"] =
            double(bench_support::AllocationCount() - a0) / double(state.iterations());
        state.counters["draws"] = window.renderer().stats().draws;
        state.counters["uiDraws"] = window.renderer().stats().uiDraws;
        const uint64_t r0 = bench_support::AllocationCount();
        window.renderer().RenderScene(scene);
        state.counters["allocs/render"] = double(bench_support::AllocationCount() - r0);
    }
    window.Close();
}
BENCHMARK(BM_Frame400Cubes)
    ->ArgNames({"w", "h", "effects_ui"})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The same 1080x1920 frame with the HUD, drawn with instancing and with one
// draw per cube, alternating in one run so both see the same machine.
void BM_InstancedAgainstOneDrawPerCube(benchmark::State& state) {
    Window window;
    WindowOptions o;
    o.headless = true;
    o.width = 1080;
    o.height = 1920;
    if (!window.Open(o)) {
        state.SkipWithError("no offscreen GL ES 3");
        return;
    }
    {
        Scene scene;
        BuildCourse(scene);
        AddRunAndHud(scene);
        for (int i = 0; i < 60; ++i) scene.Step(1 / 60.0f);
        GlRenderer& gl = *window.gl();
        using clock = std::chrono::steady_clock;
        double seconds[2] = {0, 0};
        double cpu[2] = {0, 0};  // of this thread: the cost of issuing the draws
        int draws[2] = {0, 0};
        int round = 0;
        for (auto _ : state) {
            // Each mode goes first every other round, so neither pays for the other.
            for (int k = 0; k < 2; ++k) {
                const int mode = (k + round) % 2;
                gl.setBatchLimit(mode == 0 ? 0 : 1);
                const auto t0 = clock::now();
                const double c0 = ThreadCpuSeconds();
                scene.Step(1 / 60.0f);
                glFinish();
                cpu[mode] += ThreadCpuSeconds() - c0;
                seconds[mode] += std::chrono::duration<double>(clock::now() - t0).count();
                draws[mode] = gl.stats().draws;
            }
            ++round;
        }
        gl.setBatchLimit(0);
        const double n = double(state.iterations());
        state.counters["instanced_ms"] = seconds[0] / n * 1e3;
        state.counters["per_cube_ms"] = seconds[1] / n * 1e3;
        state.counters["per_cube/instanced"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
        state.counters["instanced_cpu_ms"] = cpu[0] / n * 1e3;
        state.counters["per_cube_cpu_ms"] = cpu[1] / n * 1e3;
        state.counters["per_cube/instanced_cpu"] = cpu[0] > 0 ? cpu[1] / cpu[0] : 0;
        state.counters["draws_instanced"] = draws[0];
        state.counters["draws_per_cube"] = draws[1];
    }
    window.Close();
}
BENCHMARK(BM_InstancedAgainstOneDrawPerCube)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
