#pragma once
// Shaders by name. The renderer registers what it can draw; game code looks
// shaders up by the names its scene data uses. Materials hold them shared, so a
// shader stays valid for them even after the registry is cleared.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class BlendMode : unsigned char { Opaque, AlphaBlend, Additive };

class Shader {
  public:
    struct Desc {
        BlendMode blend = BlendMode::Opaque;
        bool lit = true;         // takes the scene's light and fog
        bool greyscale = false;  // draws its colour as grey (locked items)
        int renderQueue = 2000;
    };

    Shader(std::string name, Desc desc) : name_(std::move(name)), desc_(desc) {}

    const std::string& name() const { return name_; }
    const Desc& desc() const { return desc_; }

    // Empty (never a crash) when no shader has that name.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Registers, or replaces the description under, a name. Materials that hold
    // the old one keep it.
    static std::shared_ptr<const Shader> Register(std::string name, Desc desc);
    static std::vector<std::string> RegisteredNames();
    // Back to the engine's own shaders only.
    static void ResetRegistry();

  private:
    std::string name_;
    Desc desc_;
};

using ShaderPtr = std::shared_ptr<const Shader>;

}  // namespace platform
