/*
 * Builds the two effects shown at a death and gives the game flow one switch for both.
 * BuildDeathEffects hangs the flash under the canvas and the burst under the player, then stores a
 * callback in GameFlowLinks::deathEffects: true plays both, false hides the flash and clears the
 * burst. Both are built idle, the picture inactive and the particles not playing on awake. The
 * canvas should already hold its screens, since the flash covers them only as the last sibling.
 */
#include "scene/DeathEffectsBuilder.h"

#include <memory>

#include "core/GameFlowLinks.h"
#include "core/HitFlash.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/effects/Material.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/DeathBurst.h"
#include "scene/GameScene.h"
#include "scene/panels/PanelWidgets.h"
#include "scene/panels/SceneLayers.h"

namespace scene {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::GameObject;

namespace {

constexpr float kFlashSeconds = 0.15f;
constexpr float kFlashAlpha = 0.55f;
// The clips address the picture by this name, relative to the object with the animator, so the
// node and the clip paths must share it.
constexpr const char* kPicture = "Picture";

std::shared_ptr<platform::AnimatorController> FlashController() {
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->SetActive(kPicture, {{0, false}});
    auto flash = std::make_shared<AnimationClip>("Flash");
    flash->SetActive(kPicture, {{0, true}, {kFlashSeconds, false}});
    // Alpha falls in a straight line: 0.55 at the start, 0.275 at 0.075 s, 0 at 0.15 s, just as
    // the picture is switched off.
    flash->SetAlpha(kPicture, AnimationCurve::Linear(0, kFlashAlpha, kFlashSeconds, 0));
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddState(std::string(HitFlash::HIDDEN_STATE), hidden);
    c->AddState(std::string(HitFlash::FLASH_STATE), flash, false,
                std::string(HitFlash::HIDDEN_STATE));
    return c;
}

// Over every screen, last on the canvas; a white with a warm touch of red.
HitFlash* BuildHitFlash(platform::Transform* canvas) {
    platform::RectTransform* root = panel_widgets::FullScreen(canvas, "HitFlash");
    platform::RectTransform* picture = panel_widgets::FullScreen(&root->transform(), kPicture);
    auto* image = picture->gameObject().AddComponent<platform::Image>();
    image->color = {1, 0.86f, 0.82f, 0};
    image->raycastTarget = false;
    picture->gameObject().SetActive(false);
    // The animator sits on the root, which stays active; on the picture it would be switched off
    // together with it and could not show it again.
    root->gameObject().AddComponent<platform::Animator>(FlashController());
    return root->gameObject().AddComponent<HitFlash>();
}

// Beside the model under the player: a round puff of small cubes that fly out,
// fall and fade, left in the world while the body tumbles on.
DeathBurst* BuildBurst(platform::Scene& scene, GameObject& player) {
    GameObject* o = scene.CreateObject("DeathBurst");
    o->setLayer(SceneLayers::kPlayerModel);
    o->transform().SetParent(&player.transform(), false);
    auto* ps = o->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.8f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 36}};
    ps->shape = platform::ParticleShape::Sphere;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {3, 7};
    ps->startLifetime = {0.45f, 0.8f};
    ps->startSize = {0.12f, 0.24f};
    ps->gravityModifier = 0.9f;
    // Must stay at or above the burst count of 36, or part of the puff would be missing.
    ps->maxParticles = 40;
    ps->simulationSpace = platform::SimulationSpace::World;
    ps->endColor = {1, 1, 1, 0};
    ps->endSizeMultiplier = 0.4f;
    ps->setMaterial(platform::MakeMaterial("death_burst", "Particles/Alpha Blended"));
    return o->AddComponent<DeathBurst>();
}

}  // namespace

void BuildDeathEffects(platform::Scene& scene, GameSceneParts& parts) {
    // Without a player or a canvas nothing is built and the link keeps whatever it held.
    if (!parts.player || !parts.panels) return;
    platform::Ref<HitFlash> flash = BuildHitFlash(&parts.panels->transform());
    platform::Ref<DeathBurst> burst = BuildBurst(scene, *parts.player);
    // The callback outlives this function, so it holds Refs and checks each one at every call; one
    // missing effect does not stop the other.
    GameFlowLinks::deathEffects = [flash, burst](bool on) {
        if (HitFlash* f = flash.get()) on ? f->Play() : f->Hide();
        if (DeathBurst* b = burst.get()) on ? b->Play() : b->Clear();
    };
}

}  // namespace scene
