#pragma once
// What the game flow drives in the coins, the course, the player and the
// camera, and what the course and the player ask of each other. Those folders
// read GameStatus, so core cannot link back into them, and neither of the two
// links the other; the scene wires these calls to the real components when it
// is built. A call that is not wired does nothing, which keeps small test
// scenes small.
#include <functional>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace MoravelGame::Tools::Shop {
class IShopItem;
}

struct GameFlowLinks {
    GameFlowLinks() = delete;

    // PointsGenerator::initAll: every coin off the course.
    static inline std::function<void()> clearCoins;
    // MapControl::initMap: the course cleared and its first stretch built again.
    static inline std::function<void()> initMap;
    // PlayerControl: initPlayer, PlayRun, PlayNone, ReleaseFreezen.
    static inline std::function<void()> initPlayer;
    static inline std::function<void()> playRun;
    static inline std::function<void()> playNone;
    static inline std::function<void()> releaseFreezen;
    // CameraControl: initAll, StartMove, StopMove.
    static inline std::function<void()> cameraInitAll;
    static inline std::function<void()> cameraStartMove;
    static inline std::function<void()> cameraStopMove;
    // The hit flash and the colour burst: on at a death, off for a new run.
    static inline std::function<void(bool)> deathEffects;
    // The camera's scene object, switched off while a shop screen draws.
    static inline std::function<platform::GameObject*()> cameraObject;
    // JumpControl::POINT_PRESS: whether a touch is held for the jump.
    static inline std::function<void(bool)> setPointPress;
    // OverPanel::TEMP_ITEM, taken and cleared: the item the game-over panel
    // left for the shop to offer; none when it left nothing.
    static inline std::function<MoravelGame::Tools::Shop::IShopItem*()> takeOfferedItem;
    // PointsGenerator::EatPoint, for the player's collider: false when no
    // generator took the coin.
    static inline std::function<bool(platform::GameObject*)> eatCoin;
    // Gold a coin is worth: two while the player runs as pig2 (PlayerControl::isPig2).
    static inline std::function<int()> coinValue;
    // The transform of the player component's object, for the course to follow.
    static inline std::function<platform::Transform*()> playerTransform;

    static void Run(const std::function<void()>& call) {
        if (call) call();
    }
    static void DeathEffects(bool on) {
        if (deathEffects) deathEffects(on);
    }
    static void PointPress(bool held) {
        if (setPointPress) setPointPress(held);
    }
    static platform::GameObject* CameraObject() { return cameraObject ? cameraObject() : nullptr; }
    static MoravelGame::Tools::Shop::IShopItem* TakeOfferedItem() {
        return takeOfferedItem ? takeOfferedItem() : nullptr;
    }
    static bool EatCoin(platform::GameObject* coin) { return eatCoin && eatCoin(coin); }
    static int CoinValue() { return coinValue ? coinValue() : 1; }
    static platform::Transform* PlayerTransform() {
        return playerTransform ? playerTransform() : nullptr;
    }
    static void Reset();
};
