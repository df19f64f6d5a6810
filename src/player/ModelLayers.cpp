/*
 * Sets the layer on the given transform's object and, by recursion, on all its descendants.
 */
#include "player/ModelLayers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ModelLayers::ChangeLayers(platform::Transform& tran, int setLayer) {
    tran.gameObject().setLayer(setLayer);
    for (platform::Transform* child : tran.children()) ChangeLayers(*child, setLayer);
}
