#include "player/NewPlayerCollider.h"

#include <algorithm>
#include <string_view>

#include "audio/MusicControl.h"
#include "core/GameFlowLinks.h"
#include "core/GameStatus.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/JumpControl.h"
#include "player/PlayerControl.h"

namespace {
bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}
bool Playing() {
    return GameStatus::currentState == GameState::PLAYING;
}
}  // namespace

void NewPlayerCollider::Awake() {
    colliderList.clear();
    // Room for every block a runner can touch at once, so a run's contacts never allocate.
    colliderList.reserve(16);
    jumpControl = GetComponent<JumpControl>();
}

// Again before the first frame, in case the scene added the controller later.
void NewPlayerCollider::Start() {
    if (!jumpControl) jumpControl = GetComponent<JumpControl>();
}

void NewPlayerCollider::OnTriggerEnter(platform::Collider* other) {
    if (!Playing() || !other) return;
    platform::GameObject& obj = other->gameObject();
    tempObj = &obj;
    cPosition = obj.transform().position();
    tempName.assign(obj.name());

    if (Contains(tempName, "gold")) {
        // Coins never enter the list: they are gone before they could be left.
        EatGold(&obj);
        return;
    }
    colliderList.emplace_back(&obj);
    if (Contains(tempName, "floor")) {
        // Every floor contact is a landing, whichever way it was touched.
        if (JumpControl* jump = jumpControl.get()) {
            jump->initAllStatus();
            jump->AutoAdjustPosition(cPosition);
        }
        if (PlayerControl* player = PlayerControl::getInstance()) player->PlayLandParticle();
        return;
    }
    if (Contains(tempName, "wall")) {
        NxDebug::Log("游戏结束：撞墙了", &gameObject());
        if (MusicControl* music = MusicControl::GetInstance()) music->PlayHitWall();
        GameStatus::GameOver();
    }
}

void NewPlayerCollider::OnTriggerExit(platform::Collider* other) {
    if (!other) return;
    platform::GameObject& obj = other->gameObject();
    if (Contains(obj.name(), "gold")) return;
    // Objects gone since they entered read as empty; they no longer touch anything.
    std::erase_if(colliderList, [](const platform::Ref<platform::GameObject>& r) { return !r; });
    auto it =
        std::find_if(colliderList.begin(), colliderList.end(),
                     [&](const platform::Ref<platform::GameObject>& r) { return r.get() == &obj; });
    if (it != colliderList.end()) colliderList.erase(it);

    JumpControl* jump = jumpControl.get();
    if (colliderList.empty() && Playing() && jump && !jump->getIsJump()) {
        // Walked off the end of the floor without jumping.
        jump->setCanFall();
    }
}

void NewPlayerCollider::Update() {
    if (!Playing()) return;
    if (transform().position().y < kFallDeathY) {
        NxDebug::Log("游戏结束：掉下去了", &gameObject());
        GameStatus::GameOver();
    }
}

void NewPlayerCollider::EatGold(platform::GameObject* goldObject) {
    if (!goldObject) return;
    platform::Transform* coin = goldObject->transform().parent();
    if (!coin || !GameFlowLinks::EatCoin(&coin->gameObject()))
        NxDebug::LogError("[代码有毒]金币没有父物体或金币生成器", goldObject);
}
