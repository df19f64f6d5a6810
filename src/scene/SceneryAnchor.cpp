#include "scene/SceneryAnchor.h"

#include "core/GameStatus.h"
#include "platform/core/Transform.h"

void SceneryAnchor::LateUpdate() {
    // In a run MoveControl has the scenery; outside one it stands level with the player.
    if (GameStatus::currentState == GameState::PLAYING) return;
    platform::Transform* p = player.get();
    if (!p) return;
    platform::Vec3 at = transform().position();
    if (at.x == p->position().x) return;
    at.x = p->position().x;
    transform().setPosition(at);
}
