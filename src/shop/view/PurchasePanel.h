#pragma once
// The character shop proper: every character on the carousel, all of them
// spinning, the centred one's name (and its description while it is locked),
// the owned / total count, and one button that chooses an owned character or
// unlocks a Money one through a rewarded video.
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "shop/IShopItem.h"
#include "shop/ShopPanel.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace MoravelGame::Tools::Shop::View {

class ListControl;

class PurchasePanel : public platform::Behaviour<PurchasePanel, PurchasePanelBase> {
  public:
    // Degrees per second about the vertical axis.
    static constexpr float SPEED_ROTATION = 30;
    // Ad type of the rewarded video that unlocks a character.
    static constexpr std::string_view AD_TYPE = "addcoin";

    // Set in the scene.
    platform::Ref<ListControl> m_ItemContainer;
    platform::Ref<platform::Text> m_TitileUI;
    platform::Ref<platform::Text> m_DescriptionUI;
    platform::Ref<platform::Text> m_ItemCountUI;
    platform::Ref<platform::Text> m_ConfirmBtnText;
    platform::Ref<platform::Button> m_BackBtn;
    platform::Ref<platform::Button> m_ConfirmBtn;

    void SetCurrentItem(IShopItem* pItem) override { mCurrentItem = pItem; }

    // Camera and screen on, carousel filled and centred, shaders set.
    void OnShow() override;
    void OnClosed() override;
    void OnCancled() override;
    void ReloadItems() override;

    void InitUI();
    void SetItemText();
    void SetItemCountText();
    void SetConfirmBtn();
    void ClearUI();

    void CancelBtn_Clicked();
    void ConfirmBtn_Clicked();

    // Every character this screen shows, taken once from the shop's container.
    const std::vector<platform::Ref<IShopItem>>& ShownItems() const { return mItems; }

    void Awake() override;
    void Update() override;

  private:
    void CollectItems();
    void ClearBtnCallbacks();
    void SetBtnCallbacks();
    void SetItemContainer();
    void Container_CurrentItemChanged(IShopItem* pItem);

    std::vector<platform::Ref<IShopItem>> mItems;
    std::vector<platform::Ref<platform::Transform>> mItemTrans;
    platform::Ref<IShopItem> mCurrentItem;
    bool mItemsCollected = false;

  public:
    static constexpr auto kBindings = platform::BindingTable<PurchasePanel>({
        platform::Field<&PurchasePanel::m_ItemContainer>("m_ItemContainer"),
        platform::Field<&PurchasePanel::m_TitileUI>("m_TitileUI"),
        platform::Field<&PurchasePanel::m_DescriptionUI>("m_DescriptionUI"),
        platform::Field<&PurchasePanel::m_ItemCountUI>("m_ItemCountUI"),
        platform::Field<&PurchasePanel::m_ConfirmBtnText>("m_ConfirmBtnText"),
        platform::Field<&PurchasePanel::m_BackBtn>("m_BackBtn"),
        platform::Field<&PurchasePanel::m_ConfirmBtn>("m_ConfirmBtn"),
        platform::Field<&PurchasePanel::mItems>("mItems"),
        platform::Field<&PurchasePanel::mItemTrans>("mItemTrans"),
        platform::Field<&PurchasePanel::mCurrentItem>("mCurrentItem"),
    });
};

}  // namespace MoravelGame::Tools::Shop::View
