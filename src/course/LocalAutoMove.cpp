#include "course/LocalAutoMove.h"

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

bool LocalAutoMove::IsOutScreen() const {
    const platform::Camera* cam = platform::Camera::main();
    if (!cam) return false;  // nothing sees it, so it is nowhere off screen
    return cam->WorldToViewportPoint(transform().position()).x < kOutScreenViewportX;
}

void LocalAutoMove::LateUpdate() {
    oldPosition = transform().position();
    oldPosition.x += speed * platform::Time::deltaTime();
    // Tested on where the piece stood before this frame's step.
    if (IsOutScreen()) oldPosition.x += initOffset;
    transform().setPosition(oldPosition);
}
