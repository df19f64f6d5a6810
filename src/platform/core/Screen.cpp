/*
 * Stores a requested resolution apart from the current size: width() and height() change only
 * through SetSize or Reset, while fullScreen() follows a request at once.
 */
#include "platform/core/Screen.h"

#include "platform/core/Statics.h"

namespace platform {

PELLORA_STATIC_RESET({ Screen::Reset(); });

void Screen::SetResolution(int width, int height, bool fullScreen) {
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullScreen_ = fullScreen;
}

void Screen::SetSize(int width, int height) {
    if (width > 0) width_ = width;
    if (height > 0) height_ = height;
}

void Screen::Reset() {
    width_ = 1080;
    height_ = 1920;
    fullScreen_ = false;
    requestedWidth_ = requestedHeight_ = 0;
}

}  // namespace platform
