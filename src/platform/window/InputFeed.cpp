/*
 * Default pause and focus handling: straight to the scene, unless a feed overrides it.
 */
#include "platform/window/InputFeed.h"

#include "platform/core/Scene.h"

namespace platform {

void InputFeed::ApplicationPause(Scene& scene, bool paused) {
    scene.SendApplicationPause(paused);
}

void InputFeed::ApplicationFocus(Scene& scene, bool focused) {
    scene.SendApplicationFocus(focused);
}

}  // namespace platform
