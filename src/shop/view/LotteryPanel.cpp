#include "shop/view/LotteryPanel.h"

#include <algorithm>
#include <string>

#include "bridge/SendMsgAndroidUtil.h"
#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "shop/Shop.h"
#include "shop/view/ListControl.h"
#include "shop/view/ShopScreenShotUtil.h"

namespace MoravelGame::Tools::Shop::View {

namespace {

void SetActive(platform::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

}  // namespace

void LotteryPanel::OnDisable() {
    ClearUI();
}

bool LotteryPanel::IsSpinning() const {
    return mRotate.handle && gameObject().scene().routines().IsRunning(mRotate.handle);
}

void LotteryPanel::OnShow() {
    ShopPanel::OnShow();
}

void LotteryPanel::OnClosed() {
    ClearUI();
    ShopPanel::OnClosed();
}

void LotteryPanel::OnCancled() {
    ClearUI();
    ShopPanel::OnCancled();
}

void LotteryPanel::BeginLottery() {
    Shop* shop = Shop::Inst();
    if (!shop) {
        platform::Debug::LogError("LotteryPanel: there is no shop to draw from");
        return;
    }
    bool isNew = false;
    // A draw bought with gold was made and saved with the payment; the show
    // only presents it. Without one, the screen draws for itself.
    mNewItem = shop->TakePaidDraw(isNew);
    if (!mNewItem) mNewItem = shop->Lottery(isNew);
    mIsNewUnlocked = isNew;
    if (!mNewItem)
        platform::Debug::LogWarning("LotteryPanel: the shop has no lottery item to draw");
    // One presentation per draw, even when a draw follows another one quickly.
    CancelInvoke<&LotteryPanel::ShowItem>();
    Invoke<&LotteryPanel::ShowItem>(m_AnimationDuration);
    ShowAnimation();
}

void LotteryPanel::ShowAnimation() {}

IShopItem* LotteryPanel::CentredItem() const {
    ListControl* list = m_ItemContainer.get();
    return list ? list->CurrentItem() : nullptr;
}

void LotteryPanel::ShowItem() {
    // A spin from an earlier presentation puts its item back first.
    ResetRotation();
    IShopItem* item = mNewItem.get();
    if (ListControl* list = m_ItemContainer.get()) {
        list->ClearItems();
        if (item) {
            list->AddItem(item);
            list->Init();
            list->Show();
            list->ScrollToItem(item);
        }
    }
    // Shown even without an item: the way back lives in this group.
    if (platform::Transform* group = m_ItemPanel.get()) group->gameObject().SetActive(true);
    SetActive(m_ItemName.get(), true);
    if (item) mRotate.handle = StartCoroutine(RotateItem());
    if (platform::Text* name = m_ItemName.get())
        name->text = item ? item->DisplayName() : std::string();
    SetActive(m_NewItemLabel.get(), item && mIsNewUnlocked);
}

platform::Routine LotteryPanel::RotateItem() {
    if (IShopItem* item = CentredItem()) {
        mAngles = item->Trans().eulerAngles();
        mAnglesTaken = true;
    }
    float speed = MAX_SPEED;
    mSpeed = speed;
    while (true) {
        if (IShopItem* item = CentredItem()) {
            // Adding to the Y Euler angle turns about the world's vertical
            // axis; the quaternion form of that keeps clear of gimbal lock.
            platform::Transform& t = item->Trans();
            t.setRotation(platform::QuatFromEuler({0, speed * platform::Time::deltaTime(), 0}) *
                          t.rotation());
        }
        speed = std::max(speed - ACCLERATION, MIN_SPEED);
        mSpeed = speed;
        co_await platform::WaitForEndOfFrame{};
    }
}

void LotteryPanel::ResetRotation() {
    if (mRotate.handle) {
        StopCoroutine(mRotate.handle);
        mRotate.handle = {};
    }
    if (mAnglesTaken)
        if (IShopItem* item = CentredItem()) item->Trans().setEulerAngles(mAngles);
    mAnglesTaken = false;
    mSpeed = 0;
}

void LotteryPanel::ClearUI() {
    // Closed during the show: nothing may be presented after the screen is gone.
    CancelInvoke<&LotteryPanel::ShowItem>();
    ResetRotation();
    if (ListControl* list = m_ItemContainer.get()) list->ClearItems();
    if (platform::Transform* group = m_ItemPanel.get()) group->gameObject().SetActive(false);
    if (platform::Text* name = m_ItemName.get()) name->text.clear();
    SetActive(m_NewItemLabel.get(), false);
}

void LotteryPanel::ConfirmBtn_OnClick() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用ConfirmBtn_OnClick");
    Shop* shop = Shop::Inst();
    if (shop) {
        shop->RaiseButtonEvent(ShopButtonType::Lottery_Confirm, CentredItem());
        shop->PlayButtonSound();
    }
    // Without a drawn item there is nothing to choose; the old choice stays.
    if (IShopItem* item = mNewItem.get()) OnItemSelected(item);
    OnClosed();
}

void LotteryPanel::CancelBtn_OnClick() {
    SendMsgAndroidUtil::Instance()->NotifyMessage("按键调用CancelBtn_OnClick");
    if (Shop* shop = Shop::Inst()) {
        shop->RaiseButtonEvent(ShopButtonType::Lottery_Cancel, CentredItem());
        shop->PlayButtonSound();
    }
    OnCancled();
}

void LotteryPanel::ShareBtn_OnClick() {
    IShopItem* item = CentredItem();
    if (Shop* shop = Shop::Inst()) {
        shop->RaiseButtonEvent(ShopButtonType::Lottery_Share, item);
        shop->PlayButtonSound();
    }
    const bool written = ShopScreenShotUtil::Shot();
    mShareText = item ? ComposeShareText(*item) : std::string();
    if (written && item) shared.Raise(mShareText, ShopScreenShotUtil::GetPicturePath());
}

std::string LotteryPanel::ComposeShareText(const IShopItem& item) {
    return Localization::GetText(LOCALIZATION_KEY_SHARE) + item.DisplayName() +
           Localization::GetText(LOCALIZATION_KEY_COMMENT);
}

}  // namespace MoravelGame::Tools::Shop::View
