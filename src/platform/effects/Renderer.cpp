/*
 * Reads and replaces the first material, whether or not the list has one.
 */
#include "platform/effects/Renderer.h"

namespace platform {

const MaterialPtr& Renderer::sharedMaterial() const {
    // Returned by reference, so it has to outlive the call.
    static const MaterialPtr none;
    return materials.empty() ? none : materials.front();
}

void Renderer::setMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

}  // namespace platform
