/*
 * Fills the game flow's static slots with lambdas that look up the player or the camera afresh at
 * each call. None captures an object, so no slot holds a pointer to one that may be gone when the
 * flow calls it.
 */
#include "player/PlayerFlowLinks.h"

#include "core/GameFlowLinks.h"
#include "platform/core/GameObject.h"
#include "player/CameraControl.h"
#include "player/JumpControl.h"
#include "player/PlayerControl.h"

namespace {
// The callback runs before this returns, so the lambdas handed in may take the player by
// reference.
template <class F>
void WithPlayer(F&& f) {
    if (PlayerControl* player = PlayerControl::getInstance()) f(*player);
}
template <class F>
void WithCamera(F&& f) {
    if (CameraControl* camera = CameraControl::getInstance()) f(*camera);
}
}  // namespace

void PlayerFlowLinks::Wire() {
    GameFlowLinks::initPlayer = [] { WithPlayer([](PlayerControl& p) { p.initPlayer(); }); };
    GameFlowLinks::playRun = [] { WithPlayer([](PlayerControl& p) { p.PlayRun(); }); };
    GameFlowLinks::playNone = [] { WithPlayer([](PlayerControl& p) { p.PlayNone(); }); };
    GameFlowLinks::releaseFreezen = [] {
        WithPlayer([](PlayerControl& p) { p.ReleaseFreezen(); });
    };
    GameFlowLinks::cameraInitAll = [] { WithCamera([](CameraControl& c) { c.initAll(); }); };
    GameFlowLinks::cameraStartMove = [] { WithCamera([](CameraControl& c) { c.StartMove(); }); };
    GameFlowLinks::cameraStopMove = [] { WithCamera([](CameraControl& c) { c.StopMove(); }); };
    // The two getters cannot skip a call as the others do, so they answer null and their caller
    // must test for it.
    GameFlowLinks::cameraObject = []() -> platform::GameObject* {
        CameraControl* camera = CameraControl::getInstance();
        return camera ? &camera->gameObject() : nullptr;
    };
    GameFlowLinks::setPointPress = [](bool held) { JumpControl::POINT_PRESS = held; };
    // The flag is read at each call, not while wiring, so a change of character counts from the
    // next coin.
    GameFlowLinks::coinValue = [] { return PlayerControl::isPig2 ? 2 : 1; };
    GameFlowLinks::playerTransform = []() -> platform::Transform* {
        PlayerControl* player = PlayerControl::getInstance();
        return player ? &player->transform() : nullptr;
    };
}
