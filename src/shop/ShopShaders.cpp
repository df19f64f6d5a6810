// The item models' shaders: the first shader seen under each material name is
// kept, so a model can be put back in its own look after being shown otherwise.
#include "platform/core/GameObject.h"
#include "platform/effects/Material.h"
#include "platform/effects/Renderer.h"
#include "shop/Shop.h"

namespace MoravelGame::Tools::Shop {

template <class Visit>
void Shop::ForEachMaterial(IShopItem* pItem, Visit&& visit) {
    platform::GameObject& model = pItem->Trans().gameObject();
    std::vector<platform::Renderer*> renderers;
    if (auto* own = model.GetComponent<platform::Renderer>()) renderers.push_back(own);
    model.GetComponentsInChildren<platform::Renderer>(renderers, true);
    for (platform::Renderer* renderer : renderers)
        for (const platform::MaterialPtr& material : renderer->materials)
            if (material) visit(*material);
}

void Shop::StoreOriginalShader(IShopItem* pItem) {
    if (!pItem) return;
    ForEachMaterial(pItem,
                    [&](platform::Material& m) { mOriginalShaders.try_emplace(m.name, m.shader); });
}

void Shop::ReloadShader(IShopItem* pItem) {
    if (!pItem) return;
    ForEachMaterial(pItem, [&](platform::Material& m) {
        auto it = mOriginalShaders.find(m.name);
        if (it != mOriginalShaders.end() && it->second) m.shader = it->second;
    });
}

void Shop::ResetItemShaders() {
    for (IShopItem* item : Items()) ReloadShader(item);
}

void Shop::SetItemShaders() {
    const platform::ShaderPtr grey = platform::Shader::Find(SHADER_UNACTIVATED);
    for (IShopItem* item : Items()) SetItemShader(item, grey);
}

// Locked characters keep their own look in the shop: they are not greyed.
void Shop::SetItemShader(IShopItem*, const platform::ShaderPtr&) {}

}  // namespace MoravelGame::Tools::Shop
