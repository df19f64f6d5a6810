#pragma once
// Where a portrait design screen sits inside a window of any shape: as large
// as fits, centred, the rest black bars.
#include "platform/camera/Rect.h"

namespace platform {

// In drawable pixels from the bottom left. A degenerate window gives a 1 × 1 area.
RectInt Letterbox(int windowWidth, int windowHeight, int designWidth, int designHeight);

}  // namespace platform
