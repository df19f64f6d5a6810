/*
 * Runs the purchase screen, where a carousel offers the shop's characters and one confirm button
 * either chooses an owned one or starts a video ad that unlocks it. Opening collects the items
 * once, rewires the buttons and refills the carousel; from then on each change of the centred item
 * refreshes the texts and the button. The carousel's centred item is the shared state: display and
 * button handlers read it afresh instead of keeping a copy. Closing and cancelling both clear the
 * screen before the base class finishes.
 */
#include "shop/view/PurchasePanel.h"

#include <string>

#include "bridge/AdAction.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/Shop.h"
#include "shop/ShopItems.h"
#include "shop/view/ConfirmBtnSprites.h"
#include "shop/view/ListControl.h"

namespace MoravelGame::Tools::Shop::View {

namespace {

// Means "watch a video to unlock"; the phrase itself is the key handed to Localization::GetText.
constexpr std::string_view kWatchVideoText = "观看视频解锁";

// The picture a button shows: its target graphic, else its own image.
platform::Image* PictureOf(platform::Button& button) {
    // The cast gives null both for a missing target graphic and for one that is not an image, so
    // either case falls through to the button's own component.
    if (auto* image = dynamic_cast<platform::Image*>(button.targetGraphic.get())) return image;
    return button.GetComponent<platform::Image>();
}

}  // namespace

void PurchasePanel::Awake() {
    CollectItems();
}

// The shop may come to life after this screen in scene data; then the items
// are taken on the first opening instead.
void PurchasePanel::CollectItems() {
    // The flag is set only once the shop and its models are found, so a failed try in Awake is
    // repeated by InitUI, while a successful one cannot add the items twice.
    if (mItemsCollected) return;
    Shop* shop = Shop::Inst();
    if (!shop || !shop->m_ItemModels) return;
    mItemsCollected = true;
    for (IShopItem* item : shop->m_ItemModels->GetItems()) {
        mItems.emplace_back(item);
        mItemTrans.emplace_back(&item->Trans());
    }
}

void PurchasePanel::Update() {
    // Turning about the world's vertical axis is what adding to the Y Euler
    // angle does; the quaternion form keeps clear of the models' gimbal lock.
    const platform::Quat turn =
        platform::QuatFromEuler({0, SPEED_ROTATION * platform::Time::deltaTime(), 0});
    // The turn stands on the left of the product, so it acts in world axes; on the right it would
    // spin a tilted model about its own leaning axis.
    for (const platform::Ref<platform::Transform>& ref : mItemTrans)
        if (platform::Transform* t = ref.get()) t->setRotation(turn * t->rotation());
}

// Only the seven scene references go through the map; the collected items and their transforms are
// left as they are.
void PurchasePanel::Remap(const platform::CloneMap& map) {
    map.Remap(m_ItemContainer);
    map.Remap(m_TitileUI);
    map.Remap(m_DescriptionUI);
    map.Remap(m_ItemCountUI);
    map.Remap(m_ConfirmBtnText);
    map.Remap(m_BackBtn);
    map.Remap(m_ConfirmBtn);
}

void PurchasePanel::OnShow() {
    ShopPanel::OnShow();
    InitUI();
    if (Shop* shop = Shop::Inst()) shop->SetItemShaders();
}

void PurchasePanel::OnClosed() {
    ClearUI();
    ShopPanel::OnClosed();
}

void PurchasePanel::OnCancled() {
    ClearUI();
    ShopPanel::OnCancled();
}

// Refreshes the texts and the button in place, without refilling the carousel, so the player's
// scroll position is kept.
void PurchasePanel::ReloadItems() {
    SetItemText();
    SetItemCountText();
    SetConfirmBtn();
}

// Collecting comes before SetItemContainer, which fills the row from mItems. Clearing the
// listeners before adding them keeps one press from running a handler twice after the screen is
// reopened.
void PurchasePanel::InitUI() {
    CollectItems();
    SetItemCountText();
    ClearBtnCallbacks();
    SetBtnCallbacks();
    SetItemContainer();
}

void PurchasePanel::SetItemCountText() {
    Shop* shop = Shop::Inst();
    platform::Text* count = m_ItemCountUI.get();
    if (!shop || !count) return;
    // With 3 characters owned out of 12 this reads "3 / 12"; the total leaves out the random
    // entry.
    count->text = std::to_string(shop->ActivedItemCount()) + " / " +
                  std::to_string(shop->ItemCountWithoutRandom());
}

void PurchasePanel::ClearBtnCallbacks() {
    if (platform::Button* back = m_BackBtn.get()) back->onClick.RemoveAllListeners();
    if (platform::Button* confirm = m_ConfirmBtn.get()) confirm->onClick.RemoveAllListeners();
}

void PurchasePanel::SetBtnCallbacks() {
    // Through a reference: a listener outliving this screen then does nothing.
    const platform::Ref<PurchasePanel> self(this);
    if (platform::Button* back = m_BackBtn.get())
        back->onClick.AddListener([self] {
            if (PurchasePanel* p = self.get()) p->CancelBtn_Clicked();
        });
    if (platform::Button* confirm = m_ConfirmBtn.get())
        confirm->onClick.AddListener([self] {
            if (PurchasePanel* p = self.get()) p->ConfirmBtn_Clicked();
        });
}

void PurchasePanel::SetItemContainer() {
    ListControl* list = m_ItemContainer.get();
    if (!list) return;
    list->ClearItems();
    std::vector<IShopItem*> items;
    items.reserve(mItems.size());
    // Items whose reference has gone null are skipped, so the carousel receives only live
    // pointers.
    for (const platform::Ref<IShopItem>& ref : mItems)
        if (IShopItem* item = ref.get()) items.push_back(item);
    list->AddItems(items);
    // Off and on again, so reopening the screen never hears a change twice.
    list->CurrentItemChanged.Unsubscribe(this);
    const platform::Ref<PurchasePanel> self(this);
    list->CurrentItemChanged.Subscribe(
        [self](IShopItem* item) {
            if (PurchasePanel* p = self.get()) p->Container_CurrentItemChanged(item);
        },
        this);
    list->Show();
    // The subscription is already in place, so a change raised by this scroll reaches the texts
    // and the button. With no current item the carousel centres the first one.
    list->ScrollToItem(mCurrentItem.get());
}

void PurchasePanel::Container_CurrentItemChanged(IShopItem* /*pItem*/) {
    // Both read the carousel's centred item, which is what the player sees.
    SetItemText();
    SetConfirmBtn();
}

void PurchasePanel::SetItemText() {
    ListControl* list = m_ItemContainer.get();
    IShopItem* item = list ? list->CurrentItem() : nullptr;
    // On an empty row the old texts stay. For an owned item the description below is emptied,
    // while its name is still shown.
    if (!item) return;
    if (platform::Text* title = m_TitileUI.get()) title->text = item->DisplayName();
    if (platform::Text* desc = m_DescriptionUI.get())
        desc->text = item->IsActivated() ? std::string() : item->Description();
}

void PurchasePanel::SetConfirmBtn() {
    ListControl* list = m_ItemContainer.get();
    IShopItem* item = list ? list->CurrentItem() : nullptr;
    if (!item) return;
    platform::Text* label = m_ConfirmBtnText.get();
    // Cleared for every item first, because only the Money case writes a label; otherwise its text
    // would linger over the next item's picture.
    if (label) label->text.clear();
    using Field = std::string ConfirmBtnSprites::*;
    // Points to the member of ConfirmBtnSprites that names the wanted picture. It is chosen before
    // the button is looked up, and null means the present picture stays.
    Field field = nullptr;
    if (item->IsActivated()) {
        field = &ConfirmBtnSprites::m_EnabledSprite;
    } else {
        switch (item->UnlockType()) {
            case ItemUnlockType::Money:
                field = &ConfirmBtnSprites::m_BuyWithMoneySprite;
                if (label) label->text = Localization::GetText(kWatchVideoText);
                break;
            case ItemUnlockType::VirtualMoney:
                field = &ConfirmBtnSprites::m_BuyWithVirtualMoneySprite;
                break;
            case ItemUnlockType::Lottery:
            case ItemUnlockType::Other:
                field = &ConfirmBtnSprites::m_NotEnabledSprite;
                break;
            case ItemUnlockType::Facebook:
                field = &ConfirmBtnSprites::m_FacebookSprite;
                break;
            case ItemUnlockType::Twitter:
                field = &ConfirmBtnSprites::m_TwitterSprite;
                break;
            default:
                break;  // keeps the picture it has
        }
    }
    platform::Button* button = m_ConfirmBtn.get();
    if (!field || !button) return;
    auto* sprites = button->GetComponent<ConfirmBtnSprites>();
    platform::Image* picture = PictureOf(*button);
    if (sprites && picture) picture->sprite = sprites->*field;
}

void PurchasePanel::ClearUI() {
    if (ListControl* list = m_ItemContainer.get()) list->Hide();
    if (platform::Text* title = m_TitileUI.get()) title->text.clear();
    if (platform::Text* desc = m_DescriptionUI.get()) desc->text.clear();
    if (platform::Text* count = m_ItemCountUI.get()) count->text.clear();
    if (Shop* shop = Shop::Inst()) shop->ResetItemShaders();
}

void PurchasePanel::CancelBtn_Clicked() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用CancelBtn_Clicked");
    // The item is read before OnCancled, because that call hides the carousel and the event has to
    // carry what was centred at the press.
    ListControl* list = m_ItemContainer.get();
    IShopItem* item = list ? list->CurrentItem() : nullptr;
    if (Shop* shop = Shop::Inst()) {
        shop->PlayButtonSound();
        shop->RaiseButtonEvent(ShopButtonType::Purchase_Cancel, item);
    }
    OnCancled();
}

void PurchasePanel::ConfirmBtn_Clicked() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用ConfirmBtn_Clicked");
    ListControl* list = m_ItemContainer.get();
    IShopItem* item = list ? list->CurrentItem() : nullptr;
    if (!item) return;
    if (Shop* shop = Shop::Inst()) {
        shop->PlayButtonSound();
        shop->RaiseButtonEvent(ShopButtonType::Purchase_Confirm, item);
    }
    if (item->IsActivated()) {
        // The centred item is drawn enlarged, by default 1.6 times its own size, so it gets its
        // own scale back before it is handed on as the chosen character.
        list->ResetItemScale(item);
        OnItemSelected(item);
        OnClosed();
        return;
    }
    // Of the items not yet owned, only the Money kind goes on to an ad; for the others the button
    // event raised above is all that a press does here.
    if (item->UnlockType() != ItemUnlockType::Money) return;
    // The reward may come after this screen has closed, or once it is gone:
    // the action holds only the character. No identity, so a later request
    // (another character) replaces this one in the bridge.
    const platform::Ref<IShopItem> target(item);
    AdAction unlock = AdAction::Function([target] {
        if (IShopItem* i = target.get()) i->SetIsActivated(true);
    });
    if (SendMsgAndroidUtil* bridge = SendMsgAndroidUtil::Instance())
        bridge->ClickWatchAdBtn(AD_TYPE, std::move(unlock));
}

}  // namespace MoravelGame::Tools::Shop::View
