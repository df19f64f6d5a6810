#include "course/MapControl.h"

#include <span>
#include <stdexcept>

#include "capture/NxUtils.h"
#include "core/GameStatus.h"
#include "course/MapGenerator.h"
#include "course/ObjectLoader.h"
#include "persistence/MyConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

using platform::GameObject;
using platform::Transform;

PELLORA_STATIC_RESET({
    MapControl::ResetInstance();
    MapControl::fixedMission = -1;
});

MapControl::~MapControl() {
    if (mInstance == this) mInstance = nullptr;
}

void MapControl::Awake() {
    mInstance = this;
    mapGenerator = GetComponent<MapGenerator>();
}

void MapControl::OnDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

MapGenerator& MapControl::Generator() {
    if (!mapGenerator) mapGenerator = GetComponent<MapGenerator>();
    if (!mapGenerator) throw std::runtime_error("[MapControl]no MapGenerator on the map object");
    return *mapGenerator;
}

Transform& MapControl::Player() const {
    if (Transform* t = playerTransfrom.get()) return *t;
    throw std::runtime_error("[MapControl]playerTransfrom is not set");
}

void MapControl::LateUpdate() {
    // The pieces taken on earlier frames, a few a frame, before any new ones.
    if (MapGenerator* generator = mapGenerator.get(); generator && generator->queuedPieces() > 0)
        generator->PlaceQueued(MapGenerator::kPlacementsPerFrame);
    if (platform::Time::frameCount() % MyConfiguration::SKIP_FRAMES != 0) return;
    AutoDestoryMap();
    AutoCreateMap();
}

void MapControl::AutoCreateMap() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    if (float(saveIndex) - Player().position().x < kAheadDistance) {
        // Built ~25 units ahead of the player: its pieces may take a few frames to stand.
        Generator().spreadPlacement = true;
        addMap(1);
    }
}

void MapControl::addMap(std::int32_t addLength) {
    std::int32_t added = 0;
    while (added < addLength) {
        if (nextIsFloor) {
            const std::int32_t length = generateFloor();
            nextIsFloor = false;
            saveIndex += length;
            added += length;
        } else {
            nextIsFloor = true;
            // A mission covers saveIndex .. saveIndex + r.
            const std::int32_t length = generateMission() + 1;
            saveIndex += length;
            added += length;
            randomFloor = platform::Random::Range(MyConfiguration::MIN_SAFE_LENGTH,
                                                  MyConfiguration::MAX_SAFE_LENGTH);
        }
    }
}

std::int32_t MapControl::generateFloor() {
    Generator().MissionGenerateFloor(saveIndex, randomFloor);
    return randomFloor;
}

std::int32_t MapControl::generateMission() {
    const std::span<const std::int32_t> list = GameStatus::score <= kSimpleScoreLimit
                                                   ? std::span<const std::int32_t>(simpleMissions)
                                                   : std::span<const std::int32_t>(allMissions);
    // Never the same mission twice in a row: a repeat is drawn again.
    std::int32_t drawn = oldRandomValue;
    while (drawn == oldRandomValue) drawn = NxUtils::GetRandom(list);
    oldRandomValue = drawn;
    if (fixedMission != -1) oldRandomValue = fixedMission;
    return Generator().GenerateMission(oldRandomValue, saveIndex);
}

void MapControl::initMap() {
    saveIndex = 0;
    randomFloor = MyConfiguration::FIRST_SAFE_ROAD;
    ClearExistObjects();
    // The player starts on the first floor: it stands at once.
    Generator().spreadPlacement = false;
    nextIsFloor = true;
    addMap(1);
}

void MapControl::AutoDestoryMap() {
    if (GameStatus::currentState != GameState::PLAYING) return;
    Transform& map = transform();
    if (map.childCount() == 0) return;
    Transform* oldest = map.GetChild(0);
    // A stretch whose pieces all wait to be placed is not empty.
    if (oldest->childCount() == 0 && mapGenerator && mapGenerator->queuedPieces() > 0)
        mapGenerator->PlaceQueued(-1);
    if (oldest->childCount() == 0) {
        platform::Destroy(&oldest->gameObject());
        return;
    }
    const float line = Player().position().x - kBehindDistance;
    ObjectLoader* pool = nullptr;
    // Positions are not shifted after a removal: the piece sliding into a
    // freed slot waits for a later call.
    for (int slot = 0; slot < kCleanUpSlots; ++slot) {
        if (slot >= oldest->childCount()) continue;
        Transform* piece = oldest->GetChild(slot);
        if (piece->position().x >= line) continue;
        if (!pool) pool = &MapGenerator::Loader();
        pool->ReturnObj(&piece->gameObject());
    }
}

void MapControl::ClearExistObjects() {
    // Every piece taken stands in its stretch before the stretches go.
    if (MapGenerator* generator = mapGenerator.get()) generator->PlaceQueued(-1);
    Transform& map = transform();
    if (map.childCount() == 0) return;
    ObjectLoader& pool = MapGenerator::Loader();
    for (Transform* container : map.children()) {
        // A snapshot: a piece the pool destroys instead of taking back stays listed.
        mScratch.assign(container->children().begin(), container->children().end());
        for (Transform* piece : mScratch) pool.ReturnObj(&piece->gameObject());
    }
    mScratch.clear();
    for (Transform* container : map.children()) {
        if (container->childCount() > 0)
            platform::Debug::LogError("[代码有毒]父对象不为空被删除，请检查逻辑");
        platform::Destroy(&container->gameObject());
    }
}
