// One physics step of a course: 400 static 1 × 1 pieces, one kinematic trigger
// moved by code every step (the player) and six short rays (its probes).
// Through our layer, and on bare Box2D worlds beside it with the two ways of
// holding static pieces: one shared static body, or one body per piece.
// Counters: allocs_per_step, heap allocations per step once warm.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocCounter.h"

using namespace platform;

namespace {

// Lays the same boxes out twice, once as scene objects with colliders and once as plain Box2D
// fixtures, so their step times can be set side by side. PiecePosition and NextX feed both
// layouts, which keeps the geometry and the player's path equal. A course's Step moves the player,
// advances physics and then casts the rays, and the benchmarks run it in a warm-up loop before
// timing starts. Where allocations are reported, they are the difference of a running count across
// the timed loop.
constexpr int kPieces = 400;
constexpr int kGround = 350;
constexpr float kStep = 1.0f / 60.0f;
// 13.2 units a second at 60 steps a second comes to about 0.22 units a step.
constexpr float kRunStep = 13.2f * kStep;
// A lap takes about 1568 steps (345 / 0.22), so the warm-up passes the whole course once and wraps
// before counting starts.
constexpr int kWarmSteps = 2000;

// The course: a ground row with a raised piece every seventh cell.
b2Vec2 PiecePosition(int i) {
    if (i < kGround) return b2Vec2(float(i), 0);
    // For i = 352, k is 2, which gives x = 17 and y = 3; the last piece, i = 399, lands at x =
    // 346, still over the ground row.
    int k = i - kGround;
    return b2Vec2(float(3 + k * 7), 1.0f + float(k % 3));
}

float NextX(float x) {
    // Wraps to 0 rather than pass 345, so the forward rays, which end at x + 1.5, stay over the
    // ground row.
    return x + kRunStep > kGround - 5 ? 0 : x + kRunStep;
}

struct PelloraCourse {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    GameObject* player = nullptr;
    RaycastHit hit;
    float x = 0;

    PelloraCourse() {
        Debug::SetEcho(false);
        GameObject* map = scene->CreateObject("map");
        for (int i = 0; i < kPieces; ++i) {
            GameObject* piece = scene->CreateObject("Floor");
            piece->transform().SetParent(&map->transform());
            b2Vec2 p = PiecePosition(i);
            piece->transform().setPosition({p.x, p.y, 0});
            GameObject* col = scene->CreateObject("floor");
            // The collider sits on a child of the piece, so a piece that is moved carries it along
            // through the parent transform.
            col->transform().SetParent(&piece->transform(), false);
            col->AddComponent<BoxCollider>();
        }
        player = scene->CreateObject("Player");
        player->transform().setPosition({0, 1, 0});
        player->AddComponent<BoxCollider>()->setIsTrigger(true);
        player->AddComponent<Rigidbody>()->setIsKinematic(true);
    }

    void Step() {
        x = NextX(x);
        // Set before the physics step, so the step and the rays after it work from the same x.
        player->transform().setPosition({x, 1, 0});
        scene->Service<PhysicsWorld>().PhysicsStep(kStep);
        Probe();
    }

    void Probe() {
        const float y = 1;
        // Two rays go up from just inside the top corners, two forward from the right face and two
        // down from the side edges, each one unit long. DoNotOptimize keeps the compiler from
        // dropping the unused results.
        benchmark::DoNotOptimize(Physics::Raycast({x + 0.45f, y + 0.45f, 0}, {0, 1, 0}, 1, hit));
        benchmark::DoNotOptimize(Physics::Raycast({x - 0.45f, y + 0.45f, 0}, {0, 1, 0}, 1, hit));
        benchmark::DoNotOptimize(Physics::Raycast({x + 0.5f, y + 0.4f, 0}, {1, 0, 0}, 1, hit));
        benchmark::DoNotOptimize(Physics::Raycast({x + 0.5f, y - 0.1f, 0}, {1, 0, 0}, 1, hit));
        benchmark::DoNotOptimize(Physics::Raycast({x + 0.5f, y, 0}, {0, -1, 0}, 1, hit));
        benchmark::DoNotOptimize(Physics::Raycast({x - 0.5f, y, 0}, {0, -1, 0}, 1, hit));
    }
};

void Report(benchmark::State& state, uint64_t allocs) {
    // Takes the total for the timed loop; kAvgIterations divides it by the iteration count, so
    // 3000 allocations over 1000 iterations show as 3.
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}

void BM_PelloraStep(benchmark::State& state) {
    PelloraCourse course;
    for (int i = 0; i < kWarmSteps; ++i) course.Step();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) course.Step();
    Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_PelloraStep);

// The same with three pieces moved by code every step, as moving blocks are:
// each move rebuilds a fixture of the shared static body.
void BM_PelloraStepThreeMovingBlocks(benchmark::State& state) {
    PelloraCourse course;
    std::vector<Transform*> movers;
    // Relies on the constructor parenting pieces to the map in index order: children 350 to 352
    // are the first three raised pieces, at x = 3, 10 and 17.
    for (int i = kGround; i < kGround + 3; ++i)
        movers.push_back(
            &course.scene->Find("map")->transform().GetChild(i)->gameObject().transform());
    float t = 0;
    auto step = [&] {
        t += kStep;
        for (size_t k = 0; k < movers.size(); ++k) {
            Vec3 p = movers[k]->position();
            // Only y changes: for k = 2 it swings between 1.75 and 2.25, one cycle taking about
            // 126 steps.
            p.y = 1.0f + 0.5f * float(k) + 0.25f * std::sin(t * 3);
            movers[k]->setPosition(p);
        }
        course.Step();
    };
    for (int i = 0; i < kWarmSteps; ++i) step();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) step();
    Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_PelloraStepThreeMovingBlocks);

// The six probes alone.
void BM_PelloraSixRays(benchmark::State& state) {
    PelloraCourse course;
    for (int i = 0; i < 10; ++i) course.Step();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        // Only the ray origins advance here; the player object and the world stay as the ten steps
        // left them.
        course.x = NextX(course.x);
        course.Probe();
    }
    Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_PelloraSixRays);

// Our share of the step: finding what code moved.
void BM_PelloraSyncOnly(benchmark::State& state) {
    PelloraCourse course;
    for (int i = 0; i < 10; ++i) course.Step();
    auto& world = course.scene->Service<PhysicsWorld>();
    // Nothing moves between calls, so this times the repeated check for changes, not the cost of
    // applying them.
    for (auto _ : state) world.SyncTransforms();
}
BENCHMARK(BM_PelloraSyncOnly);

class NearestHit : public b2RayCastCallback {
  public:
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        fixture = f;
        // Returning the fraction clips the ray at this hit, so Box2D goes on to report only nearer
        // fixtures and the last one stored is the nearest.
        return fraction;
    }
};

struct BareCourse {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* player = nullptr;
    NearestHit hit;
    float x = 0;

    explicit BareCourse(bool shared) {
        b2PolygonShape box;
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1;
        b2BodyDef bd;
        b2Body* all = shared ? world.CreateBody(&bd) : nullptr;
        for (int i = 0; i < kPieces; ++i) {
            b2Vec2 p = PiecePosition(i);
            if (shared) {
                // The shared body stays at the origin, so the piece's world position goes into the
                // shape itself. CreateFixture clones the shape, which lets one box serve all the
                // pieces.
                box.SetAsBox(0.5f, 0.5f, p, 0);
                all->CreateFixture(&def);
            } else {
                bd.position = p;
                box.SetAsBox(0.5f, 0.5f);
                world.CreateBody(&bd)->CreateFixture(&def);
            }
        }
        b2BodyDef pd;
        // Box2D makes no contacts between kinematic and static bodies, so the player is dynamic;
        // zero gravity scale keeps it from falling, and sleep is off so that it stays awake.
        pd.type = b2_dynamicBody;
        pd.position.Set(0, 1);
        pd.gravityScale = 0;
        pd.allowSleep = false;
        player = world.CreateBody(&pd);
        box.SetAsBox(0.5f, 0.5f);
        def.isSensor = true;
        player->CreateFixture(&def);
    }

    void Ray(float ox, float oy, float dx, float dy) {
        // Box2D takes two end points, so the unit offsets give the same one-unit length as the
        // rays of the scene course.
        world.RayCast(&hit, b2Vec2(ox, oy), b2Vec2(ox + dx, oy + dy));
        benchmark::DoNotOptimize(hit.fixture);
    }

    void Step() {
        x = NextX(x);
        player->SetTransform(b2Vec2(x, 1), 0);
        world.Step(kStep, 8, 3);
        const float y = 1;
        Ray(x + 0.45f, y + 0.45f, 0, 1);
        Ray(x - 0.45f, y + 0.45f, 0, 1);
        Ray(x + 0.5f, y + 0.4f, 1, 0);
        Ray(x + 0.5f, y - 0.1f, 1, 0);
        Ray(x + 0.5f, y, 0, -1);
        Ray(x - 0.5f, y, 0, -1);
    }
};

void BM_Box2DSharedStaticBody(benchmark::State& state) {
    BareCourse course(true);
    for (int i = 0; i < kWarmSteps; ++i) course.Step();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) course.Step();
    Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_Box2DSharedStaticBody);

void BM_Box2DBodyPerPiece(benchmark::State& state) {
    BareCourse course(false);
    for (int i = 0; i < kWarmSteps; ++i) course.Step();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) course.Step();
    Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_Box2DBodyPerPiece);

}  // namespace

BENCHMARK_MAIN();
