#pragma once
// Moves a model with all its parts onto one rendering layer.
namespace platform {
class Transform;
}

class ModelLayers {
  public:
    ModelLayers() = delete;
    // tran's object first, then each child in child order, recursively.
    static void ChangeLayers(platform::Transform& tran, int setLayer);
};
