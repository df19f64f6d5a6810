/*
 * Lends out course pieces by kind and takes them back for reuse. Each kind has a child node of
 * this object, named after it, where idle pieces wait; the tag on a piece leads it back there.
 * GetObj picks a free child or copies a sample, then starts a routine that makes the piece solid a
 * moment later, and ReturnObj undoes this. Hold and Release count pieces that are promised to a
 * later placement but still sit under their node, so that they are not lent twice. Awake has to
 * run first, as it sets the shared instance and indexes the nodes.
 */
#include "course/ObjectLoader.h"

#include <stdexcept>

#include "course/AutoMoveControl.h"
#include "course/MapControl.h"
#include "course/MapGenerator.h"
#include "course/NxObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

using platform::BoxCollider;
using platform::GameObject;
using platform::Transform;

PELLORA_STATIC_RESET({ ObjectLoader::ResetInstance(); });

namespace {

// Child 0 of a piece carries the collider the pool switches.
BoxCollider* PieceCollider(GameObject& piece) {
    // Null when the piece has no child or child 0 has no box collider; callers then leave the
    // collider step out.
    Transform& t = piece.transform();
    return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<BoxCollider>() : nullptr;
}

// Pieces with four or more children carry an effect on child 2 and a sound on child 3.
template <class T>
T* EffectPart(GameObject& piece, int index) {
    // One test covers both indexes in use, 2 and 3. A piece with exactly three children therefore
    // gets no effect, even though child 2 exists.
    Transform& t = piece.transform();
    return t.childCount() > 3 ? t.GetChild(index)->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

ObjectLoader::~ObjectLoader() {
    // A newer loader may have taken the instance over in Awake, and the old one must not clear it
    // on its way out.
    if (mInstance == this) mInstance = nullptr;
}

void ObjectLoader::ResetInstance() {
    mInstance = nullptr;
}

void ObjectLoader::Awake() {
    mInstance = this;
    // Every piece handed out waits for its collider in a routine of its own.
    platform::Routine::StockFrames(OpenCollider(nullptr), kColliderWaits);
    // The list and heldTotal_ are reset together, since the total must stay the sum of the counts.
    held_.clear();
    held_.reserve(64);
    heldTotal_ = 0;
    pool.clear();
    for (Transform* node : transform().children()) pool.emplace(node->gameObject().name(), node);
}

void ObjectLoader::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

// Finds the node of a kind in three steps: the indexed reference, a search among the children, and
// last a new empty node. The index is then updated, so the next call ends at the first step.
Transform& ObjectLoader::PoolNode(std::string_view nxName) {
    auto it = pool.find(nxName);
    if (it != pool.end())
        if (Transform* node = it->second.get()) return *node;
    Transform* node = transform().Find(nxName);
    // A node that is being destroyed can still be found by name, but pieces put under it would go
    // with it.
    if (!node || node->gameObject().isDestroying()) {
        GameObject* made = gameObject().scene().CreateObject(std::string(nxName));
        made->transform().SetParent(&transform(), false);
        node = &made->transform();
    }
    if (it != pool.end())
        it->second = node;
    else
        pool.emplace(node->gameObject().name(), node);
    return *node;
}

// There is one entry per node with held pieces, so the first match is the full count.
int ObjectLoader::HeldAt(const Transform& node) const {
    for (const Held& h : held_)
        if (h.node == &node) return h.count;
    return 0;
}

// Call once for each piece that stays under its node while it waits to be placed, and pair it with
// a Release.
void ObjectLoader::Hold(Transform& node) {
    ++heldTotal_;
    for (Held& h : held_)
        if (h.node == &node) {
            ++h.count;
            return;
        }
    held_.push_back({&node, 1});
}

void ObjectLoader::Release(Transform& node) {
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i].node == &node) {
            // The total drops only when an entry matches, so releasing a node that holds nothing
            // changes nothing.
            --heldTotal_;
            if (--held_[i].count == 0) {
                // Order does not matter, so the last entry fills the hole: releasing A from A1,
                // B2, C1 leaves C1, B2.
                held_[i] = held_.back();
                held_.pop_back();
            }
            return;
        }
}

// The piece is not moved out of its node here. The caller must reparent it or call Hold before
// asking for the same kind again, or the same child is handed out twice.
GameObject* ObjectLoader::GetObj(std::string_view nxName, GameObject* sampleObj) {
    Transform& node = PoolNode(nxName);
    GET_OBJ_tempParent = &node;
    GameObject* piece = nullptr;
    // Pieces held for a later placement are out already, though still listed first.
    const int held = heldTotal_ > 0 ? HeldAt(node) : 0;
    // Held pieces are the first children. With 5 children and 2 held, child 2 is taken; with 3
    // children and 3 held, a copy is made.
    if (node.childCount() > held) {
        piece = &node.GetChild(held)->gameObject();
    } else {
        std::string kind(nxName);
        platform::Debug::LogError(kind + "预置不足");
        // An empty pool is only logged, but without a sample there is nothing to hand out, so the
        // call throws.
        if (!sampleObj)
            throw std::runtime_error("[ObjectLoader]" + kind + " has no sample to copy");
        piece = gameObject().scene().Instantiate(*sampleObj);
        auto* tag = piece->GetComponent<NxObject>();
        // The sample may carry a tag already. The name is set in either case, as ReturnObj needs
        // it to find the pool.
        if (!tag) tag = piece->AddComponent<NxObject>();
        tag->SetNxName(std::move(kind));
        if (!piece->GetComponent<AutoMoveControl>()) piece->AddComponent<AutoMoveControl>();
        // Samples may be kept switched off in the scene; a piece for the course must be in play.
        if (!piece->activeSelf()) piece->SetActive(true);
    }
    GET_OBJ_resultObj = piece;
    if (BoxCollider* collider = PieceCollider(*piece)) {
        GET_OBJ_temoCollider = collider;
        // The collider goes in as a reference, so the routine can tell when the piece was
        // destroyed during the wait.
        StartCoroutine(OpenCollider(collider));
    }
    if (auto* effect = EffectPart<platform::ParticleSystem>(*piece, 2)) effect->Play();
    if (auto* sound = EffectPart<platform::AudioSource>(*piece, 3)) sound->Play();
    return piece;
}

// Null is a valid argument: the routine then ends after its wait, and Awake passes it to stock
// frames.
platform::Routine ObjectLoader::OpenCollider(platform::Ref<BoxCollider> needOpen) {
    co_await platform::WaitForSeconds{0.1f};
    BoxCollider* c = needOpen.get();
    if (!c) co_return;
    // The piece must stand in its place before it turns solid.
    if (heldTotal_ > 0)
        if (MapControl* map = MapControl::getInstance())
            if (MapGenerator* generator = map->mapGenerator.get())
                if (Transform* piece = c->transform().parent())
                    generator->PlaceQueuedThrough(&piece->gameObject());
    c->setEnabled(true);
}

void ObjectLoader::ReturnObj(GameObject* returnObj) {
    if (!returnObj) return;
    auto* tag = returnObj->GetComponent<NxObject>();
    // A tag that never got a kind cannot find its pool either.
    if (!tag || !tag->nxName) {
        platform::Debug::LogError("[ObjectLoader]无效对象，直接销毁");
        // Without a kind there is no pool to go back to, so the piece is destroyed instead of
        // being left on the course.
        gameObject().scene().Destroy(returnObj);
        return;
    }
    // GetObj starts the collider, effect and sound again, but not the mover, which stays off until
    // a user of the piece sets it up.
    if (auto* mover = returnObj->GetComponent<AutoMoveControl>()) mover->_isAvailable = false;
    if (BoxCollider* collider = PieceCollider(*returnObj)) collider->setEnabled(false);
    if (auto* effect = EffectPart<platform::ParticleSystem>(*returnObj, 2)) effect->Stop();
    if (auto* sound = EffectPart<platform::AudioSource>(*returnObj, 3))
        if (sound->isPlaying()) sound->Stop();
    returnObj->transform().setPosition(hidePosition);
    Transform& node = PoolNode(*tag->nxName);
    GET_OBJ_tempParent = &node;
    returnObj->transform().SetParent(&node, true);
}

void ObjectLoader::ReturnObj(GameObject* returnObj, float waitTime) {
    StartCoroutine(DelayReturn(returnObj, waitTime));
}

// Holds a reference instead of a pointer, because the object may be destroyed before the time is
// up.
platform::Routine ObjectLoader::DelayReturn(ObjRef obj, float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    // A piece destroyed meanwhile has nothing left to return.
    if (GameObject* o = obj.get()) ReturnObj(o);
}

// randomValue is the chance of the plain kind: at 0.9 about nine in ten would be plain. Each kind
// has its own pool, so a special piece never returns among the plain ones.
GameObject* ObjectLoader::PlainOrSpecial(std::string_view plain, const ObjRef& plainSample,
                                         std::string_view special, const ObjRef& specialSample) {
    if (platform::Random::value() < randomValue) return GetObj(plain, plainSample.get());
    return GetObj(special, specialSample.get());
}

// This floor and the next come in one kind only; the longer ones below choose between plain and
// special.
GameObject* ObjectLoader::getFloor() {
    return GetObj(C_FLOOR0, preFloor.get());
}
GameObject* ObjectLoader::getFloor2() {
    return GetObj(C_FLOOR2, preFloor2.get());
}
GameObject* ObjectLoader::getFloor3() {
    return PlainOrSpecial(C_FLOOR3, preFloor3, C_SFLOOR3, preSFloor3);
}
GameObject* ObjectLoader::getFloor4() {
    return PlainOrSpecial(C_FLOOR4, preFloor4, C_SFLOOR4, preSFloor4);
}
GameObject* ObjectLoader::getFloor5() {
    return PlainOrSpecial(C_FLOOR5, preFloor5, C_SFLOOR5, preSFloor5);
}
GameObject* ObjectLoader::getFloor6() {
    return PlainOrSpecial(C_FLOOR6, preFloor6, C_SFLOOR6, preSFloor6);
}
GameObject* ObjectLoader::getFloor7() {
    return PlainOrSpecial(C_FLOOR7, preFloor7, C_SFLOOR7, preSFloor7);
}
GameObject* ObjectLoader::getFloor8() {
    return PlainOrSpecial(C_FLOOR8, preFloor8, C_SFLOOR8, preSFloor8);
}
GameObject* ObjectLoader::getFloor9() {
    return PlainOrSpecial(C_FLOOR9, preFloor9, C_SFLOOR9, preSFloor9);
}
GameObject* ObjectLoader::getFloor10() {
    return PlainOrSpecial(C_FLOOR10, preFloor10, C_SFLOOR10, preSFloor10);
}
GameObject* ObjectLoader::getFloor11() {
    return PlainOrSpecial(C_FLOOR11, preFloor11, C_SFLOOR11, preSFloor11);
}
GameObject* ObjectLoader::getFloor12() {
    return PlainOrSpecial(C_FLOOR12, preFloor12, C_SFLOOR12, preSFloor12);
}
GameObject* ObjectLoader::getFloor13() {
    return PlainOrSpecial(C_FLOOR13, preFloor13, C_SFLOOR13, preSFloor13);
}
GameObject* ObjectLoader::getFloor25() {
    return PlainOrSpecial(C_FLOOR25, preFloor25, C_SFLOOR25, preSFloor25);
}

GameObject* ObjectLoader::getRandomWall() {
    switch (platform::Random::Range(0, 4)) {
        case 0:
            return GetObj(C_WALL1, preWall1.get());
        case 1:
            return GetObj(C_WALL2, preWall2.get());
        case 2:
            return GetObj(C_WALL3, preWall3.get());
        // Range gives 0 to 3, so this branch stands for 3 and also makes sure that every path
        // returns a piece.
        default:
            return GetObj(C_WALL4, preWall4.get());
    }
}

GameObject* ObjectLoader::getSpike() {
    return GetObj(C_SPIKE, preSpike.get());
}
GameObject* ObjectLoader::getTop() {
    return GetObj(C_TOP, preTop.get());
}
GameObject* ObjectLoader::getWindow() {
    return GetObj(C_WINDOW, preWindow.get());
}
// The name selects the pool; the sample matters only when that pool has no free piece.
GameObject* ObjectLoader::GetWaterFloor4() {
    return GetObj(C_WATERFLOOR4, preWaterWall4.get());
}
GameObject* ObjectLoader::GetWaterFloor5() {
    return GetObj(C_WATERFLOOR5, preWaterWall5.get());
}
GameObject* ObjectLoader::GetGold() {
    return GetObj(C_GOLD, preGold.get());
}
GameObject* ObjectLoader::getJumpParticle() {
    return GetObj(kJumpParticle, preParticle.get());
}
