#pragma once
// A character model in the shop. Starts locked; the shop restores its
// ownership from the shop file right after collecting it.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Mathf.h"
#include "shop/IShopItem.h"

namespace MoravelGame::Tools::Shop {

class TridShopItem : public platform::Behaviour<TridShopItem, IShopItem> {
  public:
    ActivatedEvent& ItemActivated() override { return mItemActivated; }

    bool IsActivated() const override { return OnGetIsActivated(); }
    void SetIsActivated(bool value) override { OnSetIsActivated(value); }
    float Width() const override { return m_Width; }
    const std::string& ID() const override { return m_ItemID_Android; }
    const std::string& Name() const override;
    const std::string& DisplayName() const override { return mDisplayName; }
    void SetDisplayName(std::string value) override { mDisplayName = std::move(value); }
    const std::string& Description() const override { return m_Description; }
    void SetDescription(std::string value) override { m_Description = std::move(value); }
    ItemUnlockType UnlockType() const override { return m_UnlockType; }
    void SetUnlockType(ItemUnlockType value) override { m_UnlockType = value; }
    platform::Transform& Trans() override { return transform(); }
    void StartIdleAnimation() override;
    void StopIdleAnimation() override;
    void PlayAudio() override;

    // Set in the scene.
    float m_Width = 20;
    std::string m_Description;
    ItemUnlockType m_UnlockType = ItemUnlockType::Money;
    std::string m_ItemID_Android;
    std::string m_ItemID_IOS;
    platform::AudioClipPtr m_Audio;

  protected:
    virtual bool OnGetIsActivated() const { return mIsActivated; }
    // Raises ItemActivated on a change in either direction, never on a repeat.
    virtual void OnSetIsActivated(bool pIsActivated);

  private:
    bool mIsActivated = false;
    platform::Quat mBaseRotation{0, 0, 0, 0};
    std::string mDisplayName;
    ActivatedEvent mItemActivated;
};

}  // namespace MoravelGame::Tools::Shop
