/*
 * Keeps one table for the whole process from shader name to shared description. Lookup,
 * registration and listing each seed the built-in set before touching the table, so no start-up
 * call is needed. A reset empties the table, and the next of those calls seeds it again.
 */
#include "platform/effects/Shader.h"

#include <unordered_map>

#include "platform/core/Statics.h"

namespace platform {
namespace {

struct Registry {
    std::unordered_map<std::string, ShaderPtr> byName;
    bool seeded = false;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// What every scene may assume exists, as an engine's standard set.
void Seed(Registry& r) {
    if (r.seeded) return;
    r.seeded = true;
    using D = Shader::Desc;
    const std::pair<const char*, D> builtins[] = {
        {"Standard", D{}},
        {"Diffuse", D{}},
        {"Unlit/Color", D{BlendMode::Opaque, false, false, 2000}},
        {"Unlit/Texture", D{BlendMode::Opaque, false, false, 2000}},
        {"Unlit/Transparent", D{BlendMode::AlphaBlend, false, false, 3000}},
        {"Sprites/Default", D{BlendMode::AlphaBlend, false, false, 3000}},
        {"UI/Default", D{BlendMode::AlphaBlend, false, false, 3000}},
        {"Particles/Alpha Blended", D{BlendMode::AlphaBlend, false, false, 3000}},
        {"Particles/Additive", D{BlendMode::Additive, false, false, 3000}},
    };
    for (const auto& [name, desc] : builtins) r.byName[name] = std::make_shared<Shader>(name, desc);
}

}  // namespace

PELLORA_STATIC_RESET({ Shader::ResetRegistry(); });

ShaderPtr Shader::Find(std::string_view name) {
    Registry& r = Reg();
    Seed(r);
    // The map is keyed by std::string, so the view is copied into one for the lookup.
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

ShaderPtr Shader::Register(std::string name, Desc desc) {
    Registry& r = Reg();
    // Seeding has to come first: done later, it would overwrite a caller's own "Standard" with the
    // built-in one.
    Seed(r);
    auto made = std::make_shared<Shader>(name, desc);
    r.byName[std::move(name)] = made;
    return made;
}

std::vector<std::string> Shader::RegisteredNames() {
    Registry& r = Reg();
    Seed(r);
    std::vector<std::string> names;
    // Names come in hash order, which can change as shaders are added.
    for (const auto& [name, s] : r.byName) names.push_back(name);
    return names;
}

void Shader::ResetRegistry() {
    Registry& r = Reg();
    r.byName.clear();
    // Without this the table would stay empty, as Seed returns at once while the flag is set.
    r.seeded = false;
}

}  // namespace platform
