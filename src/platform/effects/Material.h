#pragma once
// How a surface is drawn: a shader, a colour and optionally a texture by name.
// Renderers share materials: changing one changes every renderer that holds it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Mathf.h"
#include "platform/effects/Shader.h"

namespace platform {

class Material {
  public:
    explicit Material(std::string name = "Material", ShaderPtr shader = Shader::Find("Standard"))
        : name(std::move(name)), shader(std::move(shader)) {}

    std::string name;
    ShaderPtr shader;  // may be empty: drawn with the renderer's fallback
    Color color{1, 1, 1, 1};
    std::string mainTexture;  // empty: none
    // Texture coordinates offset and tiling, for scrolling surfaces.
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};

    bool hasTexture() const { return !mainTexture.empty(); }
    // The shader's queue, or the opaque one without a shader.
    int renderQueue() const { return shader ? shader->desc().renderQueue : 2000; }
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, std::string_view shader, Color color = {}) {
    auto m = std::make_shared<Material>(std::move(name), Shader::Find(shader));
    m->color = color;
    return m;
}

}  // namespace platform
