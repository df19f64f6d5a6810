#pragma once
// The pseudo-character "random": choosing it makes every run use a random
// owned character. Always owned, always of type RandomItem.
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Mathf.h"
#include "shop/IShopItem.h"

namespace MoravelGame::Tools::Shop {

class RandomTridShopItem : public platform::Behaviour<RandomTridShopItem, IShopItem> {
  public:
    static constexpr std::string_view NAME = "Random";
    static constexpr std::string_view DESCRIPTION = "Random Item";
    static constexpr std::string_view ITEM_ID = "RandomItemID";

    ActivatedEvent& ItemActivated() override { return mItemActivated; }

    bool IsActivated() const override { return true; }
    void SetIsActivated(bool) override {}
    float Width() const override { return 0; }
    const std::string& ID() const override;
    const std::string& Name() const override { return m_ItemName; }
    const std::string& DisplayName() const override { return mDisplayName; }
    void SetDisplayName(std::string value) override { mDisplayName = std::move(value); }
    const std::string& Description() const override { return m_ItemDescription; }
    void SetDescription(std::string value) override { m_ItemDescription = std::move(value); }
    ItemUnlockType UnlockType() const override { return ItemUnlockType::RandomItem; }
    void SetUnlockType(ItemUnlockType) override {}
    platform::Transform& Trans() override { return transform(); }
    void StartIdleAnimation() override;
    void StopIdleAnimation() override;
    void PlayAudio() override;

    // Turns the model about the vertical axis by m_RotateSpeed × the last frame's time.
    void RotateSelf();

    // Set in the scene.
    std::string m_ItemName{NAME};
    std::string m_ItemDescription{DESCRIPTION};
    float m_RotateSpeed = 20;  // degrees per second
    platform::AudioClipPtr m_Audio;

  private:
    platform::Quat mBaseRotation{0, 0, 0, 0};
    std::string mDisplayName;
    // Never raised: the flag cannot change.
    ActivatedEvent mItemActivated;
};

}  // namespace MoravelGame::Tools::Shop
