/*
 * Runs the character shop: ownership, selection, lottery draws and the events that report them.
 * Init() fills the registry, restores ownership from the shop file, finishes a paid draw cut
 * short, then connects the panels and sets the language. Queries walk Items(), a fresh list that
 * leaves out destroyed models. When an item reports a changed ownership flag, Item_ItemActivated()
 * updates its shader and the purchase panel before itemActivated is raised. Panel events are
 * passed on as this class's own. Setting a flag does not write the file, so the methods that grant
 * ownership call SaveConfig() themselves.
 */
#include "shop/Shop.h"

#include <stdexcept>

#include "localization/Localization.h"
#include "localization/PlayerLanguage.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"
#include "shop/DefaultTridShopItem.h"
#include "shop/RandomTridShopItem.h"
#include "shop/ShopConfigHelper.h"
#include "shop/ShopItems.h"
#include "shop/ShopPanel.h"

namespace MoravelGame::Tools::Shop {

PELLORA_STATIC_RESET({ Shop::ResetStatics(); });

namespace {

bool IsRandomItem(const IShopItem* item) {
    return dynamic_cast<const RandomTridShopItem*>(item) != nullptr;
}

// No bit of the item's type outside the wanted set.
bool TypeWithin(const IShopItem* item, ItemUnlockType wanted) {
    // With wanted Money|Lottery (2|8 = 10), a Lottery item gives 8 & ~10 = 0 and passes; a
    // Facebook item gives 32 and is refused.
    return (int32_t(item->UnlockType()) & ~int32_t(wanted)) == 0;
}

template <class T>
T* PickOne(const std::vector<T*>& from) {
    // The list must not be empty, which callers check first. The upper bound is exclusive: three
    // entries give indexes 0 to 2.
    return from[size_t(platform::Random::Range(0, int(from.size())))];
}

}  // namespace

// A copy keeps what the scene set, never the original's registry or subscribers.
Shop::Shop(const Shop& other)
    : Behaviour(other),
      m_ItemModels(other.m_ItemModels),
      m_Camera(other.m_Camera),
      m_PurchaseUI(other.m_PurchaseUI),
      m_LotteryUI(other.m_LotteryUI),
      m_ButtonAudioClip(other.m_ButtonAudioClip),
      IsSoundOn(other.IsSoundOn) {}

Shop::~Shop() {
    // Another Shop may have taken over mInstance in its own Awake(); destroying this one must not
    // clear that pointer.
    if (mInstance == this) mInstance = nullptr;
}

void Shop::Awake() {
    mInstance = this;
    IsSoundOn = true;
    mAudioSource = GetComponent<platform::AudioSource>();
}

void Shop::Init() {
    if (ShopItems* models = m_ItemModels.get()) AddItems(models->GetItems());
    // Temporaries that a crash left half-written in a save of the shop files.
    for (const std::string& path :
         {ShopConfigHelper::GetConfigFilePath(), ShopConfigHelper::GetTempConfigFilePath(),
          ShopConfigHelper::GetLastConfigFilePath()})
        platform::Files::RemoveStaleTemporary(path);
    // Needs the items registered above, since it sets flags by walking Items().
    LoadItemStatus();
    // Has to follow the load, which would otherwise reset the drawn item to whatever the shop file
    // says.
    CompletePendingDraw();
    SubscribePanel(m_PurchaseUI.get());
    SubscribePanel(m_LotteryUI.get());
    // The player's choice from the settings; before one, the system's language.
    SetLanguage(PlayerLanguage::Choose(MyConfiguration::GetLanguage(),
                                       platform::Application::systemLanguage()));
}

void Shop::SubscribePanel(View::ShopPanel* panel) {
    if (!panel) return;
    // Cancelling a screen closes the shop just as confirming does.
    panel->closed.Subscribe([this] { UI_Closed(); }, this);
    panel->cancled.Subscribe([this] { UI_Closed(); }, this);
    panel->itemSelected.Subscribe([this](IShopItem* item) { UI_ItemSelected(item); }, this);
}

void Shop::LoadItemStatus() {
    const ShopConfigHelper::Flags flags = ShopConfigHelper::LoadConfig();
    for (IShopItem* item : Items()) {
        auto it = flags.find(item->Name());
        // A name absent from the file counts as locked. The default and random items ignore the
        // write, so they stay owned regardless.
        item->SetIsActivated(it != flags.end() && it->second);
    }
}

void Shop::AddItem(IShopItem* pItem) {
    if (!pItem) return;
    mItems.emplace_back(pItem);
    // The second argument is the key that RemoveItem() later passes to Unsubscribe().
    pItem->ItemActivated().Subscribe([this](IShopItem* item) { Item_ItemActivated(item); }, this);
    StoreOriginalShader(pItem);
}

void Shop::AddItems(const std::vector<IShopItem*>& pItems) {
    for (IShopItem* item : pItems) AddItem(item);
}

void Shop::RemoveItem(IShopItem* pItem) {
    if (!pItem) return;
    for (auto it = mItems.begin(); it != mItems.end(); ++it)
        if (it->get() == pItem) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            mItems.erase(it);
            break;
        }
    pItem->ItemActivated().Unsubscribe(this);
}

void Shop::RemoveItems(const std::vector<IShopItem*>& pItems) {
    for (IShopItem* item : pItems) RemoveItem(item);
}

void Shop::ClearItems() {
    // Items() returns a separate vector, so RemoveItem() can erase from mItems while the copy is
    // being walked.
    if (!mItems.empty()) RemoveItems(Items());
}

std::vector<IShopItem*> Shop::Items() const {
    std::vector<IShopItem*> out;
    out.reserve(mItems.size());
    for (const auto& ref : mItems)
        if (IShopItem* item = ref.get()) out.push_back(item);
    return out;
}

IShopItem* Shop::GetItem(std::string_view pItemName) const {
    for (IShopItem* item : Items())
        if (item->Name() == pItemName) return item;
    return nullptr;
}

IShopItem* Shop::GetItemByID(std::string_view pItemID) const {
    for (IShopItem* item : Items())
        if (item->ID() == pItemID) return item;
    return nullptr;
}

std::vector<IShopItem*> Shop::GetItem(ItemUnlockType pType) const {
    std::vector<IShopItem*> out;
    for (IShopItem* item : Items())
        if (TypeWithin(item, pType)) out.push_back(item);
    return out;
}

std::vector<IShopItem*> Shop::GetItem(ItemUnlockType pType, bool pIsActivated) const {
    std::vector<IShopItem*> out;
    for (IShopItem* item : Items())
        if (TypeWithin(item, pType) && item->IsActivated() == pIsActivated) out.push_back(item);
    return out;
}

IShopItem* Shop::GetRandomItem() const {
    std::vector<IShopItem*> owned;
    for (IShopItem* item : Items())
        if (item->IsActivated() && !IsRandomItem(item)) owned.push_back(item);
    if (owned.empty()) throw std::runtime_error("No item is activated!");
    return PickOne(owned);
}

IShopItem* Shop::GetRandomInactivatedItem(ItemUnlockType pUnlockType) const {
    std::vector<IShopItem*> locked;
    // Compares the type whole, unlike TypeWithin(): asking for Money|Lottery finds neither plain
    // Money nor plain Lottery items.
    for (IShopItem* item : Items())
        if (!item->IsActivated() && !IsRandomItem(item) && item->UnlockType() == pUnlockType)
            locked.push_back(item);
    return locked.empty() ? nullptr : PickOne(locked);
}

std::vector<IShopItem*> Shop::LotteryItems() const {
    std::vector<IShopItem*> out;
    // Owned items stay in the pool, which is why a draw can be a repeat.
    for (IShopItem* item : Items())
        if (item->UnlockType() == ItemUnlockType::Lottery) out.push_back(item);
    return out;
}

int Shop::ActivedItemCount() const {
    int n = 0;
    for (IShopItem* item : Items())
        if (item->IsActivated() && !IsRandomItem(item)) ++n;
    return n;
}

int Shop::ItemCount() const {
    return int(Items().size());
}

int Shop::ItemCountWithoutRandom() const {
    int n = 0;
    // Tests the type rather than the class; RandomTridShopItem reports RandomItem whatever is
    // written to it.
    for (IShopItem* item : Items())
        if (item->UnlockType() != ItemUnlockType::RandomItem) ++n;
    return n;
}

IShopItem* Shop::DefaultItem() const {
    for (IShopItem* item : Items())
        if (dynamic_cast<DefaultTridShopItem*>(item)) return item;
    return nullptr;
}

IShopItem* Shop::GetCurrentItem() const {
    IShopItem* selected = SelectedItem();
    // Callers needing one character for a whole run must keep the result, and must expect the
    // exception GetRandomItem() throws when nothing is owned.
    if (selected && selected->UnlockType() == ItemUnlockType::RandomItem) return GetRandomItem();
    return selected;
}

IShopItem* Shop::Lottery(bool& pIsNewUnlocked) {
    const std::vector<IShopItem*> pool = LotteryItems();
    if (pool.empty()) {
        pIsNewUnlocked = false;
        return nullptr;
    }
    IShopItem* item = PickOne(pool);
    // Read before the next line sets the flag, or every draw would look like a repeat.
    pIsNewUnlocked = !item->IsActivated();
    item->SetIsActivated(true);
    // Saved even for a repeat, so every draw leaves fresh tokens.
    SaveConfig();
    return item;
}

IShopItem* Shop::PaidLottery(int pGoldLeft, bool& pIsNewUnlocked) {
    const std::vector<IShopItem*> pool = LotteryItems();
    pIsNewUnlocked = false;
    // Drops an earlier draw nobody took, so TakePaidDraw() cannot hand it out after a purchase
    // with an empty pool.
    mPaidDraw.reset();
    if (pool.empty()) {
        MyConfiguration::SaveGold(pGoldLeft);
        return nullptr;
    }
    IShopItem* item = PickOne(pool);
    pIsNewUnlocked = !item->IsActivated();
    // From this write on, the payment and the draw stand or fall together.
    MyConfiguration::SavePaidDraw(pGoldLeft, item->Name());
    // Set only once the record is written: a stop from here on leaves the name for
    // CompletePendingDraw() to find.
    item->SetIsActivated(true);
    // A failed save keeps the record, and the next start tries again.
    if (SaveConfig()) MyConfiguration::ClearPendingDraw();
    mPaidDraw = item;
    mPaidDrawIsNew = pIsNewUnlocked;
    return item;
}

IShopItem* Shop::TakePaidDraw(bool& pIsNewUnlocked) {
    IShopItem* item = mPaidDraw.get();
    // If the model was destroyed while the draw waited, item is null and the result is false,
    // whatever mPaidDrawIsNew holds.
    pIsNewUnlocked = item && mPaidDrawIsNew;
    mPaidDraw.reset();
    mPaidDrawIsNew = false;
    return item;
}

void Shop::CompletePendingDraw() {
    const std::string name = MyConfiguration::GetPendingDraw();
    if (name.empty()) return;
    IShopItem* item = GetItem(name);
    // A name that matches nothing could never be completed, so the record is cleared instead of
    // being met again at each start.
    if (!item) {
        platform::Debug::LogError("Shop: the paid lottery draw \"" + name +
                                  "\" names no character; dropped");
        MyConfiguration::ClearPendingDraw();
        return;
    }
    // An item already owned means the shop file took it before the stop, or the draw was a repeat;
    // then only the record is left to clear.
    if (!item->IsActivated()) {
        platform::Debug::LogWarning("Shop: the paid lottery draw \"" + name +
                                    "\" that a stop kept out of the shop file is now owned");
        item->SetIsActivated(true);
        // Returning here keeps the record, so the next Init() retries.
        if (!SaveConfig()) return;
    }
    MyConfiguration::ClearPendingDraw();
}

void Shop::UnlockItem(IShopItem* pItem, ItemUnlockType pUnlockType) {
    // There is one slot: a later call replaces an item still waiting.
    if (pUnlockType == ItemUnlockType::Twitter || pUnlockType == ItemUnlockType::Facebook)
        mItemToUnlock = pItem;
}

void Shop::OnApplicationFocus(bool focused) {
    if (!focused) return;
    IShopItem* item = mItemToUnlock.get();
    if (!item) return;
    item->SetIsActivated(true);
    SaveConfig();
    // Emptied so that further focus changes do not grant and save again.
    mItemToUnlock.reset();
}

bool Shop::SaveConfig() {
    // The items come from this object, but the helper reads the selection and the adverts flag
    // through Inst().
    return ShopConfigHelper::SaveConfig(Items());
}

void Shop::ShowPurchaseUI(IShopItem* pCurrentItem) {
    View::PurchasePanelBase* panel = m_PurchaseUI.get();
    if (!panel) return;
    // The item is set before OnShow(), so the panel already has it when it opens; mCurrentUI is
    // what Hide() closes.
    panel->SetCurrentItem(pCurrentItem);
    mCurrentUI = panel;
    panel->OnShow();
}

void Shop::ShowPurchaseUI() {
    IShopItem* item = SelectedItem();
    // The default may be null too, if no such item is registered.
    ShowPurchaseUI(item ? item : DefaultItem());
}

void Shop::ShowLotteryUI() {
    View::ShopPanel* panel = m_LotteryUI.get();
    if (!panel) return;
    mCurrentUI = panel;
    panel->OnShow();
}

void Shop::Hide() {
    DisableCamera();
    if (View::ShopPanel* panel = mCurrentUI.get()) panel->OnClosed();
}

void Shop::EnableCamera() {
    // Off and on again, so the camera starts afresh with the shop's models.
    if (platform::Camera* camera = m_Camera.get()) {
        camera->gameObject().SetActive(false);
        camera->gameObject().SetActive(true);
    }
}

void Shop::DisableCamera() {
    if (platform::Camera* camera = m_Camera.get()) camera->gameObject().SetActive(false);
}

platform::Camera* Shop::GetCamera() const {
    return m_Camera.get();
}

void Shop::SetLanguage(platform::SystemLanguage value) {
    mLanguage = value;
    // Must precede the loop, whose GetText() calls should answer in the new language.
    Localization::SetLanguage(value);
    for (IShopItem* item : Items()) {
        // Keyed by the model's object name, also for the random item.
        const std::string& objectName = item->Trans().gameObject().name();
        // An object named "Cat" looks up "Cat_Name" and "Cat_Desc". Name() is left alone because
        // it is the key in the shop file.
        item->SetDisplayName(Localization::GetText(objectName + std::string(ITEM_KEY_NAME)));
        item->SetDescription(Localization::GetText(objectName + std::string(ITEM_KEY_DESC)));
    }
}

void Shop::PlayAudio(const platform::AudioClipPtr& pAudio) {
    if (!IsSoundOn || !pAudio || !MyConfiguration::GetSound()) return;
    // A source added after the shop was created is found on first use.
    if (!mAudioSource) mAudioSource = GetComponent<platform::AudioSource>();
    platform::AudioSource* source = mAudioSource.get();
    if (!source) return;
    // All shop sounds share one source, so a new clip cuts off the one playing.
    source->Stop();
    source->setClip(pAudio);
    source->Play();
}

void Shop::StopAudio() {
    if (platform::AudioSource* source = mAudioSource.get()) source->Stop();
}

void Shop::RaiseButtonEvent(ShopButtonType pButton, IShopItem* pItem) {
    ShopParams params;
    params.emplace(std::string(KEY_PARAMS_BUTTON_CLICKED_BUTTON), pButton);
    // Both keys are present in each event; with no item the Ref is simply empty.
    params.emplace(std::string(KEY_PARAMS_BUTTON_CLICKED_ITEM), platform::Ref<IShopItem>(pItem));
    OnButtonClicked(params);
}

void Shop::OnItemSelected(IShopItem* pItem) {
    // Comes before the save because the file's selected name is taken from SelectedItem().
    SetSelectedItem(pItem);
    // Saved first, so a subscriber reading the file sees the new choice.
    SaveConfig();
    itemSelected.Raise(pItem);
}

void Shop::OnClosed() {
    closed.Raise();
}

void Shop::OnButtonClicked(const ShopParams& pParams) {
    buttonClicked.Raise(pParams);
}

void Shop::OnItemActivated(IShopItem* pItem) {
    itemActivated.Raise(pItem);
}

void Shop::Item_ItemActivated(IShopItem* pItem) {
    // Subscribers are told last, when the model and a visible purchase panel already reflect the
    // new flag.
    ReloadShader(pItem);
    if (View::PurchasePanelBase* panel = m_PurchaseUI.get(); panel && panel->Visible())
        panel->ReloadItems();
    OnItemActivated(pItem);
}

}  // namespace MoravelGame::Tools::Shop
