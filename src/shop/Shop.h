#pragma once
// The character shop's controller: registers the items, restores ownership
// and the chosen character from the shop file, answers item queries, draws
// the lottery, completes social unlocks, localises the item texts, keeps the
// item models' first shaders, switches the shop camera, plays the shop sounds
// and reports through four events. One instance, reached through Inst().
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/effects/Shader.h"
#include "shop/IShopItem.h"
#include "shop/ItemUnlockType.h"
#include "shop/ShopButtonType.h"
#include "shop/ShopEvent.h"

namespace platform {
class AudioSource;
class Camera;
class Material;
}  // namespace platform

namespace MoravelGame::Tools::Shop {

class ShopItems;
namespace View {
class ShopPanel;
class PurchasePanelBase;
}  // namespace View

// The buttonClicked parameters: "ButtonType" → ShopButtonType, "Item" → the item (maybe none).
using ShopParamValue = std::variant<ShopButtonType, platform::Ref<IShopItem>>;
using ShopParams = std::map<std::string, ShopParamValue, std::less<>>;

class Shop : public platform::Behaviour<Shop> {
  public:
    static constexpr std::string_view SHADER_UNACTIVATED = "Custom/Grey";
    static constexpr std::string_view ITEM_KEY_NAME = "_Name";
    static constexpr std::string_view ITEM_KEY_DESC = "_Desc";
    static constexpr std::string_view KEY_PARAMS_BUTTON_CLICKED_BUTTON = "ButtonType";
    static constexpr std::string_view KEY_PARAMS_BUTTON_CLICKED_ITEM = "Item";

    Shop() = default;
    Shop(const Shop& other);
    ~Shop() override;

    // Empty until the component is created.
    static Shop* Inst() { return mInstance; }

    void Awake() override;
    // Once, by the screen switcher, before the first frame: items, shop file,
    // the panels' events, the language.
    void Init();
    void LoadItemStatus();

    // Registry.
    void AddItem(IShopItem* pItem);
    void AddItems(const std::vector<IShopItem*>& pItems);
    void RemoveItem(IShopItem* pItem);
    void RemoveItems(const std::vector<IShopItem*>& pItems);
    void ClearItems();
    // The registered items, in registration order.
    std::vector<IShopItem*> Items() const;

    // Queries, in registration order. The lists are empty when nothing matches.
    IShopItem* GetItem(std::string_view pItemName) const;
    IShopItem* GetItemByID(std::string_view pItemID) const;
    // Items whose unlock type has no bit outside pType.
    std::vector<IShopItem*> GetItem(ItemUnlockType pType) const;
    std::vector<IShopItem*> GetItem(ItemUnlockType pType, bool pIsActivated) const;
    // A uniformly drawn owned character other than the random item. Throws
    // std::runtime_error "No item is activated!" when there is none.
    IShopItem* GetRandomItem() const;
    // A uniformly drawn locked character of exactly that type, or none.
    IShopItem* GetRandomInactivatedItem(ItemUnlockType pUnlockType) const;
    std::vector<IShopItem*> LotteryItems() const;
    int ActivedItemCount() const;
    int ItemCount() const;
    int ItemCountWithoutRandom() const;

    // Selection.
    IShopItem* SelectedItem() const { return mSelectedItem.get(); }
    void SetSelectedItem(IShopItem* item) { mSelectedItem = item; }
    IShopItem* DefaultItem() const;
    // The selection, or a fresh random owned character on every read when the
    // random item is selected; none when nothing is selected.
    IShopItem* GetCurrentItem() const;

    // Actions.
    // Draws one Lottery item, marks it owned and saves; none when there are no
    // lottery items (pIsNewUnlocked false then).
    IShopItem* Lottery(bool& pIsNewUnlocked);
    // The lottery bought with gold, paid and drawn in one durable step: the
    // gold left and the drawn item go into the progress file in one write,
    // then the shop file takes the item, then that record is cleared; Init
    // completes a draw that a stop cut short. The draw waits for the lottery
    // screen (TakePaidDraw). None when there are no lottery items; the gold
    // is stored either way.
    IShopItem* PaidLottery(int pGoldLeft, bool& pIsNewUnlocked);
    // The paid draw for the lottery screen to present, handed over once; none
    // when no paid draw waits.
    IShopItem* TakePaidDraw(bool& pIsNewUnlocked);
    // Only Facebook and Twitter wait for the next regain of focus.
    void UnlockItem(IShopItem* pItem, ItemUnlockType pUnlockType);
    // True once the shop file holds the items' state.
    bool SaveConfig();
    void OnApplicationFocus(bool focused) override;

    // Showing and hiding the shop screens.
    void ShowPurchaseUI(IShopItem* pCurrentItem);
    void ShowPurchaseUI();
    void ShowLotteryUI();
    void Hide();
    void EnableCamera();
    void DisableCamera();
    platform::Camera* GetCamera() const;

    // Language: writing it localises every item's name and description.
    platform::SystemLanguage Language() const { return mLanguage; }
    void SetLanguage(platform::SystemLanguage value);

    // Sound.
    void PlayAudio(const platform::AudioClipPtr& pAudio);
    void PlayButtonSound() { PlayAudio(m_ButtonAudioClip); }
    void StopAudio();

    bool IsNoAds() const { return mIsNoAds; }
    void SetIsNoAds(bool value) { mIsNoAds = value; }

    // Shaders of the item models.
    void StoreOriginalShader(IShopItem* pItem);
    void ReloadShader(IShopItem* pItem);
    void ResetItemShaders();
    void SetItemShaders();

    // Events.
    void RaiseButtonEvent(ShopButtonType pButton, IShopItem* pItem);
    virtual void OnItemSelected(IShopItem* pItem);
    virtual void OnClosed();
    virtual void OnButtonClicked(const ShopParams& pParams);
    virtual void OnItemActivated(IShopItem* pItem);

    ShopEvent<IShopItem*> itemSelected;
    ShopEvent<> closed;
    ShopEvent<const ShopParams&> buttonClicked;
    ShopEvent<IShopItem*> itemActivated;

    // Set in the scene.
    platform::Ref<ShopItems> m_ItemModels;
    platform::Ref<platform::Camera> m_Camera;
    platform::Ref<View::PurchasePanelBase> m_PurchaseUI;
    platform::Ref<View::ShopPanel> m_LotteryUI;
    platform::AudioClipPtr m_ButtonAudioClip;
    bool IsSoundOn = true;

    static void ResetStatics() { mInstance = nullptr; }

  private:
    void Item_ItemActivated(IShopItem* pItem);
    // A paid draw that a stop kept out of the shop file becomes owned now.
    void CompletePendingDraw();
    void UI_Closed() { OnClosed(); }
    void UI_ItemSelected(IShopItem* pItem) { OnItemSelected(pItem); }
    void SubscribePanel(View::ShopPanel* panel);
    void SetItemShader(IShopItem* pItem, const platform::ShaderPtr& pShader);
    // Every material of every renderer of the item's model, its own renderer
    // first, inactive parts included.
    template <class Visit>
    static void ForEachMaterial(IShopItem* pItem, Visit&& visit);

    static inline Shop* mInstance = nullptr;

    std::vector<platform::Ref<IShopItem>> mItems;
    std::map<std::string, platform::ShaderPtr, std::less<>> mOriginalShaders;
    platform::Ref<View::ShopPanel> mCurrentUI;
    bool mIsNoAds = true;
    platform::Ref<IShopItem> mItemToUnlock;
    platform::SystemLanguage mLanguage = platform::SystemLanguage::English;
    platform::Ref<platform::AudioSource> mAudioSource;
    platform::Ref<IShopItem> mSelectedItem;
    platform::Ref<IShopItem> mPaidDraw;
    bool mPaidDrawIsNew = false;

  public:
    static constexpr auto kBindings = platform::BindingTable<Shop>({
        platform::Field<&Shop::m_ItemModels>("m_ItemModels"),
        platform::Field<&Shop::m_Camera>("m_Camera"),
        platform::Field<&Shop::m_PurchaseUI>("m_PurchaseUI"),
        platform::Field<&Shop::m_LotteryUI>("m_LotteryUI"),
        platform::Field<&Shop::mItems>("mItems"),
        platform::Field<&Shop::mCurrentUI>("mCurrentUI"),
        platform::Field<&Shop::mItemToUnlock>("mItemToUnlock"),
        platform::Field<&Shop::mAudioSource>("mAudioSource"),
        platform::Field<&Shop::mSelectedItem>("mSelectedItem"),
        platform::Field<&Shop::mPaidDraw>("mPaidDraw"),
    });
};

}  // namespace MoravelGame::Tools::Shop
