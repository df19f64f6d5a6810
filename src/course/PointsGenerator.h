#pragma once
// The gold coins of the course. Coins are pooled pieces kept as children of
// this object, oldest first, apart from the mission containers. Eaten coins go
// back to the pool after their animation; coins left behind go back a few at a
// time; a new run starts with none.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class PointsGenerator : public platform::Behaviour<PointsGenerator> {
  public:
    // Child-list room for the coins in play (the pool holds fewer).
    static constexpr size_t kCoinRoom = 128;
    // Coins further than this behind the player are cleared.
    static constexpr float kBehindDistance = 10.0f;
    // Seconds of game time between two clean-up checks.
    static constexpr float kCleanUpPeriod = 0.1f;
    // Seconds an eaten coin stays for its animation.
    static constexpr float kEatenReturnDelay = 0.5f;

    // The player's transform, taken from the player before the first frame.
    platform::Ref<platform::Transform> playerTransform;
    platform::Vec3 tempUseVector{0};

    ~PointsGenerator() override;

    static PointsGenerator* getInstance() { return mInstance; }
    static void ResetInstance() { mInstance = nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A coin at world position (_i, _j, 0); coins may sit between cells.
    void AddPoint(float _i, float _j);
    // The player has taken the coin tempObj (its root object).
    void EatPoint(platform::GameObject* tempObj);
    void initAll();
    void clearExistObjects();
    void AutoDestroyPoints();
    platform::Routine InsteadUpdate();

  private:
    static inline PointsGenerator* mInstance = nullptr;
    std::vector<platform::GameObject*> mClearing;  // reused snapshot of the coins

  public:
    static constexpr auto kBindings = platform::BindingTable<PointsGenerator>({
        platform::Field<&PointsGenerator::playerTransform>("playerTransform"),
    });
};
