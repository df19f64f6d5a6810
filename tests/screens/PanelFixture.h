#pragma once
// A scene for the menu and result panels: the sound manager on the null
// backend, the desktop Android stand-in (its notices land in the engine log,
// its rewarded videos are always watched), a shop controller for the
// language and the try-out draw, and a panel object whose animator has the
// panel's triggers, so a test sees which one a handler fired.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/TridShopItem.h"
#include "support/SceneFixture.h"

namespace panel_testing {

using MoravelGame::Tools::Shop::ItemUnlockType;
using MoravelGame::Tools::Shop::Shop;
using MoravelGame::Tools::Shop::ShopItems;
using MoravelGame::Tools::Shop::TridShopItem;

inline platform::AudioClipPtr Clip(const std::string& name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(735 * 30, 0.0f), 1, 44100);
}

// One waiting state and the triggers and parameter the panels use.
inline platform::ControllerPtr TriggerOnlyController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddTrigger("Exit");
    c->AddTrigger("Open");
    c->AddInt("EnterState", -1);
    auto wait = std::make_shared<platform::AnimationClip>("wait");
    wait->SetLength(1);
    c->AddState("Wait", wait, true);
    return c;
}

class PanelTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        audio = &platform::Audio::UseNullBackend();
        music = scene->CreateObject("Music")->AddComponent<MusicControl>();
        music->tapButtonClip = Clip("tap");
        music->lotteryClip = Clip("lottery");
        music->getGoldClip = Clip("gold");
        music->newRecordClip = Clip("record");
    }

    // The shop controller with the given characters; the first is owned from the start.
    Shop* MakeShop(const std::vector<std::pair<std::string, ItemUnlockType>>& roster,
                   platform::SystemLanguage language = platform::SystemLanguage::Chinese) {
        platform::GameObject* models = scene->CreateObject("ItemModels");
        for (const auto& [name, type] : roster) {
            platform::GameObject* model = scene->CreateObject(name);
            model->transform().SetParent(&models->transform());
            model->setLayer(11);
            platform::GameObject* part = scene->CreateObject("part");
            part->transform().SetParent(&model->transform());
            part->setLayer(11);
            auto* item = models->transform().childCount() == 1
                             ? model->AddComponent<MoravelGame::Tools::Shop::DefaultTridShopItem>()
                             : model->AddComponent<TridShopItem>();
            item->m_UnlockType = type;
        }
        platform::GameObject* obj = scene->CreateObject("Shop");
        Shop* shop = obj->AddComponent<Shop>();
        shop->m_ItemModels = models->AddComponent<ShopItems>();
        shop->Init();
        shop->SetLanguage(language);
        return shop;
    }

    // A hidden panel object with the test animator, ready for AddComponent.
    platform::GameObject* PanelObject(const char* name) {
        platform::GameObject* o = scene->CreateObject(name);
        o->SetActive(false);
        animator = o->AddComponent<platform::Animator>(TriggerOnlyController());
        return o;
    }

    platform::GameObject* Child(platform::GameObject* parent, const std::string& name) {
        platform::GameObject* o = scene->CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    }

    // The desktop stand-in logs every message it is handed.
    bool Notified(const std::string& text) const { return log->HasInfo("invoke: Msg" + text); }
    int Played(const std::string& clip) const { return audio->PlayCount(clip); }

    platform::NullAudioBackend* audio = nullptr;
    MusicControl* music = nullptr;
    platform::Animator* animator = nullptr;
};

}  // namespace panel_testing
