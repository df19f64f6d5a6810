#include "course/PointsGenerator.h"

#include <stdexcept>

#include "audio/MusicControl.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "course/ObjectLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/physics/BoxCollider.h"

using platform::GameObject;
using platform::Transform;

PELLORA_STATIC_RESET({ PointsGenerator::ResetInstance(); });

namespace {

ObjectLoader& Loader() {
    ObjectLoader* loader = ObjectLoader::getInstance();
    if (!loader) throw std::runtime_error("[PointsGenerator]no ObjectLoader in the scene");
    return *loader;
}

// The one place the coin sound is asked for; a scene without sounds stays silent.
void PlayEatGoldSound() {
    if (MusicControl* music = MusicControl::GetInstance()) music->PlayEatGold();
}

}  // namespace

PointsGenerator::~PointsGenerator() {
    if (mInstance == this) mInstance = nullptr;
}

void PointsGenerator::Awake() {
    mInstance = this;
    // Coins in play hang under this object: room for more than a course holds.
    transform().ReserveChildren(kCoinRoom);
    clearExistObjects();
}

void PointsGenerator::Start() {
    if (!playerTransform) playerTransform = GameFlowLinks::PlayerTransform();
    StartCoroutine(InsteadUpdate());
}

void PointsGenerator::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void PointsGenerator::AddPoint(float _i, float _j) {
    GameObject* coin = Loader().GetGold();
    tempUseVector.x = _i;
    tempUseVector.y = _j;
    Transform& t = coin->transform();
    t.setPosition(tempUseVector);
    t.SetParent(&transform(), true);
    // A reused coin may still carry the offset its eaten animation left on the model.
    if (t.childCount() > 1) t.GetChild(1)->setLocalPosition(platform::Vec3(0));
}

void PointsGenerator::EatPoint(GameObject* tempObj) {
    if (!tempObj) return;
    Transform& t = tempObj->transform();
    auto* collider = t.childCount() > 0
                         ? t.GetChild(0)->gameObject().GetComponent<platform::BoxCollider>()
                         : nullptr;
    // Two player colliders may report the same coin in one step: it counts once.
    if (collider && !collider->enabled()) return;
    GameStatus::gold += GameFlowLinks::CoinValue();
    if (collider) collider->setEnabled(false);
    if (t.childCount() > 1)
        if (auto* anim = t.GetChild(1)->gameObject().GetComponent<platform::Animator>())
            anim->Play("BeEaten");
    PlayEatGoldSound();
    Loader().ReturnObj(tempObj, kEatenReturnDelay);
}

void PointsGenerator::clearExistObjects() {
    ObjectLoader* loader = ObjectLoader::getInstance();
    if (!loader) return;  // at creation before the loader: nothing can be in play yet
    // Walk a snapshot: a coin without a tag is only destroyed at the end of the frame.
    mClearing.clear();
    for (Transform* c : transform().children()) mClearing.push_back(&c->gameObject());
    for (GameObject* coin : mClearing) loader->ReturnObj(coin);
    mClearing.clear();
}

void PointsGenerator::initAll() {
    clearExistObjects();
}

void PointsGenerator::AutoDestroyPoints() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    Transform& t = transform();
    if (t.childCount() == 0) return;
    Transform* player = playerTransform.get();
    if (!player) return;
    // Only the oldest coin: at most one per check, in the order they were placed.
    Transform* oldest = t.GetChild(0);
    if (oldest->position().x < player->position().x - kBehindDistance)
        Loader().ReturnObj(&oldest->gameObject());
}

platform::Routine PointsGenerator::InsteadUpdate() {
    for (;;) {
        AutoDestroyPoints();
        co_await platform::WaitForSeconds{kCleanUpPeriod};
    }
}
