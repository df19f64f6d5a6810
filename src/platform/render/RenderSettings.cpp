/*
 * Puts the shared look of the world back to its starting values, through PELLORA_STATIC_RESET or a
 * direct call.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Statics.h"

namespace platform {

PELLORA_STATIC_RESET({ RenderSettings::Reset(); });

// Repeats the initial values in the header; change both together, or a reset will look different
// from a fresh start.
void RenderSettings::Reset() {
    skyTop = {0.36f, 0.67f, 0.96f, 1};
    skyBottom = {0.86f, 0.94f, 1.0f, 1};
    lightDirection = {0.3f, -0.75f, 0.6f};
    lightColor = {0.65f, 0.63f, 0.6f, 1};
    ambientLight = {0.45f, 0.47f, 0.52f, 1};
    fog = true;
    fogColor = {0.86f, 0.94f, 1.0f, 1};
    fogStartDistance = 25.0f;
    fogEndDistance = 70.0f;
}

}  // namespace platform
