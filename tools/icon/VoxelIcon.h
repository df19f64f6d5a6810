#pragma once
// The app icon: a character's voxel model seen from above and in front, on a
// rounded square of the game's sky. Drawn by a small software rasteriser of
// its own (flat-shaded faces, depth buffer, 4 × 4 supersampling), so it needs
// no GL context and gives the same pixels on every machine.
#include <cstdint>
#include <vector>

class VoxelModel;

// size × size RGBA pixels, top row first.
std::vector<uint8_t> DrawVoxelIcon(const VoxelModel& model, int size);
