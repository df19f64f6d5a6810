/*
 * Drives the shop controller through its calls and events: ownership, lookups, random and paid
 * draws, unlocks that wait for focus, screens, language and shaders. The tests build a shop with
 * MakeShop, change items directly or through the controller, then check return values, what
 * listeners recorded and what the shop and progress files hold. Those that need screens, a camera
 * or renderers put them in place before calling Init themselves. A restart is played by destroying
 * the shop and its container, or by resetting the statics, and then building a new shop in the
 * same data folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ShopFixture.h"
#include "localization/Localization.h"
#include "localization/PlayerLanguage.h"
#include "persistence/MyConfiguration.h"
#include "platform/camera/Camera.h"
#include "platform/core/Application.h"
#include "platform/core/Statics.h"
#include "platform/effects/Renderer.h"
#include "platform/files/Files.h"
#include "shop/ShopPanel.h"

namespace {

using namespace shop_testing;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using View::PurchasePanelBase;
using View::ShopPanel;

// A purchase screen that records what the controller asks of it.
class FakePurchasePanel : public platform::Behaviour<FakePurchasePanel, PurchasePanelBase> {
  public:
    void SetCurrentItem(IShopItem* pItem) override { current = pItem; }
    void ReloadItems() override { calls.push_back("ReloadItems"); }
    IShopItem* current = nullptr;
    // Holds ReloadItems calls only; SetCurrentItem leaves its trace in current instead.
    std::vector<std::string> calls;
};

// Keeps the input's order and reads through each pointer, so the list must hold no null.
std::vector<std::string> Names(const std::vector<IShopItem*>& items) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (IShopItem* i : items) out.push_back(i->Name());
    return out;
}

class ShopControllerTest : public ShopSceneTest {};

TEST_F(ShopControllerTest, FirstStartOwnsOnlyTheFixedItemsAndWorksWithoutScreens) {
    MakeShop();
    EXPECT_EQ(Shop::Inst(), shop);
    // Owned lists Name(), so the dice object appears as "Random".
    EXPECT_THAT(Owned(), ElementsAre("cube", "Random"));
    // A first start selects nothing, and GetCurrentItem returns null rather than falling back to
    // the default item.
    EXPECT_EQ(shop->SelectedItem(), nullptr);
    EXPECT_EQ(shop->GetCurrentItem(), nullptr);
    EXPECT_EQ(shop->DefaultItem(), Item("cube"));
    // Nothing chosen yet: the system's language (English in tests).
    EXPECT_EQ(shop->Language(), platform::SystemLanguage::English);
    // With no screens and no camera set, showing and hiding do nothing harmful.
    shop->ShowPurchaseUI();
    shop->ShowLotteryUI();
    shop->EnableCamera();
    shop->Hide();
    EXPECT_EQ(shop->GetCamera(), nullptr);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(ShopControllerTest, TypeFiltersReadTypesAsBitSets) {
    MakeShop();
    Item("snail")->SetIsActivated(true);
    const auto M = ItemUnlockType::Money, V = ItemUnlockType::VirtualMoney,
               L = ItemUnlockType::Lottery, R = ItemUnlockType::RandomItem;
    struct Case {
        ItemUnlockType type;
        std::vector<std::string> expected;
    };
    // An item matches when all bits of its type lie in the mask that is asked for: Money |
    // VirtualMoney brings cube and snail, which are Money, and frog, which is VirtualMoney, in
    // roster order.
    for (const Case& c : std::vector<Case>{
             {M | V, {"cube", "snail", "frog"}},
             {M, {"cube", "snail"}},
             {L | ItemUnlockType::Twitter, {"pig2", "chick", "bird"}},
             {R, {"Random"}},
             {ItemUnlockType(1), {}},
         })
        EXPECT_EQ(Names(shop->GetItem(c.type)), c.expected) << int(c.type);
    // Every bit but the random one: the random item never comes back.
    EXPECT_EQ(shop->GetItem(~R).size(), 8u);
    // The second argument narrows the result by ownership, true for owned and false for locked.
    // The snail was unlocked above and cube is always owned, which leaves frog as the locked one.
    EXPECT_THAT(Names(shop->GetItem(M | V, true)), ElementsAre("cube", "snail"));
    EXPECT_THAT(Names(shop->GetItem(M | V, false)), ElementsAre("frog"));
    EXPECT_THAT(Names(shop->LotteryItems()), ElementsAre("pig2", "chick"));
    EXPECT_TRUE(shop->GetItem(L, true).empty());

    // An item of two types comes back only when both are asked for; elsewhere
    // types are compared whole, so it is no lottery item.
    Item("rock")->SetUnlockType(M | L);
    EXPECT_THAT(Names(shop->GetItem(M)), ElementsAre("cube", "snail"));
    EXPECT_THAT(Names(shop->GetItem(M | L)), ElementsAre("cube", "snail", "pig2", "chick", "rock"));
    EXPECT_THAT(Names(shop->LotteryItems()), ElementsAre("pig2", "chick"));
    // Only rock has exactly this type and it is locked, so the random pick has a single candidate
    // and a certain result.
    EXPECT_EQ(shop->GetRandomInactivatedItem(L | M), Item("rock"));
}

TEST_F(ShopControllerTest, CountsLeaveTheRandomItemOut) {
    MakeShop();
    EXPECT_EQ(shop->ItemCount(), 9);
    EXPECT_EQ(shop->ItemCountWithoutRandom(), 8);
    // Only cube counts. The random item reports itself owned too, but is left out here as it is
    // from the count above.
    EXPECT_EQ(shop->ActivedItemCount(), 1);
    Item("pig2")->SetIsActivated(true);
    EXPECT_EQ(shop->ActivedItemCount(), 2);
}

TEST_F(ShopControllerTest, CountsWithoutARandomItemAreEqual) {
    MakeShop(
        {{"cube", ItemUnlockType::Money, ModelEntry::Default}, {"pig2", ItemUnlockType::Lottery}});
    EXPECT_EQ(shop->ItemCountWithoutRandom(), shop->ItemCount());
    EXPECT_EQ(shop->ItemCount(), 2);
}

TEST_F(ShopControllerTest, LookupsMatchWholeNamesAndIds) {
    MakeShop();
    EXPECT_EQ(shop->GetItem("pig2"), Item("pig2"));
    // A mere prefix and a different case both miss, and a miss gives null instead of an error.
    EXPECT_EQ(shop->GetItem("pig"), nullptr);
    EXPECT_EQ(shop->GetItem("Pig2"), nullptr);
    // The controller looks up by Name(), while the fixture's Item goes by the object's name, so
    // the same item answers to "Random" here and "dice" there.
    EXPECT_EQ(shop->GetItem("Random"), Item("dice"));
    EXPECT_EQ(shop->GetItemByID("id.frog"), Item("frog"));
    EXPECT_EQ(shop->GetItemByID("RandomItemID"), Item("dice"));
    EXPECT_EQ(shop->GetItemByID("id.none"), nullptr);
}

TEST_F(ShopControllerTest, RandomDrawsComeOnlyFromOwnedCharacters) {
    MakeShop();
    Item("snail")->SetIsActivated(true);
    Item("owl")->SetIsActivated(true);
    std::set<std::string> drawn;
    // With three candidates drawn evenly, the chance that 200 draws miss one of them is
    // negligible, so the exact set can be expected.
    for (int i = 0; i < 200; ++i) drawn.insert(shop->GetRandomItem()->Name());
    // All three owned characters turn up; the random item and locked ones never.
    EXPECT_THAT(drawn, UnorderedElementsAre("cube", "snail", "owl"));

    std::set<std::string> locked;
    for (int i = 0; i < 200; ++i) {
        // The call only picks and does not unlock, so both characters stay candidates through the
        // whole loop; otherwise the third round would already get null.
        IShopItem* item = shop->GetRandomInactivatedItem(ItemUnlockType::Lottery);
        ASSERT_NE(item, nullptr);
        locked.insert(item->Name());
    }
    EXPECT_THAT(locked, UnorderedElementsAre("pig2", "chick"));
}

TEST_F(ShopControllerTest, RandomLockedDrawWantsTheExactType) {
    MakeShop();
    // Cube is a Money item as well but is owned, so the snail is the one candidate.
    EXPECT_EQ(shop->GetRandomInactivatedItem(ItemUnlockType::Money), Item("snail"));
    Item("snail")->SetIsActivated(true);
    // The only other Money item is the always-owned default one.
    EXPECT_EQ(shop->GetRandomInactivatedItem(ItemUnlockType::Money), nullptr);
    // Types are compared whole here, unlike in GetItem: rock is locked and of type Other, but no
    // item has exactly Money | Other.
    EXPECT_EQ(shop->GetRandomInactivatedItem(ItemUnlockType::Money | ItemUnlockType::Other),
              nullptr);
    // The random item always reports itself owned, so it can never be a locked candidate.
    EXPECT_EQ(shop->GetRandomInactivatedItem(ItemUnlockType::RandomItem), nullptr);
    EXPECT_EQ(shop->GetRandomInactivatedItem(ItemUnlockType::Other), Item("rock"));
}

TEST_F(ShopControllerTest, NoOwnedCharacterIsAnError) {
    MakeShop({{"snail", ItemUnlockType::Money},
              {"dice", ItemUnlockType::RandomItem, ModelEntry::Random}});
    try {
        // The snail is locked, and the random item is no candidate although it reports itself
        // owned, so the draw has nothing to pick from.
        shop->GetRandomItem();
        FAIL() << "drew from nothing";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No item is activated!");
    }
    EXPECT_EQ(shop->DefaultItem(), nullptr);
    // With the random item chosen, the current character needs a draw too.
    shop->SetSelectedItem(Item("dice"));
    EXPECT_THROW(shop->GetCurrentItem(), std::runtime_error);
}

TEST_F(ShopControllerTest, RandomSelectionGivesAFreshOwnedCharacterOnEveryRead) {
    MakeShop();
    Item("snail")->SetIsActivated(true);
    Item("pig2")->SetIsActivated(true);
    shop->SetSelectedItem(Item("snail"));
    EXPECT_EQ(shop->GetCurrentItem(), Item("snail"));

    shop->SetSelectedItem(Item("dice"));
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // With the random item selected, each read draws again, so a caller that needs one
        // character for a while has to keep the returned pointer.
        IShopItem* current = shop->GetCurrentItem();
        ASSERT_NE(current, Item("dice"));
        ASSERT_TRUE(current->IsActivated());
        seen.insert(current->Name());
    }
    EXPECT_THAT(seen, UnorderedElementsAre("cube", "snail", "pig2"));
    // The draws leave the selection itself alone: it is still the random item, not the character
    // drawn last.
    EXPECT_EQ(shop->SelectedItem(), Item("dice"));
}

TEST_F(ShopControllerTest, LotteryWinsAnItemMarksItOwnedAndSaves) {
    MakeShop();
    std::vector<std::string> activated;
    shop->itemActivated.Subscribe([&](IShopItem* i) { activated.push_back(i->Name()); });

    bool isNew = false;
    // Both lottery characters are still locked, so whichever one comes up is new.
    IShopItem* won = shop->Lottery(isNew);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->UnlockType(), ItemUnlockType::Lottery);
    EXPECT_TRUE(isNew);
    EXPECT_TRUE(won->IsActivated());
    EXPECT_THAT(activated, ElementsAre(won->Name()));
    ASSERT_TRUE(platform::Files::Exists(ShopFile()));
    EXPECT_TRUE(ShopConfigHelper::LoadConfig().at(won->Name()));

    // Draw until a repeat: nothing new, no event, and the file written again.
    Item("pig2")->SetIsActivated(true);
    Item("chick")->SetIsActivated(true);
    // Unlocking the character that had not been won was announced as well; clearing keeps that
    // entry out of the check below.
    activated.clear();
    const std::string before = Read(ShopFile());
    // Set to the opposite of the expected answer, so the check passes only if Lottery writes it.
    isNew = true;
    IShopItem* again = shop->Lottery(isNew);
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(again->IsActivated());
    EXPECT_TRUE(activated.empty());
    EXPECT_NE(Read(ShopFile()), before);
    // A save keeps the previous text as the backup, so this file now holds what the shop file held
    // before the second draw.
    EXPECT_EQ(Read(LastFile()), before);
}

TEST_F(ShopControllerTest, LotteryDrawsEveryLotteryItemAndNothingElse) {
    MakeShop();
    std::set<std::string> won;
    // Owned characters stay in the draw. Once both have been won, the remaining rounds still
    // return one of them, with isNew false, rather than null.
    for (int i = 0; i < 60; ++i) {
        bool isNew = false;
        won.insert(shop->Lottery(isNew)->Name());
    }
    EXPECT_THAT(won, UnorderedElementsAre("pig2", "chick"));
}

TEST_F(ShopControllerTest, LotteryWithoutLotteryItemsGivesNothing) {
    MakeShop(
        {{"cube", ItemUnlockType::Money, ModelEntry::Default}, {"snail", ItemUnlockType::Money}});
    // Starts as true to show that the flag is reset even when there is nothing to draw.
    bool isNew = true;
    EXPECT_EQ(shop->Lottery(isNew), nullptr);
    EXPECT_FALSE(isNew);
    // No draw also means no save, so no shop file appears.
    EXPECT_FALSE(platform::Files::Exists(ShopFile()));
}

// Reads the stored text from disk instead of asking MyConfiguration, so a value that exists only
// in memory does not satisfy a check.
std::string ProgressFile() {
    return platform::Files::ReadAllText(platform::Files::PersistentDataPath() + "/savedata")
        .value_or("<missing>");
}

TEST_F(ShopControllerTest, APaidLotteryStoresThePaymentAndTheDrawAsOneStep) {
    MakeShop();
    MyConfiguration::SaveGold(1200);
    std::vector<std::string> activated;
    shop->itemActivated.Subscribe([&](IShopItem* i) { activated.push_back(i->Name()); });

    bool isNew = false;
    // The first argument is the gold left after paying, not the price: of the 1200 stored above,
    // 200 remain, and that is the number in the progress file below.
    IShopItem* won = shop->PaidLottery(200, isNew);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->UnlockType(), ItemUnlockType::Lottery);
    EXPECT_TRUE(isNew);
    EXPECT_TRUE(won->IsActivated());
    EXPECT_THAT(activated, ElementsAre(won->Name()));
    EXPECT_TRUE(ShopConfigHelper::LoadConfig().at(won->Name()));
    // Both stored, and the record of the step cleared.
    EXPECT_EQ(ProgressFile(), MyConfiguration::FormatRecords(0, 200, 1, 0, 0, 0));

    // The lottery screen presents that draw, once.
    bool shownNew = false;
    EXPECT_EQ(shop->TakePaidDraw(shownNew), won);
    EXPECT_TRUE(shownNew);
    // Taking the draw also clears it, so the second call returns null and sets the flag back to
    // false.
    EXPECT_EQ(shop->TakePaidDraw(shownNew), nullptr);
    EXPECT_FALSE(shownNew);
}

// A stop between the payment and the end of the step: the next start owns
// the paid draw, whichever write the stop came before.
TEST_F(ShopControllerTest, AStartCompletesAPaidDrawThatAStopCutShort) {
    struct Case {
        const char* what;
        // Name of the drawn character that the progress file still records as owed.
        std::string pending;
        bool inShopFile;  // the shop file's save had landed
        std::vector<std::string> owned;
        // Text expected in the logged line about the draw, or null when no such line may appear.
        const char* log;
    };
    const std::vector<Case> cases = {
        {"before the shop file's save", "chick", false, {"cube", "chick", "Random"}, "now owned"},
        {"before the record was cleared", "chick", true, {"cube", "chick", "Random"}, nullptr},
        {"a character no longer in the game", "unicorn", false, {"cube", "Random"}, "names no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the fixture's cycle by hand, so each case gets the start that a separate test would
        // get.
        TearDown();
        SetUp();
        MakeShop();
        // Rebuilds what a stop leaves behind: a shop file with or without the chick, then a
        // progress file in which the remaining gold and the owed character were stored by one
        // call.
        if (c.inShopFile) Item("chick")->SetIsActivated(true);
        shop->SaveConfig();
        MyConfiguration::SavePaidDraw(300, c.pending);

        // The next start.
        scene->DestroyImmediate(&shop->gameObject());
        scene->DestroyImmediate(container);
        // Lets the next start read the progress file again, as a new process would, instead of
        // relying on what this one holds in memory.
        MyConfiguration::isRead = false;
        // Only lines written by the second start may count in the check below.
        log->Clear();
        MakeShop();
        EXPECT_EQ(Owned(), c.owned);
        EXPECT_EQ(ShopConfigHelper::LoadConfig().at("chick"), c.pending == "chick");
        // The record is gone in each case, even for the unknown "unicorn", so a name that cannot
        // be granted is not tried again at every start. The gold stays at 300: a draw that grants
        // nothing is not paid back.
        EXPECT_EQ(ProgressFile(), MyConfiguration::FormatRecords(0, 300, 1, 0, 0, 0));
        // Accepts an error or a warning, as long as the line begins with the shop's fixed words
        // about the draw and contains the given text further on.
        const auto logged = [&](const std::string& text) {
            for (const auto* lines : {&log->errors(), &log->warnings()})
                for (const std::string& line : *lines)
                    if (line.find("Shop: the paid lottery draw") == 0 &&
                        line.find(text) != std::string::npos)
                        return true;
            return false;
        };
        EXPECT_EQ(logged(""), c.log != nullptr);
        if (c.log) {
            EXPECT_TRUE(logged(c.log));
        }
    }
}

// The shop file cannot be written at the payment: the record stays until a
// later start gets the draw into it.
TEST_F(ShopControllerTest, APaidDrawWhoseShopSaveFailedIsGrantedLater) {
    MakeShop();
    std::filesystem::create_directories(TempFile());  // in the way of the new shop file
    bool isNew = false;
    // The draw itself goes through in memory and returns its character; only the save of the shop
    // file fails, which is logged rather than thrown.
    IShopItem* won = shop->PaidLottery(0, isNew);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(log->HasError("Saving Shop Config:"));
    // The name in this record is what a later start uses to grant the character, so it must not be
    // cleared before the shop file has been written.
    EXPECT_NE(ProgressFile().find("|||PENDING_DRAW:::" + won->Name()), std::string::npos);

    std::filesystem::remove_all(TempFile());
    // Copied now because won points to an item that is destroyed together with the container
    // below.
    const std::string name = won->Name();
    scene->DestroyImmediate(&shop->gameObject());
    scene->DestroyImmediate(container);
    MyConfiguration::isRead = false;
    MakeShop();
    EXPECT_TRUE(Item(name)->IsActivated());
    EXPECT_TRUE(ShopConfigHelper::LoadConfig().at(name));
    EXPECT_EQ(ProgressFile(), MyConfiguration::FormatRecords(0, 0, 1, 0, 0, 0));
}

TEST_F(ShopControllerTest, OnlySocialUnlocksWaitForTheNextFocus) {
    struct Case {
        const char* item;
        ItemUnlockType way;
        // Whether regaining focus makes the item owned; the shop file is then expected to exist in
        // just the same cases.
        bool unlocks;
    };
    for (const Case& c :
         {Case{"owl", ItemUnlockType::Facebook, true}, Case{"bird", ItemUnlockType::Twitter, true},
          Case{"snail", ItemUnlockType::Money, false},
          Case{"frog", ItemUnlockType::VirtualMoney, false},
          Case{"pig2", ItemUnlockType::Lottery, false},
          Case{"rock", ItemUnlockType::Other, false}}) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        MakeShop();
        // The unlock is only remembered at this point. Losing focus changes nothing; gaining it
        // grants the Facebook and Twitter items and saves, while the other ways are ignored here.
        shop->UnlockItem(Item(c.item), c.way);
        scene->SendApplicationFocus(false);
        EXPECT_FALSE(Item(c.item)->IsActivated());
        EXPECT_FALSE(platform::Files::Exists(ShopFile()));

        scene->SendApplicationFocus(true);
        EXPECT_EQ(Item(c.item)->IsActivated(), c.unlocks);
        EXPECT_EQ(platform::Files::Exists(ShopFile()), c.unlocks);
        if (c.unlocks) {
            EXPECT_TRUE(ShopConfigHelper::LoadConfig().at(c.item));
        }
        // Done once: a later regain of focus does not save again.
        platform::Files::Delete(ShopFile());
        // The file was just deleted, so if it came back, this focus would have saved a second
        // time.
        scene->SendApplicationFocus(true);
        EXPECT_FALSE(platform::Files::Exists(ShopFile()));
    }
}

TEST_F(ShopControllerTest, ALaterSocialUnlockReplacesThePendingOne) {
    MakeShop();
    shop->UnlockItem(Item("owl"), ItemUnlockType::Facebook);
    shop->UnlockItem(Item("bird"), ItemUnlockType::Twitter);
    // There is room for one pending unlock, so the owl is dropped rather than granted along with
    // the bird.
    scene->SendApplicationFocus(true);
    EXPECT_FALSE(Item("owl")->IsActivated());
    EXPECT_TRUE(Item("bird")->IsActivated());
}

TEST_F(ShopControllerTest, SelectionIsSavedBeforeItIsAnnounced) {
    MakeShop();
    std::string fileSelection;
    IShopItem* announced = nullptr;
    shop->itemSelected.Subscribe([&](IShopItem* item) {
        announced = item;
        // A listener reading the file sees the new choice already.
        auto text = platform::Files::ReadAllText(ShopFile());
        fileSelection = text ? *text : "";
    });
    // Sets the selection, saves and then announces. The order shows in the text that the listener
    // read from the file during the call.
    shop->OnItemSelected(Item("cube"));
    EXPECT_EQ(announced, Item("cube"));
    EXPECT_EQ(shop->SelectedItem(), Item("cube"));
    EXPECT_NE(fileSelection.find("SelectedItem=\"cube\""), std::string::npos) << fileSelection;
}

TEST_F(ShopControllerTest, ScreensReportClosingCancellingAndChoosing) {
    auto* purchaseObj = platform::GameObject::Create("PurchasePanel");
    auto* purchase = purchaseObj->AddComponent<FakePurchasePanel>();
    auto* lotteryObj = platform::GameObject::Create("LotteryPanel");
    auto* lottery = lotteryObj->AddComponent<ShopPanel>();
    auto* cameraObj = platform::GameObject::Create("ShopCamera");
    auto* camera = cameraObj->AddComponent<platform::Camera>();
    // Init is held back so that it already finds the screens and the camera set below.
    MakeShop(Roster(), false);
    shop->m_PurchaseUI = purchase;
    shop->m_LotteryUI = lottery;
    shop->m_Camera = camera;
    shop->Init();

    std::vector<std::string> events;
    shop->closed.Subscribe([&] { events.push_back("closed"); });
    shop->itemSelected.Subscribe([&](IShopItem* i) { events.push_back("selected " + i->Name()); });

    // Opening the purchase screen centres the default item when nothing is chosen.
    shop->ShowPurchaseUI();
    EXPECT_EQ(purchase->current, Item("cube"));
    EXPECT_TRUE(purchase->Visible());
    EXPECT_TRUE(cameraObj->activeSelf());

    // Cancelling closes the shop exactly as closing does.
    purchase->Cancel();
    // One Cancel on the screen is enough: the controller hides the screen, switches the camera off
    // and raises closed a single time.
    EXPECT_FALSE(purchase->Visible());
    EXPECT_FALSE(cameraObj->activeSelf());
    EXPECT_THAT(events, ElementsAre("closed"));
    shop->ShowLotteryUI();
    EXPECT_TRUE(lottery->Visible());
    EXPECT_TRUE(cameraObj->activeSelf());
    lottery->Hide();
    lottery->Cancel();
    // One event each from the purchase screen's Cancel, the lottery screen's Hide and its Cancel,
    // which reports even though that screen is already hidden.
    EXPECT_THAT(events, ElementsAre("closed", "closed", "closed"));

    // A choice on a screen becomes the shop's selection.
    events.clear();
    // Called on the screen, not on the shop: the controller listens to its screens, takes over the
    // choice and passes it on through its own itemSelected event.
    lottery->OnItemSelected(Item("cube"));
    EXPECT_EQ(shop->SelectedItem(), Item("cube"));
    shop->ShowPurchaseUI();
    EXPECT_EQ(purchase->current, Item("cube"));
    // Hide closes whichever screen was shown last.
    shop->Hide();
    EXPECT_FALSE(purchase->Visible());
    EXPECT_THAT(events, ElementsAre("selected cube", "closed"));
}

TEST_F(ShopControllerTest, OwnershipChangeRefreshesAVisiblePurchaseScreenThenAnnounces) {
    auto* purchase =
        platform::GameObject::Create("PurchasePanel")->AddComponent<FakePurchasePanel>();
    MakeShop(Roster(), false);
    shop->m_PurchaseUI = purchase;
    shop->Init();
    std::vector<std::string> order;
    shop->itemActivated.Subscribe([&](IShopItem* i) {
        order.push_back("activated " + i->Name());
        // Copies the calls the screen has received by now. ReloadItems in the list therefore means
        // the refresh came before this announcement, although it is listed after "activated".
        order.insert(order.end(), purchase->calls.begin(), purchase->calls.end());
        purchase->calls.clear();
    });

    Item("snail")->SetIsActivated(true);
    EXPECT_THAT(order, ElementsAre("activated snail", "ReloadItems"));

    // Hidden: no refresh, still announced; in either direction.
    order.clear();
    purchase->gameObject().SetActive(false);
    // Locking an item raises the same event as unlocking it, so a listener has to read IsActivated
    // to know which of the two happened.
    Item("snail")->SetIsActivated(false);
    EXPECT_THAT(order, ElementsAre("activated snail"));
}

TEST_F(ShopControllerTest, ButtonEventCarriesTheButtonAndTheItem) {
    MakeShop();
    std::vector<std::pair<ShopButtonType, IShopItem*>> seen;
    // The values are fetched by key and type, and a missing key or another type would throw, so
    // the test fixes the names "ButtonType" and "Item" as well as what they hold.
    shop->buttonClicked.Subscribe([&](const ShopParams& p) {
        ASSERT_EQ(p.size(), 2u);
        seen.emplace_back(std::get<ShopButtonType>(p.at("ButtonType")),
                          std::get<platform::Ref<IShopItem>>(p.at("Item")).get());
    });
    shop->RaiseButtonEvent(ShopButtonType::Purchase_Confirm, Item("snail"));
    // Without an item the "Item" entry is still there and holds null, so listeners can always look
    // it up but must check it.
    shop->RaiseButtonEvent(ShopButtonType::Lottery_Share, nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(ShopButtonType::Purchase_Confirm, Item("snail")));
    EXPECT_EQ(seen[1],
              std::make_pair(ShopButtonType::Lottery_Share, static_cast<IShopItem*>(nullptr)));
    EXPECT_EQ(int(ShopButtonType::Lottery_Share), 202);
}

TEST_F(ShopControllerTest, RemovedItemsAreNoLongerHeard) {
    MakeShop();
    int heard = 0;
    shop->itemActivated.Subscribe([&](IShopItem*) { ++heard; });
    shop->RemoveItem(Item("snail"));
    // Null is accepted and removes nothing: the count drops by one, from 9 to 8.
    shop->RemoveItem(nullptr);
    // The object is still in the scene and can change; only the controller has stopped listening
    // to it.
    Item("snail")->SetIsActivated(true);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(shop->GetItem("snail"), nullptr);
    EXPECT_EQ(shop->ItemCount(), 8);

    // Adding does not check for repeats; clearing removes every registration.
    shop->AddItem(Item("pig2"));
    // The pig is now registered twice, which brings the 8 remaining entries to 9.
    EXPECT_EQ(shop->ItemCount(), 9);
    shop->ClearItems();
    EXPECT_EQ(shop->ItemCount(), 0);
    // Both registrations of the pig must be gone for this change to stay unheard.
    Item("pig2")->SetIsActivated(true);
    EXPECT_EQ(heard, 0);
}

TEST_F(ShopControllerTest, LanguageLocalisesEveryItemByItsObjectName) {
    const std::string assets = testing_support::MakeTempDir("assets");
    // Keys are the object's name followed by _Name or _Desc. The dice has no _Desc entry, and
    // Random_Name is there to catch a lookup that goes by Name().
    platform::Files::WriteAllText(assets + "/LocalizationText.xml",
                                  R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Texts>
  <TextKey name="snail_Name"><EN>Snail</EN><CN>蜗牛</CN></TextKey>
  <TextKey name="snail_Desc"><EN>Slow and steady</EN><CN>慢慢来</CN></TextKey>
  <TextKey name="dice_Name"><EN>Random</EN><CN>随机</CN></TextKey>
  <TextKey name="Random_Name"><EN>wrong key</EN><CN>错误</CN></TextKey>
</Texts></Root>)");
    // The assets folder outlives the test: put it back afterwards.
    struct Restore {
        // Read when restore is created, before the folder is changed below; the destructor puts it
        // back even if an exception ends the test early.
        std::string path = platform::Resources::AssetsPath();
        ~Restore() { platform::Resources::SetAssetsPath(path); }
    } restore;
    platform::Resources::SetAssetsPath(assets);
    // Any Chinese system starts the game in Chinese.
    platform::Application::SetSystemLanguageOverride(platform::SystemLanguage::ChineseTraditional);
    // The assets folder and the system language are set before this call because Init picks the
    // language and fills in the texts of the items.
    MakeShop({{"snail", ItemUnlockType::Money},
              {"dice", ItemUnlockType::RandomItem, ModelEntry::Random}});

    EXPECT_EQ(Localization::Language(), "CN");
    EXPECT_EQ(Item("snail")->DisplayName(), "蜗牛");
    EXPECT_EQ(Item("snail")->Description(), "慢慢来");
    // The random item is keyed by its object's name, not by its Name "Random".
    EXPECT_EQ(Item("dice")->DisplayName(), "随机");
    // A key without an entry is shown as the key followed by a fixed note, not as blank text.
    EXPECT_EQ(Item("dice")->Description(), "dice_Desc No Text defined");

    // Rewrites the texts of the items at once; no new Init is needed.
    shop->SetLanguage(platform::SystemLanguage::English);
    EXPECT_EQ(shop->Language(), platform::SystemLanguage::English);
    EXPECT_EQ(Item("snail")->DisplayName(), "Snail");
    EXPECT_EQ(Item("snail")->Description(), "Slow and steady");
}

// The player's choice in the settings outlasts the system's language.
TEST_F(ShopControllerTest, StartsInTheStoredLanguageElseTheSystems) {
    const struct {
        const char* stored;
        platform::SystemLanguage system;
        // With nothing stored, Simplified Chinese is shown as Chinese and French falls back to
        // English. A stored code wins over the system in both directions.
        platform::SystemLanguage shown;
    } cases[] = {
        {"", platform::SystemLanguage::ChineseSimplified, platform::SystemLanguage::Chinese},
        {"", platform::SystemLanguage::French, platform::SystemLanguage::English},
        {"EN", platform::SystemLanguage::Chinese, platform::SystemLanguage::English},
        {"CN", platform::SystemLanguage::English, platform::SystemLanguage::Chinese},
    };
    for (const auto& c : cases) {
        // A new start of the game on a device of that language.
        scene.reset();
        // After the reset, the data path and the audio backend are set again before a shop is
        // built on them.
        platform::Statics::ResetAll();
        platform::Files::SetPersistentDataPath(dataDir);
        // Removes the language code that an earlier case stored, which would otherwise win over
        // the system's language in this one.
        platform::Files::Delete(dataDir + "/savedata");
        audio = &platform::Audio::UseNullBackend();
        scene = std::make_unique<platform::Scene>();
        // Must come before MakeShop, because the language is chosen while the shop starts.
        if (*c.stored) MyConfiguration::SetLanguage(c.stored);
        platform::Application::SetSystemLanguageOverride(c.system);
        MakeShop();
        EXPECT_EQ(shop->Language(), c.shown) << c.stored << " " << int(c.system);
        EXPECT_EQ(Localization::Language(), PlayerLanguage::CodeOf(c.shown));
    }
}

TEST_F(ShopControllerTest, ModelsGetTheirFirstShadersBack) {
    using platform::Material;
    using platform::Shader;
    // Toon and glow serve as first looks and grey as the look of a locked model. The registry is
    // shared, so it is emptied again at the end of the test.
    const auto toon = Shader::Register("Test/Toon", {});
    const auto glow = Shader::Register("Test/Glow", {});
    const auto grey = Shader::Register(std::string(Shop::SHADER_UNACTIVATED), {.greyscale = true});
    // The renderers have to be on the models before Init, which records the shader each material
    // has at that time.
    MakeShop(Roster(), false);
    // The snail: a body on the model and a shell on an inactive part below it.
    auto body = std::make_shared<Material>("SnailBody", toon);
    auto shell = std::make_shared<Material>("Shell", glow);
    Item("snail")->gameObject().AddComponent<platform::Renderer>(body);
    auto* part = platform::GameObject::Create("shell");
    part->transform().SetParent(&Item("snail")->Trans());
    part->AddComponent<platform::Renderer>(shell);
    part->SetActive(false);
    // The pig's material shares a name with the snail's: the first shader seen stays.
    auto pigShell = std::make_shared<Material>("Shell", toon);
    Item("pig2")->gameObject().AddComponent<platform::Renderer>(pigShell);
    shop->Init();

    body->shader = grey;
    shell->shader = grey;
    pigShell->shader = grey;
    // Opening the purchase screen leaves every look as it is.
    shop->SetItemShaders();
    EXPECT_EQ(body->shader, grey);

    // Unlocking gives back the looks of this model only: its body returns to toon and its shell to
    // glow, while the pig stays grey.
    Item("snail")->SetIsActivated(true);
    EXPECT_EQ(body->shader, toon);
    EXPECT_EQ(shell->shader, glow);
    EXPECT_EQ(pigShell->shader, grey);

    shop->ResetItemShaders();
    // First shaders are remembered by material name. "Shell" was first seen on the snail with
    // glow, so the pig's material of that name, which began as toon, also comes back as glow.
    EXPECT_EQ(pigShell->shader, glow);
    Shader::ResetRegistry();
}

}  // namespace
