// One frame of a run for the player and the camera: the jump controller's
// probes and move, the collision handler's landings and the camera's follow,
// over a ground row of 350 separate 1 × 1 blocks, with the touch held so the
// player keeps bouncing (a landing and a jump start every half second).
// Counters: allocs_per_frame, heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameStatus.h"
#include "diagnostics/NxDebug.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraControl.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "player/PlayerControl.h"
#include "player/ShakeCamera.h"
#include "player/UpCollider.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

constexpr int kGround = 350;
constexpr int kWarmFrames = 600;

struct RunScene {
    std::unique_ptr<Scene> scene;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;

    RunScene() {
        Debug::SetEcho(false);
        Statics::ResetAll();
        NxDebug::Enable = false;  // as in play
        scene = std::make_unique<Scene>();
        for (int x = -1; x < kGround; ++x) {
            GameObject* b = scene->CreateObject("floor");
            b->transform().setPosition({float(x), 0, 0});
            b->AddComponent<BoxCollider>();
        }
        player = scene->CreateObject("Player");
        player->AddComponent<BoxCollider>();
        player->AddComponent<Rigidbody>();
        player->AddComponent<JumpControl>();
        player->AddComponent<NewPlayerCollider>();
        auto* control = player->AddComponent<PlayerControl>();
        GameObject* up = scene->CreateObject("upper");
        up->transform().SetParent(&player->transform());
        auto* upBox = up->AddComponent<BoxCollider>();
        upBox->setSize({0.8f, 0.5f, 1});
        upBox->setCenter({0, 0.25f, 0});
        up->AddComponent<UpCollider>();
        GameObject* model = scene->CreateObject("model");
        model->transform().SetParent(&player->transform());
        control->initPlayer();

        camera = scene->CreateObject("Main Camera");
        camera->transform().setPosition({4, 3, -10});
        camera->AddComponent<Camera>();
        camera->AddComponent<ShakeCamera>();
        camera->AddComponent<CameraControl>();

        GameStatus::currentState = GameState::PLAYING;
        JumpControl::POINT_PRESS = true;
    }
    ~RunScene() {
        scene.reset();
        Statics::ResetAll();
    }

    void Frame() {
        // Back to the start before the ground runs out, as a new run would.
        if (player->transform().position().x > kGround - 10) {
            PlayerControl::getInstance()->initPlayer();
            CameraControl::getInstance()->initAll();
        }
        scene->Step(1.0f / 60.0f);
    }
};

void BM_PlayerRunFrame(benchmark::State& state) {
    RunScene run;
    for (int i = 0; i < kWarmFrames; ++i) run.Frame();
    const uint64_t allocs = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        run.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(bench_support::AllocationCount() - allocs) / double(frames ? frames : 1);
    if (GameStatus::currentState != GameState::PLAYING) state.SkipWithError("the run ended");
}
BENCHMARK(BM_PlayerRunFrame);

}  // namespace

BENCHMARK_MAIN();
