#include "screens/SpinSelf.h"

#include "platform/core/Transform.h"

void SpinSelf::Update() {
    transform().Rotate(degreesPerFrame);
}
