// pellora_icon: draws the app icon from a character's voxel model.
//   pellora_icon MODEL.txt OUT_DIR 48 128 256 512   writes OUT_DIR/pellora-<size>.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/camera/PngCodec.h"
#include "platform/files/Files.h"
#include "scene/VoxelModel.h"
#include "tools/icon/VoxelIcon.h"

// Returns 2 for a bad command line, 1 when reading, parsing or writing fails, and 0 once every
// size is written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: pellora_icon MODEL.txt OUT_DIR SIZE...\n");
        return 2;
    }
    const auto text = platform::Files::ReadAllText(argv[1]);
    if (!text) {
        std::fprintf(stderr, "pellora_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto model = VoxelModel::Parse(*text, argv[1]);
    // A model that parses but has no voxels is refused too, because DrawVoxelIcon would have no
    // bounds to scale from.
    if (!model || model->VoxelCount() == 0) {
        std::fprintf(stderr, "pellora_icon: %s is not a voxel model\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, which this range turns away as well. Sizes are
        // checked one by one, so icons before a bad one are already written.
        if (size < 16 || size > 4096) {
            std::fprintf(stderr, "pellora_icon: bad size %s\n", argv[i]);
            return 2;
        }
        // Each size is drawn anew from the model, not scaled from a larger picture.
        const auto rgba = DrawVoxelIcon(*model, size);
        const auto png = platform::PngCodec::Encode(rgba.data(), size, size, 4);
        const std::string out =
            platform::Files::Combine(argv[2], "pellora-" + std::to_string(size) + ".png");
        if (png.empty() || !platform::Files::WriteAllBytes(out, png)) {
            std::fprintf(stderr, "pellora_icon: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("%s\n", out.c_str());
    }
    return 0;
}
