#pragma once
// Builds the geometry of the course on the map object. The lowest layer, the
// building blocks, fills rectangles of the course grid with pooled pieces:
// each piece is put at its cell's world position (x, y, 0) and then attached
// under the given container, in the order of placement. Nothing checks
// whether a cell is already taken.
//
// On top of them sit the catalogue of obstacle patterns (missions 1 to 15),
// the plain floor runs between them and the introductory layout. Every
// stretch gets its own container under the map object at (first cell, 0, 0);
// a mission reports the offset of its last cell. Some missions build part of
// their pattern in routines on this object that wait a tenth of a second of
// game time before each step, so their pieces appear a little after the
// length was reported.
//
// While the driver grows the course in a run, the pieces a frame takes are put
// in place over the next frames, a few a frame, in the order they were taken
// (spreadPlacement): the pool hands each out at once (its random look, its
// collider's wait) and keeps it aside under its node until then. Every piece
// stands in its place before its collider turns solid, and before anything
// that reads the course's pieces, as the course is ~25 units ahead of the
// player when it grows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class ObjectLoader;

class MapGenerator : public platform::Behaviour<MapGenerator> {
  public:
    using ParentRef = platform::Ref<platform::Transform>;

    // The water floor slab is this many cells wide, whatever is asked for.
    static constexpr std::int32_t kWaterFloorWidth = 4;
    // A single column this tall or more ends in a top piece standing for its upper four cells.
    static constexpr std::int32_t kTopMinHeight = 5;
    static constexpr std::int32_t kTopCells = 4;

    // Child-list room of a stretch's container: more than any mission takes.
    static constexpr size_t kContainerRoom = 256;
    // Containers' storage made when the generator wakes: more than a course
    // holds at once (about eight stretches, and those on their way out).
    static constexpr size_t kContainerStock = 24;

    void Awake() override;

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

    // The player's transform, set in the scene; moving blocks watch it.
    platform::Ref<platform::Transform> playerTransform;
    // Scratch position of the piece being placed; z stays 0.
    platform::Vec3 tempUseVector{0};
    // Mission 13: the two heights its cubes jump to, and the distance they start at.
    float fixedHeight13_1 = 3.0f;
    float fixedHeight13_2 = 5.8f;
    std::int32_t startOffset13 = 15;

    void GenerateFloor(std::int32_t startI, float startJ, std::int32_t width,
                       platform::Transform* parent);
    void GenerateWall(std::int32_t startI, float startJ, std::int32_t width, std::int32_t height,
                      platform::Transform* parent);
    void GenerateWallWithTop(std::int32_t startI, float startJ, std::int32_t width,
                             std::int32_t height, platform::Transform* parent);
    void GenerateSpike(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                       platform::Transform* parent);
    void GenerateWallWithWindow(std::int32_t startI, float startJ, std::int32_t width,
                                std::int32_t height, platform::Transform* parent);
    void GenerateWaterFloor(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                            platform::Transform* parent);
    void GenerateWallWithSpike(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                               std::int32_t height, platform::Transform* parent);
    void GenerateWallWithFloor(std::int32_t startI, std::int32_t startJ, std::int32_t width,
                               std::int32_t height, platform::Transform* parent);

    // Puts piece at (x, y, 0) and attaches it under parent, keeping that position:
    // at once, or, with spreadPlacement, queued behind the pieces taken before it.
    void PlacePiece(platform::GameObject* piece, float x, float y, platform::Transform* parent);
    // Always at once, in its place among its parent's children as if every
    // queued piece stood already: for a piece that is read or moved right
    // after (the moving blocks).
    void PlacePieceNow(platform::GameObject* piece, float x, float y, platform::Transform* parent);

    // Set by the driver while it grows the course in a run; cleared for a new run.
    bool spreadPlacement = false;
    // Queued pieces placed per frame by the driver; the rest wait for the next.
    static constexpr int kPlacementsPerFrame = 24;
    // Places up to count queued pieces, oldest first (all of them when count < 0).
    void PlaceQueued(int count);
    // Places the queued pieces up to and with this one, when it is queued.
    void PlaceQueuedThrough(const platform::GameObject* piece);
    size_t queuedPieces() const { return queue_.size() - queueHead_; }

    // The scene's pool; a missing one is an error that ends the caller.
    static ObjectLoader& Loader();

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
    struct Queued {
        platform::Ref<platform::GameObject> piece;
        const platform::GameObject* raw;
        float x, y;
        ParentRef parent;
        const platform::Transform* rawParent;
        // Its place among the parent's children, had it been placed at once.
        int index;
    };
    // Queued pieces per parent; only parents with some.
    struct Waiting {
        const platform::Transform* parent;
        int count;
    };
    std::vector<Waiting> waiting_;
    int& WaitingFor(const platform::Transform* parent);
    // Pieces taken and not yet placed, from queueHead_ on; the storage keeps
    // its size between builds.
    std::vector<Queued> queue_;
    size_t queueHead_ = 0;

    // A new empty container at (startI, 0, 0) under the map object. Names are
    // kept short, so making one does not allocate a name.
    platform::Transform* NewContainer(const char* name, std::int32_t startI);
    // The container while it still takes pieces: a cleared course is gone, or
    // on its way out at the end of this frame.
    static platform::Transform* Live(const ParentRef& parent);
    // A coin at world (x, y), owned by the coin generator.
    static void Coin(float x, float y);
    // A wall cube that waits at (x, y) and glides to target once the player
    // is within startOffset (the bridge of mission 11, the tops of mission 13).
    void MovingWall(float x, float y, platform::Vec3 target, float startOffset, float duration,
                    platform::Transform* parent);

  public:
    static constexpr auto kBindings = platform::BindingTable<MapGenerator>({
        platform::Field<&MapGenerator::playerTransform>("playerTransform"),
    });
};
