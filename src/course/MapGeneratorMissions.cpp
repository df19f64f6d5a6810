// The dispatch of missions, the plain floor run, the introductory layout,
// mission 15 and the small shapes the missions share.
#include <stdexcept>
#include <string>

#include "course/AutoMoveControl.h"
#include "course/MapGenerator.h"
#include "course/ObjectLoader.h"
#include "course/PointsGenerator.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using platform::GameObject;
using platform::Transform;
using platform::Vec3;

Transform* MapGenerator::NewContainer(const char* name, std::int32_t startI) {
    // Room for the largest mission's pieces, in the storage of an earlier
    // container where there is one: growing a child list mid-run would allocate.
    GameObject* c = gameObject().scene().CreateParent(name, kContainerRoom);
    c->transform().setPosition(Vec3(float(startI), 0, 0));
    // Attached last among the map's children, which keeps the stretches oldest first; MapControl
    // relies on that when it cleans up child 0.
    c->transform().SetParent(&transform(), true);
    return &c->transform();
}

Transform* MapGenerator::Live(const ParentRef& parent) {
    Transform* t = parent.get();
    // A reference can still yield an object already marked for destruction. A piece attached to it
    // would join a container that MapControl has finished emptying.
    return t && !t->gameObject().isDestroying() ? t : nullptr;
}

// Coins bypass the piece queue and the mission's container, so spreadPlacement does not delay
// them.
void MapGenerator::Coin(float x, float y) {
    PointsGenerator* coins = PointsGenerator::getInstance();
    if (!coins) throw std::runtime_error("[MapGenerator]no PointsGenerator in the scene");
    coins->AddPoint(x, y);
}

void MapGenerator::MovingWall(float x, float y, Vec3 target, float startOffset, float duration,
                              Transform* parent) {
    GameObject* cube = Loader().getRandomWall();
    // The cube must stand at its start before the mover is set up, so it may not wait in the
    // queue.
    PlacePieceNow(cube, x, y, parent);
    // A pooled cube may carry a mover from earlier use. That one is set up anew, as a second would
    // move the same cube too.
    auto* mover = cube->GetComponent<AutoMoveControl>();
    if (!mover) mover = cube->AddComponent<AutoMoveControl>();
    mover->Init(target, playerTransform.get(), startOffset, duration);
}

// The result is an offset, not a length, and MapControl adds 1 to it. Mission 15 built at 40
// returns 9, so the next stretch starts at 50.
std::int32_t MapGenerator::GenerateMission(std::int32_t missionIndex, std::int32_t startI) {
    switch (missionIndex) {
        case 1:
            return MissionGenerateWall1(startI);
        case 2:
            return MissionGenerateWall2(startI);
        case 3:
            return MissionGenerateWall3(startI);
        case 4:
            return MissionGenerateWall4(startI);
        case 5:
            return MissionGenerateWall5(startI);
        case 6:
            MissionGenerateWall6(startI);
            // The reported offset is fixed here and the builder's own result is dropped; the
            // stretch counts as 30 cells.
            return 29;
        case 7:
            MissionGenerateWall7(startI);
            return minimumWidth7;
        case 8:
            return MissionGenerateWall8(startI);
        case 9:
            return MissionGenerateWall9(startI);
        case 10:
            return MissionGenerateWall10(startI);
        case 11:
            return MissionGenerateWall11(startI);
        case 12:
            return MissionGenerateWall12(startI);
        case 13:
            return MissionGenerateWall13(startI);
        case 14:
            return MissionGenerateWall14(startI);
        case 15:
            MissionGenerateWall15(startI);
            return 9;
        // With 0 returned, MapControl still moves on by one cell, which stays empty.
        default:
            NxDebug::LogError("检测到未识别参数:" + std::to_string(missionIndex));
            return 0;
    }
}

// Unlike a mission, this returns a length, which MapControl adds unchanged: 12 cells from 40 lead
// on to 52.
std::int32_t MapGenerator::MissionGenerateFloor(std::int32_t startI, std::int32_t tempWidth) {
    Transform* container = NewContainer("Road", startI);
    GenerateFloor(startI, 0, tempWidth, container);
    return tempWidth;
}

std::int32_t MapGenerator::MissionGenerateGuideMission(std::int32_t startI) {
    Transform* c = NewContainer("Guide", startI);
    // Both ends are included, so floors(0, 19) lays 20 single cells.
    auto floors = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t o = from; o <= to; ++o) GenerateFloor(startI + o, 0, 1, c);
    };
    floors(0, 19);
    GenerateWall(startI + 20, 0, 1, 2, c);
    floors(21, 35);
    // Offsets 36 to 38, 40 and 42 to 45 get no piece: they are the gaps before, between and after
    // the two columns.
    GenerateWall(startI + 39, 0, 1, 3, c);
    GenerateWall(startI + 41, 0, 1, 5, c);
    floors(46, 55);
    // An absolute x, so a caller must not add startI again.
    return startI + 56;
}

// Mission 15: a plain 10-cell floor.
std::int32_t MapGenerator::MissionGenerateWall15(std::int32_t startI) {
    Transform* c = NewContainer("Mission15", startI);
    GenerateFloor(startI, 0, 10, c);
    // Ten cells have offsets 0 to 9, and the last one is reported.
    return 9;
}
