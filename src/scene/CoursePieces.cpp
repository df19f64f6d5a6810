#include "scene/CoursePieces.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "course/AutoMoveControl.h"
#include "course/NxObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec3;
using platform::Voxel;

namespace {

using L = ObjectLoader;

// Stock per kind, from the most pieces out of the pool at once over long
// headless runs with the real generator and no coin eaten: 14 seeds of 1,500
// cells on the easy list then 6,000 on the full one, and each mission forced
// (the developer setting) for 1,000 cells. tests/scene/CourseStockTest runs
// both kinds again and fails on any "预置不足". Peaks, normal / forced:
//   Floor 26/39, Floor2 3/3, Floor3 13/15, Floor4 10/11, Floor5 3/6, Floor8 6/6,
//   Floor9 6/6, Floor10 10/9, Floor11 3/3, Floor12 3/3, Floor13 3/3,
//   Floor25 1/1, walls (each look, drawn at random) 77/84, Spike 44/50,
//   Top 2/4, Window 44/60, WaterFloor5 5/15, Gold 65/76; Floor6, Floor7, the
//   special slabs, WaterFloor4 and JumpParticle 0/0.
// Each stock is the higher of the two peaks and a quarter more; kinds nothing
// asks for keep one piece.
// clang-format off
const PieceKind kKinds[] = {
    {"Floor",       PieceShape::Floor,        1,  &L::preFloor,      49},
    {"Floor2",      PieceShape::Floor,        2,  &L::preFloor2,     4},
    {"Floor3",      PieceShape::Floor,        3,  &L::preFloor3,     19},
    {"Floor4",      PieceShape::Floor,        4,  &L::preFloor4,     14},
    {"Floor5",      PieceShape::Floor,        5,  &L::preFloor5,     8},
    {"Floor6",      PieceShape::Floor,        6,  &L::preFloor6,     1},
    {"Floor7",      PieceShape::Floor,        7,  &L::preFloor7,     1},
    {"Floor8",      PieceShape::Floor,        8,  &L::preFloor8,     8},
    {"Floor9",      PieceShape::Floor,        9,  &L::preFloor9,     8},
    {"Floor10",     PieceShape::Floor,        10, &L::preFloor10,    13},
    {"Floor11",     PieceShape::Floor,        11, &L::preFloor11,    4},
    {"Floor12",     PieceShape::Floor,        12, &L::preFloor12,    4},
    {"Floor13",     PieceShape::Floor,        13, &L::preFloor13,    4},
    {"Floor25",     PieceShape::Floor,        25, &L::preFloor25,    2},
    {"SFloor3",     PieceShape::SpecialFloor, 3,  &L::preSFloor3,    1},
    {"SFloor4",     PieceShape::SpecialFloor, 4,  &L::preSFloor4,    1},
    {"SFloor5",     PieceShape::SpecialFloor, 5,  &L::preSFloor5,    1},
    {"SFloor6",     PieceShape::SpecialFloor, 6,  &L::preSFloor6,    1},
    {"SFloor7",     PieceShape::SpecialFloor, 7,  &L::preSFloor7,    1},
    {"SFloor8",     PieceShape::SpecialFloor, 8,  &L::preSFloor8,    1},
    {"SFloor9",     PieceShape::SpecialFloor, 9,  &L::preSFloor9,    1},
    {"SFloor10",    PieceShape::SpecialFloor, 10, &L::preSFloor10,   1},
    {"SFloor11",    PieceShape::SpecialFloor, 11, &L::preSFloor11,   1},
    {"SFloor12",    PieceShape::SpecialFloor, 12, &L::preSFloor12,   1},
    {"SFloor13",    PieceShape::SpecialFloor, 13, &L::preSFloor13,   1},
    {"SFloor25",    PieceShape::SpecialFloor, 25, &L::preSFloor25,   1},
    {"Wall1",       PieceShape::Wall,         1,  &L::preWall1,      105},
    {"Wall2",       PieceShape::Wall,         2,  &L::preWall2,      105},
    {"Wall3",       PieceShape::Wall,         3,  &L::preWall3,      105},
    {"Wall4",       PieceShape::Wall,         4,  &L::preWall4,      105},
    {"Spike",       PieceShape::Spike,        1,  &L::preSpike,      63},
    {"Top",         PieceShape::Top,          1,  &L::preTop,        5},
    {"Window",      PieceShape::Window,       1,  &L::preWindow,     75},
    // Never asked for; kept one cell narrower than its sibling, as its name says.
    {"WaterFloor4", PieceShape::Water,        3,  &L::preWaterWall4, 1},
    {"WaterFloor5", PieceShape::Water,        4,  &L::preWaterWall5, 19},
    {"Gold",        PieceShape::Gold,         1,  &L::preGold,       95},
    {"JumpParticle", PieceShape::JumpEffect,  1,  &L::preParticle,   1},
};
// clang-format on

// The palette of the course: each family its own hue, so a glance tells solid
// from deadly from gold.
constexpr Color kGrass{0.36f, 0.82f, 0.42f, 1};
constexpr Color kGrassEdge{0.25f, 0.66f, 0.32f, 1};
constexpr Color kDirt[2] = {{0.91f, 0.65f, 0.33f, 1}, {0.85f, 0.58f, 0.29f, 1}};
constexpr Color kSpecialGrass{0.98f, 0.83f, 0.29f, 1};
struct WallLook {
    Color frame, face;
};
constexpr WallLook kWalls[4] = {
    {{0.16f, 0.36f, 0.72f, 1}, {0.27f, 0.55f, 0.99f, 1}},  // blue
    {{0.40f, 0.24f, 0.66f, 1}, {0.61f, 0.40f, 0.90f, 1}},  // violet
    {{0.05f, 0.50f, 0.46f, 1}, {0.10f, 0.74f, 0.66f, 1}},  // teal
    {{0.30f, 0.35f, 0.45f, 1}, {0.48f, 0.55f, 0.66f, 1}},  // slate
};
constexpr Color kSpikeBase{0.45f, 0.05f, 0.10f, 1};
constexpr Color kSpike{0.93f, 0.13f, 0.20f, 1};
constexpr Color kSpikeTip{1.0f, 0.55f, 0.55f, 1};
constexpr Color kStone{0.95f, 0.93f, 0.85f, 1};
constexpr Color kStoneDark{0.80f, 0.76f, 0.66f, 1};
constexpr Color kWindowFrame{0.55f, 0.60f, 0.68f, 1};
constexpr Color kGlass{0.74f, 0.91f, 1.0f, 1};
constexpr Color kWater{0.20f, 0.62f, 0.95f, 1};
constexpr Color kWaterDeep{0.12f, 0.45f, 0.82f, 1};
constexpr Color kFoam{0.85f, 0.96f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.0f, 1};
constexpr Color kGoldRim{0.93f, 0.62f, 0.05f, 1};

// The camera looks along +z, so a plate just in front of a cube (z < −0.5)
// is its visible face.
constexpr float kFaceZ = -0.51f;

using Voxels = std::vector<Voxel>;

std::shared_ptr<const Mesh> Cached(const std::string& key, Voxels (*make)(int), int arg) {
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mesh = std::make_shared<const Mesh>(key, make(arg));
    cache.emplace(key, mesh);
    return mesh;
}

// A slab starting at its own cell 0: a grass cap over dirt, the dirt cells in
// two shades so the cells can be counted. Below the slab's own cell the earth
// goes on, darker with depth, so the ground reads as solid land and a gap as a
// pit; only the top cell is solid to the player.
constexpr int kEarthRows = 5;
Voxels FloorVoxels(int cells, Color grass) {
    Voxels v;
    for (int i = 0; i < cells; ++i) {
        v.push_back({{float(i), 0.375f, 0}, {1, 0.25f, 1}, grass});
        v.push_back({{float(i), -0.125f, 0}, {1, 0.75f, 1}, kDirt[i % 2]});
        for (int row = 1; row <= kEarthRows; ++row) {
            const float shade = 1.0f - 0.09f * float(row);
            const Color d = kDirt[(i + row) % 2];
            v.push_back({{float(i), -float(row), 0},
                         {1, 1, 1},
                         {d.r * shade, d.g * shade, d.b * shade, 1}});
        }
    }
    v.push_back(
        {{float(cells - 1) * 0.5f, 0.24f, kFaceZ}, {float(cells), 0.04f, 0.02f}, kGrassEdge});
    return v;
}
Voxels PlainFloor(int cells) {
    return FloorVoxels(cells, kGrass);
}
Voxels SpecialFloor(int cells) {
    return FloorVoxels(cells, kSpecialGrass);
}

Voxels WallCube(int look) {
    const WallLook& w = kWalls[(look - 1) % 4];
    return {{{0, 0, 0}, {1, 1, 1}, w.frame}, {{0, 0, kFaceZ}, {0.82f, 0.82f, 0.02f}, w.face}};
}

// A stepped pyramid that ends in a pale point: nothing else on the course is
// red or pointed.
Voxels SpikeVoxels(int) {
    return {{{0, -0.44f, 0}, {0.96f, 0.12f, 0.96f}, kSpikeBase},
            {{0, -0.27f, 0}, {0.72f, 0.22f, 0.72f}, kSpike},
            {{0, -0.06f, 0}, {0.48f, 0.2f, 0.48f}, kSpike},
            {{0, 0.13f, 0}, {0.26f, 0.18f, 0.26f}, kSpike},
            {{0, 0.29f, 0}, {0.1f, 0.14f, 0.1f}, kSpikeTip}};
}

// Four cells of column from its own cell up, with a capital on top.
Voxels TopVoxels(int) {
    Voxels v{{{0, 1.5f, 0}, {1, 4, 1}, kStoneDark}};
    for (int j = 0; j < 4; ++j)
        v.push_back({{0, float(j) - 0.05f, kFaceZ}, {0.8f, 0.8f, 0.02f}, kStone});
    v.push_back({{0, 3.35f, kFaceZ - 0.01f}, {1, 0.3f, 0.02f}, kStone});
    return v;
}

Voxels WindowVoxels(int) {
    return {{{0, 0, 0}, {1, 1, 1}, kWindowFrame},
            {{0, 0, kFaceZ}, {0.7f, 0.7f, 0.02f}, kGlass},
            {{0, 0, kFaceZ - 0.01f}, {0.08f, 0.7f, 0.02f}, kWindowFrame},
            {{0, 0, kFaceZ - 0.01f}, {0.7f, 0.08f, 0.02f}, kWindowFrame}};
}

Voxels WaterVoxels(int cells) {
    Voxels v;
    for (int i = 0; i < cells; ++i) {
        v.push_back({{float(i), -0.1f, 0}, {1, 0.8f, 1}, i % 2 ? kWater : kWaterDeep});
        v.push_back({{float(i), 0.4f, 0}, {1, 0.2f, 1}, kFoam});
    }
    return v;
}

// A round coin standing edge-on to the run, so its spin shows.
Voxels CoinVoxels(int) {
    Voxels v;
    constexpr int n = 7;
    constexpr float cell = 0.1f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x) - 3, dy = float(y) - 3;
            const float r2 = dx * dx + dy * dy;
            if (r2 > 10.5f) continue;
            const Color c = r2 > 5.5f ? kGoldRim : kGold;
            v.push_back({{dx * cell, dy * cell, 0}, {cell, cell, 0.2f}, c});
        }
    return v;
}

// Collider of a kind in the piece's own space: solid blocks exactly their
// cells; spikes a little inside their look; coins a little beyond theirs.
// `at` is where the collider's object stands: a landing puts the player one
// row above it, so a solid piece taller than a cell has it on its top cell.
void ColliderFor(const PieceKind& k, Vec3& at, Vec3& center, Vec3& size) {
    at = {0, 0, 0};
    switch (k.shape) {
        case PieceShape::Floor:
        case PieceShape::SpecialFloor:
        case PieceShape::Water:
            center = {float(k.cells - 1) * 0.5f, 0, 0};
            size = {float(k.cells), 1, 1};
            return;
        case PieceShape::Top:
            at = {0, 3, 0};
            center = {0, -1.5f, 0};
            size = {1, 4, 1};
            return;
        case PieceShape::Spike:
            center = {0, -0.2f, 0};
            size = {0.7f, 0.6f, 0.7f};
            return;
        case PieceShape::Gold:
            center = {0, 0, 0};
            size = {0.9f, 0.9f, 0.9f};
            return;
        default:
            center = {0, 0, 0};
            size = {1, 1, 1};
    }
}

std::shared_ptr<const Mesh> LookFor(const PieceKind& k) {
    const std::string key(k.name);
    switch (k.shape) {
        case PieceShape::Floor:
            return Cached(key, PlainFloor, k.cells);
        case PieceShape::SpecialFloor:
            return Cached(key, SpecialFloor, k.cells);
        case PieceShape::Wall:
            return Cached(key, WallCube, k.cells);
        case PieceShape::Spike:
            return Cached(key, SpikeVoxels, 0);
        case PieceShape::Top:
            return Cached(key, TopVoxels, 0);
        case PieceShape::Window:
            return Cached(key, WindowVoxels, 0);
        case PieceShape::Water:
            return Cached(key, WaterVoxels, k.cells);
        case PieceShape::Gold:
            return Cached(key, CoinVoxels, 0);
        case PieceShape::JumpEffect:
            return nullptr;
    }
    return nullptr;
}

std::string ColliderName(PieceShape s) {
    switch (s) {
        case PieceShape::Spike:
            return "wallSpike";
        case PieceShape::Gold:
            return "goldCoin";
        default:
            return "floorBlock";
    }
}

GameObject* Child(platform::Scene& scene, GameObject& parent, std::string name) {
    GameObject* c = scene.CreateObject(std::move(name));
    c->transform().SetParent(&parent.transform(), false);
    return c;
}

// Spin while waiting; when eaten, hop up, spin fast and shrink away, then
// (parked by then) spin again at full size for the coin's next use.
std::shared_ptr<const platform::AnimatorController> CoinAnimations() {
    static const auto controller = [] {
        auto spin = std::make_shared<platform::AnimationClip>("Spin");
        // Slow, so a coin shows its face most of the time in the side view.
        spin->SetLocalEuler("",
                            {{0, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 180, 0)}, {2.0f, Vec3(0, 360, 0)}});
        spin->SetLocalScale("", {{0, Vec3(1)}, {2.0f, Vec3(1)}});
        auto eaten = std::make_shared<platform::AnimationClip>("BeEaten");
        eaten->SetLocalPosition("",
                                {{0, Vec3(0)}, {0.3f, Vec3(0, 1.2f, 0)}, {0.6f, Vec3(0, 1.4f, 0)}});
        eaten->SetLocalEuler("", {{0, Vec3(0)}, {0.45f, Vec3(0, 720, 0)}, {0.6f, Vec3(0, 720, 0)}});
        eaten->SetLocalScale(
            "", {{0, Vec3(1)}, {0.15f, Vec3(1.3f)}, {0.45f, Vec3(0)}, {0.6f, Vec3(0)}});
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddState("Spin", spin, true);
        // Longer than the coin's 0.5 s stay, so it is parked before it grows back.
        c->AddState("BeEaten", eaten, false, "Spin");
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

void AddJumpEffect(platform::Scene& scene, GameObject& root) {
    Child(scene, root, "effectRoot");
    Child(scene, root, "puff");
    GameObject* fx = Child(scene, root, "dust");
    auto* ps = fx->AddComponent<platform::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 14}};
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {1.5f, 3};
    ps->startSize = {0.08f, 0.16f};
    ps->startColor = {1, 1, 1, 0.9f};
    ps->endColor = {1, 1, 1, 0};
    ps->endSizeMultiplier = 0.3f;
    ps->maxParticles = 32;
    ps->Stop();
    // The effect's sound slot: the jump itself is heard through the sound manager.
    Child(scene, root, "sound");
}

}  // namespace

std::span<const PieceKind> CoursePieces::Kinds() {
    return kKinds;
}

const PieceKind* CoursePieces::Find(std::string_view kind) {
    for (const PieceKind& k : kKinds)
        if (k.name == kind) return &k;
    return nullptr;
}

GameObject* CoursePieces::Make(platform::Scene& scene, const PieceKind& kind) {
    GameObject* root = scene.CreateObject(std::string(kind.name));
    root->AddComponent<NxObject>()->SetNxName(std::string(kind.name));
    if (kind.shape == PieceShape::JumpEffect) {
        AddJumpEffect(scene, *root);
    } else {
        GameObject* body = Child(scene, *root, ColliderName(kind.shape));
        auto* box = body->AddComponent<platform::BoxCollider>();
        Vec3 at, center, size;
        ColliderFor(kind, at, center, size);
        body->transform().setLocalPosition(at);
        box->setCenter(center);
        box->setSize(size);
        box->setIsTrigger(kind.shape == PieceShape::Gold);
        if (kind.shape == PieceShape::Gold) {
            GameObject* model = Child(scene, *root, "goldModel");
            model->AddComponent<platform::MeshRenderer>()->mesh = LookFor(kind);
            // The spin is only for the eye: parked out of view, a coin poses nothing.
            model->AddComponent<platform::Animator>(CoinAnimations())->cullingMode =
                platform::AnimatorCullingMode::CullUpdateTransforms;
        } else {
            root->AddComponent<platform::MeshRenderer>()->mesh = LookFor(kind);
        }
    }
    // Added last: it finds the collider of child 0 when it wakes.
    root->AddComponent<AutoMoveControl>();
    return root;
}
