#pragma once
// The catalogue of obstacle patterns (missions 1 to 15), the plain floor runs
// between them and the introductory layout. It sits on the map object beside
// MapGenerator and builds with its blocks. Every stretch gets its own
// container under the map object at (first cell, 0, 0); a mission reports the
// offset of its last cell. Some missions build part of their pattern in
// routines that wait a tenth of a second of game time before each step, so
// their pieces appear a little after the length was reported.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class MapGenerator;

class MapMissions : public platform::Behaviour<MapMissions> {
  public:
    using ParentRef = platform::Ref<platform::Transform>;

    // Wait before each deferred building step, in seconds of game time.
    static constexpr float kStepWait = 0.1f;

    // Mission 5: the opening above the spike row, and the coins within it.
    static constexpr float _5_emptyHeight = 5.0f;
    static constexpr float _5_goldHeight = 1.5f;
    // Mission 6: coins this far above a pit's spikes.
    static constexpr float _6_goldHeight = 2.0f;
    // Mission 7: its reported length, and how near the player comes before the floor drops.
    static constexpr std::int32_t minimumWidth7 = 16;
    static constexpr std::int32_t maximumWidth7 = 16;
    static constexpr std::int32_t startOffset7 = 9;
    // Mission 8: open rows between a tower's roof and the block hanging over it.
    static constexpr float _8_emptyHeight = 2.0f;
    // Mission 9: pit lengths and roof heights (upper ends exclusive), coin row over the pits.
    static constexpr std::int32_t minimumLength9 = 6;
    static constexpr std::int32_t maximumLength9 = 10;
    static constexpr std::int32_t minimumHeight9 = 3;
    static constexpr std::int32_t maximumHeight9 = 6;
    static constexpr float _9_goldHeight = 8.0f;
    // Mission 11: the ground slab under the bridge's start, and the bridge's row.
    static constexpr std::int32_t minimumWidth11_1 = 1;
    static constexpr std::int32_t maximumWidth11_1 = 1;
    static constexpr float minimumHeight11_2 = 5.5f;
    static constexpr float maximumHeight11_2 = 5.5f;

    // The building blocks on the same object, found at creation.
    platform::Ref<MapGenerator> mapGenerator;

    void Awake() override;
    void Remap(const platform::CloneMap& map) override;

    // Builds mission missionIndex from startI on and returns the offset of its
    // last cell; an unknown index builds nothing and returns 0.
    std::int32_t GenerateMission(std::int32_t missionIndex, std::int32_t startI);
    // A plain floor run of tempWidth cells; returns tempWidth.
    std::int32_t MissionGenerateFloor(std::int32_t startI, std::int32_t tempWidth);
    // The introductory layout; returns the absolute x after it (startI + 56).
    std::int32_t MissionGenerateGuideMission(std::int32_t startI);

    std::int32_t MissionGenerateWall1(std::int32_t startI);
    std::int32_t MissionGenerateWall2(std::int32_t startI);
    std::int32_t MissionGenerateWall3(std::int32_t startI);
    std::int32_t MissionGenerateWall4(std::int32_t startI);
    std::int32_t MissionGenerateWall5(std::int32_t startI);
    std::int32_t MissionGenerateWall6(std::int32_t startI);
    std::int32_t MissionGenerateWall7(std::int32_t startI);
    std::int32_t MissionGenerateWall8(std::int32_t startI);
    std::int32_t MissionGenerateWall9(std::int32_t startI);
    std::int32_t MissionGenerateWall10(std::int32_t startI);
    std::int32_t MissionGenerateWall11(std::int32_t startI);
    std::int32_t MissionGenerateWall12(std::int32_t startI);
    std::int32_t MissionGenerateWall13(std::int32_t startI);
    std::int32_t MissionGenerateWall14(std::int32_t startI);
    std::int32_t MissionGenerateWall15(std::int32_t startI);

    // Deferred building steps. tempIndex is an offset from startI; the parent
    // is the mission's container, and a step finding it gone builds nothing more.
    platform::Routine HelperFuncMission1(std::int32_t min, std::int32_t max, float empty,
                                         std::int32_t startI, ParentRef parent);
    platform::Routine HelperFuncMission3_1(std::int32_t startI, std::int32_t tempIndex,
                                           std::int32_t tempLength1, ParentRef tempParent);
    platform::Routine HelperFuncMission3_2(std::int32_t startI, std::int32_t tempIndex,
                                           float fixedheight, std::int32_t fixedFloatWidth,
                                           ParentRef tempParent);
    platform::Routine HelperFuncMission3_3(std::int32_t startI, std::int32_t tempIndex,
                                           std::int32_t tempLength2, ParentRef tempParent);
    platform::Routine HelperFuncMission5(std::int32_t startI, std::int32_t tempIndex,
                                         std::int32_t tempHeight, std::int32_t tempWidth,
                                         ParentRef tempParent);
    platform::Routine HelperFuncMission6(std::int32_t startI, std::int32_t tempIndex,
                                         ParentRef tempParent);
    platform::Routine HelperFuncMission7(std::int32_t startI, ParentRef tempParent);
    platform::Routine HelperFuncMission8(std::int32_t startI, std::int32_t tempNum,
                                         ParentRef tempParent);
    platform::Routine HelperFuncMission9(std::int32_t startI, std::int32_t i, std::int32_t tempNum,
                                         std::int32_t tempIndex, std::int32_t tempLength,
                                         std::int32_t tempWidth, ParentRef tempParent);
    platform::Routine HelperFuncMission14_1(std::int32_t startI, std::int32_t tempIndex,
                                            std::int32_t floorLength, std::int32_t j,
                                            ParentRef tempParent);
    platform::Routine HelperFuncMission14_2(std::int32_t startI, std::int32_t tempIndex,
                                            ParentRef tempParent);

  private:
    MapGenerator& Gen() const;
    // A new empty container at (startI, 0, 0) under the map object. Names are
    // kept short, so making one does not allocate a name.
    platform::Transform* NewContainer(const char* name, std::int32_t startI);
    // The container while it still takes pieces: a cleared course is gone, or
    // on its way out at the end of this frame.
    static platform::Transform* Live(const ParentRef& parent);
    // A coin at world (x, y), owned by the coin generator.
    static void Coin(float x, float y);
    // A windowed wall of h - 1 rows from the ground with a w-cell roof on row h - 1.
    void Building(std::int32_t x, std::int32_t w, std::int32_t h, platform::Transform* parent);
    // A column of cubes with a row of spikes on top.
    void SpikedBlock(std::int32_t x, std::int32_t w, std::int32_t h, platform::Transform* parent);
    // A wall cube that waits at (x, y) and glides to target once the player
    // is within startOffset (the bridge of mission 11, the tops of mission 13).
    void MovingWall(float x, float y, platform::Vec3 target, float startOffset, float duration,
                    platform::Transform* parent);
};
