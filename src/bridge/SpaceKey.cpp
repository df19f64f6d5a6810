/*
 * Reads the Space key through the platform's input layer.
 */
#include "bridge/SpaceKey.h"

#include "platform/input/Input.h"

namespace bridge_input {

bool SpaceKeyDown() {
    return platform::Input::GetKeyDown(platform::KeyCode::Space);
}

}  // namespace bridge_input
