#pragma once
// The lottery's result screen: asks the shop for a draw, lets a short show
// play for a fixed delay, then puts the drawn character on a one-item
// carousel, spins it fast and slows it down, and shows its name and, when the
// player did not own it before, a "new" label. Confirm makes it the chosen
// character, back leaves the choice as it was, share writes a small picture.
// The draw is owned and saved from the moment it is made, whatever follows; a
// draw bought on the new-character offer was made with the payment and is
// only presented here.
#include <string>
#include <string_view>

#include "platform/core/Mathf.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shop/IShopItem.h"
#include "shop/ShopEvent.h"
#include "shop/ShopPanel.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace MoravelGame::Tools::Shop::View {

class ListControl;

class LotteryPanel : public platform::Behaviour<LotteryPanel, ShopPanel> {
  public:
    static constexpr std::string_view LOCALIZATION_KEY_SHARE = "ShopShareContent";
    static constexpr std::string_view LOCALIZATION_KEY_COMMENT = "Comment";
    // The spin, degrees per second; it slows by ACCLERATION every frame.
    static constexpr float MAX_SPEED = 1000;
    static constexpr float MIN_SPEED = 40;
    static constexpr float ACCLERATION = 5;

    LotteryPanel() = default;
    LotteryPanel(const LotteryPanel& other) = default;
    ~LotteryPanel() override = default;

    // Set in the scene.
    platform::Ref<platform::Transform> m_ItemPanel;
    platform::Ref<ListControl> m_ItemContainer;
    platform::Ref<platform::Text> m_ItemName;
    platform::Ref<platform::Text> m_NewItemLabel;
    // Seconds of game time between the draw and the presentation.
    float m_AnimationDuration = 2;

    // After each share: the composed text and the picture's path. Nothing in
    // the game shares yet; a sharing service subscribes here.
    ShopEvent<const std::string&, const std::string&> shared;

    // Camera on, screen shown; a plain lottery screen does not draw by itself.
    void OnShow() override;
    void OnClosed() override;
    void OnCancled() override;

    virtual void BeginLottery();
    virtual void ShowAnimation();
    virtual void ShowItem();
    virtual void ClearUI();

    void ConfirmBtn_OnClick();
    void CancelBtn_OnClick();
    void ShareBtn_OnClick();

    // "ShopShareContent" + the name + "Comment", in the current language.
    static std::string ComposeShareText(const IShopItem& item);
    // The text of the last share; empty before the first one.
    const std::string& ShareText() const { return mShareText; }

    IShopItem* NewItem() const { return mNewItem.get(); }
    bool IsNewUnlocked() const { return mIsNewUnlocked; }
    bool IsSpinning() const;
    float SpinSpeed() const { return mSpeed; }

    // Hidden some other way than by closing: the model still goes back home.
    void OnDisable() override;

  protected:
    void ResetRotation();
    platform::Routine RotateItem();
    IShopItem* CentredItem() const;

  private:
    // A copied screen starts with no spin of its own.
    struct Running {
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
        platform::RoutineHandle handle;
    };

    platform::Ref<IShopItem> mNewItem;
    bool mIsNewUnlocked = false;
    platform::Vec3 mAngles{0};
    // mAngles holds the rotation of the item now spinning.
    bool mAnglesTaken = false;
    float mSpeed = 0;
    Running mRotate;
    std::string mShareText;

  public:
    static constexpr auto kBindings = platform::BindingTable<LotteryPanel>({
        platform::Op<&LotteryPanel::ShowItem>("ShowItem"),
        platform::Op<&LotteryPanel::BeginLottery>("BeginLottery"),
        platform::Op<&LotteryPanel::ConfirmBtn_OnClick>("ConfirmBtn_OnClick"),
        platform::Op<&LotteryPanel::CancelBtn_OnClick>("CancelBtn_OnClick"),
        platform::Op<&LotteryPanel::ShareBtn_OnClick>("ShareBtn_OnClick"),
        platform::Field<&LotteryPanel::m_ItemPanel>("m_ItemPanel"),
        platform::Field<&LotteryPanel::m_ItemContainer>("m_ItemContainer"),
        platform::Field<&LotteryPanel::m_ItemName>("m_ItemName"),
        platform::Field<&LotteryPanel::m_NewItemLabel>("m_NewItemLabel"),
        platform::Field<&LotteryPanel::mNewItem>("mNewItem"),
    });
};

}  // namespace MoravelGame::Tools::Shop::View
