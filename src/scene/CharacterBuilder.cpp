/*
 * Builds one hidden object for each row of kDefs under a shared container. A row's flags decide
 * which effects hang on the model, and its sound names pick clips from a bank loaded once for the
 * whole build. Root, pivot and body are separate objects so that the player's turn, the turn that
 * undoes it and the animated bob do not overwrite one another. The clips address the body by its
 * path below the root, which ties those object names to the animation.
 */
#include "scene/CharacterBuilder.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "audio/GameSounds.h"
#include "audio/PlayerMusic.h"
#include "capture/NxUtils.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/effects/Material.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "scene/VoxelModel.h"
#include "scene/panels/SceneLayers.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/RandomTridShopItem.h"
#include "shop/ShopItems.h"
#include "shop/TridShopItem.h"

using MoravelGame::Tools::Shop::ItemUnlockType;
using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Transform;
using platform::Vec3;

namespace scene {

namespace {

using K = CharacterDef::Kind;
using U = ItemUnlockType;

// clang-format off
const CharacterDef kDefs[] = {
    // name       kind        unlock            trail  parts  jump   loop   own jump        own dead      own loop
    {"cube",    K::Default, U::Money,        true,  false, true,  true,  "",            "",           ""},
    {"snail",   K::Shop,    U::Lottery,      true,  false, true,  false, "snail_jump",  "",           ""},
    {"pig2",    K::Shop,    U::Money,        false, false, true,  true,  "pig2_jump",   "",           ""},
    {"chick",   K::Shop,    U::Lottery,      false, true,  true,  true,  "chick_jump",  "",           ""},
    {"frog",    K::Shop,    U::Twitter,      false, false, true,  true,  "frog_jump",   "",           ""},
    {"panda",   K::Shop,    U::Money,        false, false, true,  false, "",            "",           ""},
    {"penguin", K::Shop,    U::VirtualMoney, true,  true,  false, true,  "",            "",           ""},
    {"robot",   K::Shop,    U::Other,        false, true,  true,  false, "robot_jump",  "robot_dead", "robot_loop"},
    {"ninja",   K::Shop,    U::Facebook,     true,  false, true,  true,  "ninja_jump",  "",           ""},
    {"random",  K::Random,  U::RandomItem,   false, false, false, false, "",            "",           ""},
};
// clang-format on

// Tints of each character's effects: trail, running particles, jump burst.
struct EffectColours {
    Color trail, particles, burst;
};
// Colours left as {} belong to effects the character's row in kDefs switches off. A name without
// an entry, such as "random", gets all defaults, which is fine while its row has no effects; a new
// row with effects needs an entry here.
EffectColours ColoursOf(std::string_view name) {
    static const std::unordered_map<std::string_view, EffectColours> colours = {
        {"cube", {{1, 0.62f, 0.11f, 0.8f}, {}, {1, 0.95f, 0.85f, 0.9f}}},
        {"snail", {{0.7f, 0.95f, 0.4f, 0.7f}, {}, {0.7f, 0.95f, 0.4f, 0.9f}}},
        {"pig2", {{}, {}, {1, 0.7f, 0.8f, 0.9f}}},
        {"chick", {{}, {1, 0.92f, 0.5f, 1}, {1, 0.95f, 0.7f, 0.9f}}},
        {"frog", {{}, {}, {0.55f, 0.85f, 1, 0.9f}}},
        {"panda", {{}, {}, {1, 1, 1, 0.9f}}},
        {"penguin", {{0.6f, 0.85f, 1, 0.7f}, {1, 1, 1, 1}, {}}},
        {"robot", {{}, {1, 0.6f, 0.1f, 1}, {0.3f, 0.8f, 0.95f, 0.9f}}},
        {"ninja", {{0.25f, 0.2f, 0.35f, 0.8f}, {}, {0.35f, 0.3f, 0.45f, 0.8f}}},
    };
    auto it = colours.find(name);
    return it != colours.end() ? it->second : EffectColours{};
}

// The player turns its copy of a model by this; the pivot turns it back, so
// the model stands upright and looks the way it runs.
const Quat kPlayerTurn = platform::QuatFromEuler({-90, 90, 0});
// In the shop the model shows a little of its face to the camera.
const Quat kShopView = platform::QuatFromEuler({0, 35, 0});

// Passing false keeps the local pose, so the new object sits at its parent's origin with no turn
// of its own until the caller moves it.
GameObject* Child(platform::Scene& scene, GameObject& parent, std::string name) {
    GameObject* c = scene.CreateObject(std::move(name));
    c->transform().SetParent(&parent.transform(), false);
    return c;
}

// A quick bob with a rock at every step, and a slow breath while standing.
std::shared_ptr<const platform::AnimationClip> RunClip() {
    // Built on the first call and shared by every character, hence const: a change to the clip
    // would show on all of them.
    static const auto clip = [] {
        auto c = std::make_shared<platform::AnimationClip>("run");
        // One step takes 0.3 s: the body peaks at 0.09 halfway, just as the rock reaches its other
        // side. First and last keys are equal, so the loop closes without a jerk. The path must
        // match the names BuildCharacter gives the pivot and the body.
        c->SetLocalPosition("pivot/body",
                            {{0, Vec3(0)}, {0.15f, Vec3(0, 0.09f, 0)}, {0.3f, Vec3(0)}});
        c->SetLocalEuler("pivot/body",
                         {{0, Vec3(0, 0, -4)}, {0.15f, Vec3(0, 0, 4)}, {0.3f, Vec3(0, 0, -4)}});
        c->wrapMode = platform::WrapMode::Loop;
        return std::shared_ptr<const platform::AnimationClip>(c);
    }();
    return clip;
}

std::shared_ptr<const platform::AnimationClip> IdleClip() {
    static const auto clip = [] {
        auto c = std::make_shared<platform::AnimationClip>("idle");
        // Two equal keys hold the body at its rest height, so a lift left over from the run clip
        // does not stay while it stands.
        c->SetLocalPosition("pivot/body", {{0, Vec3(0)}, {1.2f, Vec3(0)}});
        c->SetLocalScale("pivot/body", {{0, Vec3(1)}, {0.6f, Vec3(1, 1.05f, 1)}, {1.2f, Vec3(1)}});
        c->wrapMode = platform::WrapMode::Loop;
        return std::shared_ptr<const platform::AnimationClip>(c);
    }();
    return clip;
}

// Hangs the ribbon on the body, so it follows the bob, and scales offset and width by the model's
// size.
void AddTrail(platform::Scene& scene, GameObject& body, Vec3 size, Color colour, bool atFoot) {
    GameObject* o = Child(scene, body, "trail");
    // From the back of the model, at its middle; a slime trail from the foot.
    o->transform().setLocalPosition({-0.45f * size.x, atFoot ? 0.05f : 0.35f * size.y, 0});
    auto* trail = o->AddComponent<platform::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.35f * size.y;
    trail->endWidth = 0;
    trail->startColor = colour;
    // Same tint with zero alpha, so the ribbon fades out without shifting in colour.
    trail->endColor = {colour.r, colour.g, colour.b, 0};
    trail->setMaterial(platform::MakeMaterial("trail", "Particles/Alpha Blended"));
    // Off until a run starts: the shop's carousel is no place for ribbons.
    trail->setEnabled(false);
}

platform::ParticleSystem* AddParticles(platform::Scene& scene, GameObject& parent, std::string name,
                                       Color colour) {
    GameObject* o = Child(scene, parent, std::move(name));
    auto* ps = o->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    // Bits stay where they were shed while the runner moves on; in local space they would be
    // carried along with the model.
    ps->simulationSpace = platform::SimulationSpace::World;
    ps->startColor = colour;
    ps->endColor = {1, 1, 1, 0};
    ps->setMaterial(platform::MakeMaterial("particles", "Particles/Alpha Blended"));
    return ps;
}

// A stream of small bits shed from its back while it runs.
void AddRunningParticles(platform::Scene& scene, GameObject& body, Vec3 size, Color colour) {
    auto* ps = AddParticles(scene, body, "sparkles", colour);
    ps->transform().setLocalPosition({-0.45f * size.x, 0.5f * size.y, 0});
    ps->transform().setLocalEulerAngles({0, 0, 90});  // +y of the emitter points backwards
    ps->rateOverTime = 18;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {0.5f, 1.5f};
    ps->startSize = {0.05f, 0.1f};
    ps->gravityModifier = 0.1f;
    // At 18 a second and at most 0.6 s of life, about 11 bits are alive at once, so the cap leaves
    // ample room.
    ps->maxParticles = 40;
    ps->Stop();
}

// A puff at the feet on every jump. Under the player's turn the emitter's
// +y points backwards, so the puff flies behind the runner.
void AddJumpEffect(platform::Scene& scene, GameObject& root, Color colour) {
    // PlayerControl::JUMP_PARTICLE holds the same name, so change both together. The emitter hangs
    // on the root, not the body, to keep the run's bob from moving it.
    auto* ps = AddParticles(scene, root, "JumpParticle", colour);
    ps->loop = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0;
    // With the rate at zero, all 12 bits come at time 0 of each play. The cap of 24 leaves room
    // for a second puff while the first still fades.
    ps->bursts = {{0, 12}};
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {1.5f, 3};
    ps->startSize = {0.08f, 0.15f};
    ps->shapeAngle = 35;
    ps->endSizeMultiplier = 0.3f;
    ps->maxParticles = 24;
    ps->Stop();
}

// An empty name means the character has no such sound and is silent about it; a name the bank
// lacks is logged. Both give null, so callers must accept a missing clip.
platform::AudioClipPtr Own(const std::unordered_map<std::string, platform::AudioClipPtr>& bank,
                           std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = bank.find(std::string(name));
    if (it != bank.end()) return it->second;
    platform::Debug::LogError("character sound " + std::string(name) + " is missing");
    return nullptr;
}

// The random item takes only a voice and leaves early. The others get an unlock type and an id
// ending in the character's name, so renaming a row in kDefs also changes the id on both
// platforms.
void AddItem(GameObject& root, const CharacterDef& def, const platform::AudioClipPtr& voice) {
    using namespace MoravelGame::Tools::Shop;
    if (def.kind == K::Random) {
        root.AddComponent<RandomTridShopItem>()->m_Audio = voice;
        return;
    }
    TridShopItem* item = def.kind == K::Default ? root.AddComponent<DefaultTridShopItem>()
                                                : root.AddComponent<TridShopItem>();
    item->m_UnlockType = def.unlock;
    item->m_ItemID_Android = "pellora.character." + std::string(def.name);
    item->m_ItemID_IOS = item->m_ItemID_Android;
    item->m_Audio = voice;
}

// Assembles one character from the root down: the effects need the body and its size, and the shop
// item needs the jump sound chosen for the music.
GameObject* BuildCharacter(platform::Scene& scene, Transform& container, const CharacterDef& def,
                           const GameSounds& sounds,
                           const std::unordered_map<std::string, platform::AudioClipPtr>& bank) {
    GameObject* root = scene.CreateObject(std::string(def.name));
    // Hidden while it is built, so its parts wake once it is whole.
    root->SetActive(false);
    root->transform().SetParent(&container, false);
    GameObject* pivot = Child(scene, *root, "pivot");
    pivot->transform().setLocalRotation(glm::inverse(kPlayerTurn));
    GameObject* body = Child(scene, *pivot, "body");
    // Stays a unit cube when no model loads; the character then has no mesh, but its effects still
    // get usable offsets.
    Vec3 size(1);
    if (std::optional<VoxelModel> model = VoxelModel::Load(def.name)) {
        auto* look = body->AddComponent<platform::MeshRenderer>();
        look->mesh = model->ToMesh();
        look->setMaterial(platform::MakeMaterial(std::string(def.name) + "_body", "Diffuse"));
        size = model->Size();
    }
    const EffectColours colours = ColoursOf(def.name);
    if (def.trail) AddTrail(scene, *body, size, colours.trail, def.name == "snail");
    if (def.particles) AddRunningParticles(scene, *body, size, colours.particles);
    if (def.jumpEffect) AddJumpEffect(scene, *root, colours.burst);

    auto* anim = root->AddComponent<platform::Animation>();
    anim->AddClip(RunClip());
    anim->AddClip(IdleClip());
    anim->clip = RunClip();

    auto* music = root->AddComponent<PlayerMusic>();
    music->jumpSound = Own(bank, def.ownJump);
    music->deadSound = Own(bank, def.ownDead);
    // The shared loop wins over a clip of the character's own. "robot" has the flag off and gets
    // "robot_loop"; "panda" has neither and gets null.
    music->backgroundSound =
        def.runningLoop ? sounds.Get(GameSounds::kCharacterLoop) : Own(bank, def.ownBackground);

    // Only the shop's voice falls back to the common jump sound. For "cube" the music component's
    // own jumpSound stays null.
    AddItem(*root, def, music->jumpSound ? music->jumpSound : sounds.Get(GameSounds::kJump));
    // The pivot below holds the inverse of kPlayerTurn, so the two cancel and the body shows just
    // the 35 degree shop view. Dropping either factor would tip the model over.
    root->transform().setLocalRotation(kShopView * kPlayerTurn);
    // Comes after all parts are attached, so the effects are in the tree when the layer is set.
    NxUtils::ChangeLayers(root->transform(), SceneLayers::kShopModels);
    return root;
}

}  // namespace

std::span<const CharacterDef> Characters::Defs() {
    return kDefs;
}

// The pointer leads into the static table, so it stays valid and must not be deleted; an unknown
// name gives null.
const CharacterDef* Characters::Find(std::string_view name) {
    for (const CharacterDef& d : kDefs)
        if (d.name == name) return &d;
    return nullptr;
}

GameObject* BuildCharacters(platform::Scene& scene, Transform* parent, const GameSounds& sounds) {
    GameObject* container = scene.CreateObject("ShopItems");
    if (parent) container->transform().SetParent(parent, false);
    container->AddComponent<MoravelGame::Tools::Shop::ShopItems>();
    std::unordered_map<std::string, platform::AudioClipPtr> bank;
    // A second clip with a name already taken is dropped, since emplace does not overwrite. The
    // bank lasts only for this call; characters copy the pointers they need.
    for (platform::AudioClipPtr& clip : GameSounds::LoadBank("models/CharacterSounds"))
        bank.emplace(clip->name(), std::move(clip));
    for (const CharacterDef& def : kDefs)
        BuildCharacter(scene, container->transform(), def, sounds, bank);
    return container;
}

}  // namespace scene
