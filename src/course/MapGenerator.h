#pragma once
// Builds the geometry of the course on the map object. This layer fills
// rectangles of the course grid with pooled pieces: each piece is put at its
// cell's world position (x, y, 0) and then attached under the given container,
// in the order of placement. Nothing checks whether a cell is already taken.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class ObjectLoader;

class MapGenerator : public platform::Behaviour<MapGenerator> {
  public:
    // The water floor slab is this many cells wide, whatever is asked for.
    static constexpr std::int32_t kWaterFloorWidth = 4;
    // A single column this tall or more ends in a top piece standing for its upper four cells.
    static constexpr std::int32_t kTopMinHeight = 5;
    static constexpr std::int32_t kTopCells = 4;

    // The player's transform, set in the scene; moving blocks watch it.
    platform::Ref<platform::Transform> playerTransform;
    // Scratch position of the piece being placed; z stays 0.
    platform::Vec3 tempUseVector{0};
    // Mission 13: the two heights its cubes jump to, and the distance they start at.
    float fixedHeight13_1 = 3.0f;
    float fixedHeight13_2 = 5.8f;
    std::int32_t startOffset13 = 15;

    void Remap(const platform::CloneMap& map) override { map.Remap(playerTransform); }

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

    // Puts piece at (x, y, 0) and attaches it under parent, keeping that position.
    void PlacePiece(platform::GameObject* piece, float x, float y, platform::Transform* parent);

    // The scene's pool; a missing one is an error that ends the caller.
    static ObjectLoader& Loader();
};
