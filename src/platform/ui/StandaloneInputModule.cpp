#include "platform/ui/StandaloneInputModule.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void StandaloneInputModule::Update() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    EventSystem& es = EventSystem::Of(gameObject().scene());
    // Nothing to do on most frames: no press, no release, nothing being dragged.
    if (!down && !up && !es.pressed()) return;
    const Vec3 p = Input::mousePosition();
    es.ProcessPointer(down, up, {p.x, p.y});
}

}  // namespace platform
