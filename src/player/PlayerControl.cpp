/*
 * Builds the player's visible model and switches its body, effects and animation between running
 * and tumbling. initPlayer prepares a run: it freezes the body, resets the jump and contact
 * components and lets InitPlayerModel choose a shop item for ReplaceModel to copy in as a child
 * named MODEL_NAME. ReplaceModel also sets model, jumpParticle and the isSnail and isPig2 flags,
 * which the effect methods then rely on. ReleaseFreezen hands the body to the physics engine, and
 * the next initPlayer takes it back.
 */
#include "player/PlayerControl.h"

#include <exception>
#include <vector>

#include "audio/MusicControl.h"
#include "audio/PlayerMusic.h"
#include "capture/NxUtils.h"
#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "persistence/RankTable.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "shop/IShopItem.h"
#include "shop/Shop.h"

using MoravelGame::Tools::Shop::IShopItem;
using MoravelGame::Tools::Shop::Shop;
using platform::GameObject;
using platform::Vec3;

struct PlayerControlStatics {
    static void Reset() {
        PlayerControl::isPig2 = false;
        PlayerControl::isSnail = false;
        PlayerControl::mInstance.reset();
    }
};

PELLORA_STATIC_RESET({ PlayerControlStatics::Reset(); });

namespace {
// The model's animation, or none after the error line every caller writes.
platform::Animation* ModelAnimation(GameObject* obj) {
    platform::Animation* anim = obj ? obj->GetComponent<platform::Animation>() : nullptr;
    if (!anim) platform::Debug::LogError(PlayerControl::NO_ANIMATION_ERROR);
    return anim;
}
}  // namespace

void PlayerControl::Awake() {
    mInstance = this;
    FindParts();
}

// Again before the first frame, for parts the scene added after this one.
void PlayerControl::Start() {
    FindParts();
}

void PlayerControl::FindParts() {
    // Only empty references are filled, so the second call from Start leaves parts that were
    // already found alone.
    if (!jumpControl) jumpControl = GetComponent<JumpControl>();
    if (!colliderControl) colliderControl = GetComponent<NewPlayerCollider>();
    if (!mRigibody) mRigibody = GetComponent<platform::Rigidbody>();
    if (!mBoxCollider) mBoxCollider = GetComponent<platform::BoxCollider>();
}

void PlayerControl::OnDestroy() {
    if (mInstance == this) mInstance.reset();
}

void PlayerControl::initPlayer() {
    // The body becomes a kinematic trigger before it is moved, so it does not collide as a solid
    // body on its way back to the start.
    FreezenAll();
    if (JumpControl* jump = jumpControl.get()) jump->initRunStatus();
    if (NewPlayerCollider* contacts = colliderControl.get()) contacts->initAll();
    InitPlayerModel();
    // Height 1 is where AutoAdjustPosition puts a player on a floor block at y 0. The fixed
    // rotation removes any turn left from the tumble.
    transform().setPosition({0, 1, 0});
    transform().setRotation(platform::Quat(1, 0, 0, 0));
}

void PlayerControl::InitPlayerModel() {
    // An item being tried out goes before the current one, and the default item is the last
    // choice. If none is found, ReplaceModel gets null and keeps the model already there.
    IShopItem* item = GameStatus::TRYOUT_OBJ.get();
    if (!item) {
        Shop* shop = Shop::Inst();
        if (!shop) {
            ReplaceModel(nullptr);
            return;
        }
        try {
            item = shop->GetCurrentItem();
        } catch (const std::exception& e) {
            // Nothing owned to draw from: the run still needs a body.
            platform::Debug::LogError(e.what());
        }
        if (!item) item = shop->DefaultItem();
    }
    RankTable::runCharacter = item ? item->Name() : std::string();
    ReplaceModel(item ? &item->Trans().gameObject() : nullptr);
}

GameObject* PlayerControl::ModelChild() const {
    // A model that is being destroyed can still be among the children; passing over it keeps a
    // replaced model from being taken for the new one.
    for (platform::Transform* child : transform().children())
        if (child->gameObject().name() == MODEL_NAME && !child->gameObject().isDestroying())
            return &child->gameObject();
    return nullptr;
}

void PlayerControl::ReplaceModel(GameObject* modelObj) {
    GameObject* next = ModelChild();
    if (modelObj) {
        // The flags come from the source object's name, since the copy is renamed to MODEL_NAME
        // below.
        if (modelObj->name() == "snail") {
            isSnail = true;
            isPig2 = false;
        } else {
            isPig2 = modelObj->name() == "pig2";
            isSnail = false;
        }
        if (next) gameObject().scene().Destroy(next);
        next = gameObject().scene().Instantiate(*modelObj);
        next->setName(std::string(MODEL_NAME));
        NxUtils::ChangeLayers(next->transform(), MODEL_LAYER);
        // Parented first, so that the angles and the offset are set relative to the player: with
        // the player at y 1, the model's origin lies at y 0.5.
        next->transform().SetParent(&transform());
        next->transform().setLocalEulerAngles({-90, 90, 0});
        next->transform().setLocalPosition({0, -0.5f, 0});
        next->SetActive(true);
    }
    model = next;

    // The old reference belonged to the previous model; a model without this effect must leave it
    // empty, and PlayJumpParticle then skips it.
    jumpParticle.reset();
    if (next) {
        if (platform::Transform* fx = next->transform().Find(JUMP_PARTICLE))
            if (auto* ps = fx->gameObject().GetComponent<platform::ParticleSystem>()) {
                jumpParticle = ps;
                // Held back here so that it shows only when PlayJumpParticle starts it.
                ps->Stop();
            }
    }
    if (MusicControl* music = MusicControl::GetInstance())
        music->InitPlayerMusic(next ? next->GetComponent<PlayerMusic>() : nullptr);
    if (platform::Animation* anim = ModelAnimation(next))
        anim->setWrapMode(platform::WrapMode::Loop);
}

void PlayerControl::FreezenAll() {
    if (platform::BoxCollider* box = mBoxCollider.get()) box->setIsTrigger(true);
    if (platform::Rigidbody* body = mRigibody.get()) body->setIsKinematic(true);
}

void PlayerControl::ReleaseFreezen() {
    if (platform::BoxCollider* box = mBoxCollider.get()) box->setIsTrigger(false);
    platform::Rigidbody* body = mRigibody.get();
    if (!body) return;
    body->setIsKinematic(false);
    // The body flies on with the speeds it had at the moment of death.
    const float ySpeed = jumpControl ? jumpControl->ySpeed : 0.0f;
    // Set after the body stops being kinematic, so that the physics engine carries the speed on.
    // Without a JumpControl the body starts with no vertical speed.
    body->setVelocity({MyConfiguration::PLAYER_X_SPEED, ySpeed, 0});
}

namespace {
template <class T>
std::vector<T> Reserved() {
    std::vector<T> v;
    v.reserve(64);
    return v;
}
}  // namespace

void PlayerControl::SwitchEffects(GameObject* root, bool on) {
    if (!root) return;
    // Kept between calls: every run start and end comes here. Room for more
    // than any character model carries, so a new one does not grow them mid-run.
    static std::vector<platform::TrailRenderer*> trails = Reserved<platform::TrailRenderer*>();
    static std::vector<platform::ParticleSystem*> effects = Reserved<platform::ParticleSystem*>();
    // Both lists are static and still hold pointers from the last call, perhaps into a model that
    // has since been destroyed, so they are emptied before use.
    trails.clear();
    effects.clear();
    root->GetComponentsInChildren(trails, true);
    root->GetComponentsInChildren(effects, true);
    for (platform::TrailRenderer* trail : trails) trail->setEnabled(on);
    for (platform::ParticleSystem* ps : effects) {
        // The jump effect has its own moments.
        if (ps->gameObject().name() == JUMP_PARTICLE) continue;
        if (on)
            ps->Play(false);
        else
            ps->Stop(false);
    }
}

void PlayerControl::OpenTrail() {
    SwitchEffects(model.get(), true);
}

void PlayerControl::CloseTrail() {
    // PlayNone schedules this a second ahead, so the model is looked up when the call runs, not
    // when it was planned.
    SwitchEffects(ModelChild(), false);
}

void PlayerControl::PlayRun() {
    OpenTrail();
    if (platform::Animation* anim = ModelAnimation(model.get()))
        anim->setWrapMode(platform::WrapMode::Loop);
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayPlayerBackground();
}

void PlayerControl::PlayNone() {
    // The trails stay for the first second of the tumble.
    Invoke<&PlayerControl::CloseTrail>(1.0f);
    // CloseTrail is already scheduled at this point, so the trails end even for a model without an
    // animation.
    platform::Animation* anim = ModelAnimation(model.get());
    if (!anim) return;
    platform::Debug::Log("pl");
    anim->Stop();
}

void PlayerControl::PlayIdle() {
    // Takes the player's first child, not the model field. With no child, or no animation on it,
    // ModelAnimation logs the error and nothing plays.
    GameObject* first =
        transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
    platform::Animation* anim = ModelAnimation(first);
    if (!anim) return;
    anim->Play("idle");
    if (platform::Animation::State* idle = anim->GetState("idle"))
        idle->wrapMode = platform::WrapMode::Loop;
}

void PlayerControl::PlayLandParticle() {
    // The snail's effects run only on the ground: a floor contact switches them on here and
    // PlayJumpParticle switches them off. Other characters keep theirs through jumps.
    if (isSnail) OpenTrail();
}

void PlayerControl::PlayJumpParticle() {
    // startJump calls this only for counted starts, so a quick restart after landing neither
    // replays the effect nor closes the snail's trail.
    if (platform::ParticleSystem* ps = jumpParticle.get()) ps->Play();
    if (isSnail) CloseTrail();
}
