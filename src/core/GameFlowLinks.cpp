/*
 * Empties the wired calls on a static reset, so none keeps referring to an earlier scene's
 * components; a link added to the header needs its line here too.
 */
#include "core/GameFlowLinks.h"

#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({ GameFlowLinks::Reset(); });

void GameFlowLinks::Reset() {
    clearCoins = nullptr;
    initMap = nullptr;
    initPlayer = nullptr;
    playRun = nullptr;
    playNone = nullptr;
    releaseFreezen = nullptr;
    cameraInitAll = nullptr;
    cameraStartMove = nullptr;
    cameraStopMove = nullptr;
    deathEffects = nullptr;
    cameraObject = nullptr;
    setPointPress = nullptr;
    takeOfferedItem = nullptr;
    eatCoin = nullptr;
    coinValue = nullptr;
    playerTransform = nullptr;
}
