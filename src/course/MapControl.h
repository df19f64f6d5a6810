#pragma once
// Keeps the course ahead of the running player and clears it behind. The
// course is a strict alternation of plain floor runs and missions, each in its
// own container under the map object, oldest first. Every fifth frame of a run
// the oldest stretch gives back the pieces the player has left far behind, and
// one stretch is added while the built course reaches less than 25 units ahead.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Transform;
}

class MapGenerator;

class MapControl : public platform::Behaviour<MapControl> {
  public:
    // The course grows while its frontier is less than this ahead of the player.
    static constexpr float kAheadDistance = 25.0f;
    // Pieces further than this behind the player go back to the pool.
    static constexpr float kBehindDistance = 35.0f;
    // Pieces of the oldest stretch looked at per clean-up.
    static constexpr int kCleanUpSlots = 5;

    // Missions while the score is at most 10 (2, 9 and 10 twice as likely), and afterwards.
    std::array<std::int32_t, 13> simpleMissions{1, 2, 2, 4, 10, 6, 7, 9, 9, 10, 11, 13, 14};
    std::array<std::int32_t, 13> allMissions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    static constexpr std::int32_t kSimpleScoreLimit = 10;

    // The mission built last; kept across runs so a new run does not open with it.
    std::int32_t oldRandomValue = 0;
    // The player's transform, set in the scene.
    platform::Ref<platform::Transform> playerTransfrom;
    // When not -1, every mission is this one (developer settings).
    static inline std::int32_t fixedMission = -1;
    // x of the first cell not built yet.
    std::int32_t saveIndex = 0;
    // Length of the next floor run.
    std::int32_t randomFloor = 0;
    bool nextIsFloor = true;
    // On the same object, found at creation.
    platform::Ref<MapGenerator> mapGenerator;

    ~MapControl() override;

    static MapControl* getInstance() { return mInstance; }
    static void ResetInstance() { mInstance = nullptr; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A new run: the course cleared and rebuilt from the first floor run.
    void initMap();
    // Adds whole stretches until at least addLength cells were added.
    void addMap(std::int32_t addLength);
    std::int32_t generateFloor();
    // Picks and builds the next mission; returns the offset of its last cell.
    std::int32_t generateMission();
    void AutoCreateMap();
    void AutoDestoryMap();
    // Gives every piece of the course back and removes the containers.
    void ClearExistObjects();

  private:
    MapGenerator& Generator();
    platform::Transform& Player() const;

    static inline MapControl* mInstance = nullptr;
    std::vector<platform::Transform*> mScratch;  // reused snapshot of a container's pieces

  public:
    static constexpr auto kBindings = platform::BindingTable<MapControl>({
        platform::Field<&MapControl::playerTransfrom>("playerTransfrom"),
        platform::Field<&MapControl::mapGenerator>("mapGenerator"),
    });
};
