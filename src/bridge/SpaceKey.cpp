#include "bridge/SpaceKey.h"

#if __has_include("platform/input/Input.h")
#include "platform/input/Input.h"
#define PELLORA_BRIDGE_HAS_INPUT 1
#endif

namespace bridge_input {

bool SpaceKeyDown() {
#ifdef PELLORA_BRIDGE_HAS_INPUT
    return platform::Input::GetKeyDown(platform::KeyCode::Space);
#else
    return false;
#endif
}

}  // namespace bridge_input
