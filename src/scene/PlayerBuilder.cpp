/*
 * Puts together the player object and the game camera, then joins both to the game flow.
 * BuildPlayer makes the body with its trigger box and scripts, hangs the two children under it and
 * adds PlayerControl after them, so the order of its steps matters. BuildPlayerAndCamera stores
 * both objects in parts, where BuildGameScene picks up the player to link the course to it.
 */
#include "scene/PlayerBuilder.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "player/PlayerControl.h"
#include "player/PlayerFlowLinks.h"
#include "player/UpCollider.h"
#include "scene/CameraBuilder.h"
#include "scene/GameScene.h"
#include "scene/panels/SceneLayers.h"

namespace scene {

static_assert(SceneLayers::kPlayerModel == PlayerControl::MODEL_LAYER,
              "the game camera draws the layer the player puts its model on");

using platform::GameObject;

GameObject* BuildPlayer(platform::Scene& scene) {
    GameObject* player = scene.CreateObject("Player");
    player->setTag("Player");
    player->setLayer(SceneLayers::kPlayerModel);
    auto* box = player->AddComponent<platform::BoxCollider>();
    box->setSize({PlayerShape::kBodySize, PlayerShape::kBodySize, 1});
    box->setIsTrigger(true);
    // Kinematic and without gravity, so physics does not pull the player down and its motion is
    // left to scripts.
    auto* body = player->AddComponent<platform::Rigidbody>();
    body->setUseGravity(false);
    body->setIsKinematic(true);
    player->AddComponent<JumpControl>();
    player->AddComponent<NewPlayerCollider>();

    GameObject* upper = scene.CreateObject("upper");
    upper->setLayer(SceneLayers::kPlayerModel);
    upper->transform().SetParent(&player->transform(), false);
    auto* upBox = upper->AddComponent<platform::BoxCollider>();
    upBox->setSize({PlayerShape::kUpperWidth, PlayerShape::kUpperHeight, 1});
    // A centre at 0.25 and a height of 0.5 cover 0 to 0.5 above the player's middle, the top half
    // of the body; 0.8 wide, it ends 0.1 short of each side.
    upBox->setCenter({0, PlayerShape::kUpperCenterY, 0});
    upper->AddComponent<UpCollider>();

    // A bare stand-in until the first run's reset copies the chosen character.
    GameObject* model = scene.CreateObject(std::string(PlayerControl::MODEL_NAME));
    model->setLayer(SceneLayers::kPlayerModel);
    model->transform().SetParent(&player->transform(), false);
    model->AddComponent<platform::Animation>();

    // Last, so that it finds its parts when it wakes.
    auto* control = player->AddComponent<PlayerControl>();
    // Resets the player before it is handed back, so callers get it ready for a run.
    control->initPlayer();
    return player;
}

void BuildPlayerAndCamera(platform::Scene& scene, GameSceneParts& parts) {
    parts.player = BuildPlayer(scene);
    parts.camera = BuildGameCamera(scene);
    // Once both exist: the flow's resets and run starts reach them from here on.
    PlayerFlowLinks::Wire();
}

}  // namespace scene
