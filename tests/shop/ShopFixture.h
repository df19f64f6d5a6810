/*
 * Builds the scene that the shop tests run in. MakeShop calls MakeItems, which creates one object
 * for each roster entry under a container and records it in byName, then hands the container to a
 * controller and starts it unless told to wait. Tests reach items through Item, the controller
 * through shop and the saved files through the path and text helpers. Item needs a MakeItems call
 * first, and Owned needs MakeShop.
 */
#pragma once
// A small shop scene: a container of character models and the controller on
// its own object, with an audio source and no screens or camera.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/RandomTridShopItem.h"
#include "shop/Shop.h"
#include "shop/ShopConfigHelper.h"
#include "shop/ShopItems.h"
#include "support/SceneFixture.h"

namespace shop_testing {

using namespace MoravelGame::Tools::Shop;

// The roster most tests use: one of every kind that behaves differently.
struct ModelEntry {
    // The object's name and the key in byName. For the random item this differs from Name():
    // "dice" here, "Random" there.
    const char* name;
    // Used for Plain and Default entries; MakeItems sets neither type nor id on a Random one.
    ItemUnlockType type;
    enum Kind { Plain, Default, Random } kind = Plain;
    const char* id = "";
};

inline const std::vector<ModelEntry>& Roster() {
    static const std::vector<ModelEntry> roster = {
        {"cube", ItemUnlockType::Money, ModelEntry::Default, "id.cube"},
        {"snail", ItemUnlockType::Money, ModelEntry::Plain, "id.snail"},
        {"pig2", ItemUnlockType::Lottery, ModelEntry::Plain, "id.pig2"},
        {"chick", ItemUnlockType::Lottery, ModelEntry::Plain, "id.chick"},
        {"frog", ItemUnlockType::VirtualMoney, ModelEntry::Plain, "id.frog"},
        {"owl", ItemUnlockType::Facebook, ModelEntry::Plain, "id.owl"},
        {"bird", ItemUnlockType::Twitter, ModelEntry::Plain, "id.bird"},
        {"rock", ItemUnlockType::Other, ModelEntry::Plain, "id.rock"},
        {"dice", ItemUnlockType::RandomItem, ModelEntry::Random, ""},
    };
    return roster;
}

class ShopSceneTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        audio = &platform::Audio::UseNullBackend();
    }

    // The models under one container, in roster order.
    ShopItems* MakeItems(const std::vector<ModelEntry>& entries = Roster()) {
        container = platform::GameObject::Create("ItemModels");
        for (const ModelEntry& s : entries) {
            platform::GameObject* model = platform::GameObject::Create(s.name);
            model->transform().SetParent(&container->transform());
            IShopItem* item = nullptr;
            if (s.kind == ModelEntry::Random) {
                item = model->AddComponent<RandomTridShopItem>();
            } else {
                TridShopItem* t = s.kind == ModelEntry::Default
                                      ? model->AddComponent<DefaultTridShopItem>()
                                      : model->AddComponent<TridShopItem>();
                t->m_UnlockType = s.type;
                t->m_ItemID_Android = s.id;
                item = t;
            }
            // A repeated name replaces the earlier pointer here, while both objects stay in the
            // container.
            byName[s.name] = item;
        }
        // GetItems keeps the list of its first call, so a model parented after that call is not
        // collected.
        return container->AddComponent<ShopItems>();
    }

    // The controller as the screen switcher starts it.
    Shop* MakeShop(const std::vector<ModelEntry>& entries = Roster(), bool init = true) {
        ShopItems* models = MakeItems(entries);
        platform::GameObject* obj = platform::GameObject::Create("Shop");
        obj->AddComponent<platform::AudioSource>();
        shop = obj->AddComponent<Shop>();
        shop->m_ItemModels = models;
        // Pass init = false to set screens, a camera or renderers first, then call Init in the
        // test.
        if (init) shop->Init();
        return shop;
    }

    // Takes the object's name; at() throws for a name that was not in the roster.
    IShopItem* Item(const std::string& name) { return byName.at(name); }

    static std::string ShopFile() { return ShopConfigHelper::GetConfigFilePath(); }
    static std::string TempFile() { return ShopConfigHelper::GetTempConfigFilePath(); }
    static std::string LastFile() { return ShopConfigHelper::GetLastConfigFilePath(); }
    static std::string Read(const std::string& path) {
        return platform::Files::ReadAllText(path).value_or("<missing>");
    }
    // The assertion needs a void function, and its failure ends this helper only, not the calling
    // test.
    static void Write(const std::string& path, const std::string& text) {
        platform::Files::CreateDirectory(ShopConfigHelper::GetConfigFileDirectory());
        ASSERT_TRUE(platform::Files::WriteAllText(path, text));
    }

    // Names of the items the controller reports owned, in registration order.
    std::vector<std::string> Owned() const {
        std::vector<std::string> out;
        for (IShopItem* item : shop->Items())
            if (item->IsActivated()) out.push_back(item->Name());
        return out;
    }

    platform::NullAudioBackend* audio = nullptr;
    // These point into the scene and own nothing: once their objects are destroyed they must not
    // be used until MakeShop has filled them again.
    platform::GameObject* container = nullptr;
    Shop* shop = nullptr;
    std::map<std::string, IShopItem*> byName;
};

}  // namespace shop_testing
