// The shop file reader on arbitrary bytes: whatever the file holds, reading it
// must neither crash nor leak, and ownership comes back only for real items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/RandomTridShopItem.h"
#include "shop/Shop.h"
#include "shop/ShopConfigHelper.h"

using namespace MoravelGame::Tools::Shop;

namespace {

// A shop with a few characters, so the chosen item is looked up too.
Shop* MakeShop() {
    // Kept for the whole run and never torn down: the engine's object registry
    // may already be gone when statics are destroyed at exit.
    static platform::Scene* scene = new platform::Scene;
    (void)scene;
    auto* container = platform::GameObject::Create("ItemModels");
    for (const char* name : {"cube", "snail", "pig2", "dice"}) {
        auto* model = platform::GameObject::Create(name);
        model->transform().SetParent(&container->transform());
        if (std::string_view(name) == "cube")
            model->AddComponent<DefaultTridShopItem>();
        else if (std::string_view(name) == "dice")
            model->AddComponent<RandomTridShopItem>();
        else
            model->AddComponent<TridShopItem>();
    }
    Shop* shop = platform::GameObject::Create("Shop")->AddComponent<Shop>();
    for (platform::Transform* child : container->transform().children())
        shop->AddItem(child->gameObject().GetComponent<IShopItem>());
    return shop;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shop* shop = [] {
        platform::Debug::SetEcho(false);
        return MakeShop();
    }();
    shop->SetSelectedItem(nullptr);
    ShopConfigHelper::Flags flags;
    ShopConfigHelper::ReadConfig(std::string_view(reinterpret_cast<const char*>(data), size),
                                 flags);
    IShopItem* selected = shop->SelectedItem();
    if (selected && !shop->GetItem(selected->Name())) __builtin_trap();
    return 0;
}
