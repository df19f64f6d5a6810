// The purchase screen over a small shop: what it shows for the centred
// character, and what its two buttons do, in order, through the shop and the
// Android bridge.
#include "shop/view/PurchasePanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/audio/AudioClip.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopFixture.h"
#include "shop/view/ConfirmBtnSprites.h"
#include "shop/view/ListControl.h"

namespace {

using namespace shop_testing;
using MoravelGame::Tools::Shop::View::ConfirmBtnSprites;
using MoravelGame::Tools::Shop::View::ListControl;
using MoravelGame::Tools::Shop::View::PurchasePanel;
using platform::GameObject;

// One record of everything that happens, so orders can be checked across the
// bridge and the shop's events.
std::vector<std::string>& Seq() {
    static std::vector<std::string> seq;
    return seq;
}

// The Android side, answering nothing by itself: rewards come when a test says.
class RecordingSide : public platform::AndroidStandIn {
  public:
    void Call(std::string_view, std::string_view text) override {
        Seq().push_back("send " + std::string(text));
    }
};

// SetUp builds the complete screen and opens nothing, so a test starts with panel, carousel and
// camera hidden. The events are recorded as short strings such as "button 101 snail", which lets a
// test compare a whole sequence at once.
class PurchasePanelTest : public ShopSceneTest {
  protected:
    void SetUp() override {
        ShopSceneTest::SetUp();
        Seq().clear();
        platform::JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                              [] { return std::make_unique<RecordingSide>(); });
        MakeShop(Roster(), false);
        shop->m_ButtonAudioClip =
            platform::AudioClip::FromFloat("button", std::vector<float>(4410, 0.1f), 1, 44100);

        GameObject* camObj = GameObject::Create("ShopCamera");
        camera = camObj->AddComponent<platform::Camera>();
        // Starts switched off, so CameraOn() being true shows that opening the screen turned it
        // on.
        camObj->SetActive(false);
        shop->m_Camera = camera;

        GameObject* row = GameObject::Create("ItemContainer");
        list = row->AddComponent<ListControl>();
        list->m_Camera = camera;
        row->SetActive(false);

        GameObject* root = GameObject::Create("PurchasePanel");
        // The root is deactivated before anything is attached to it, so the panel is wired while
        // hidden and first becomes active when the shop opens it.
        root->SetActive(false);
        auto label = [&](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->transform().SetParent(&root->transform());
            return o->AddComponent<platform::Text>();
        };
        auto button = [&](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->transform().SetParent(&root->transform());
            auto* b = o->AddComponent<platform::Button>();
            // The graphic is an Image on the button's own object. Picture() relies on this when it
            // casts the graphic back without a check.
            b->targetGraphic = o->AddComponent<platform::Image>();
            return b;
        };
        panel = root->AddComponent<PurchasePanel>();
        panel->m_ItemContainer = list;
        panel->m_TitileUI = label("Title");
        panel->m_DescriptionUI = label("Description");
        panel->m_ItemCountUI = label("Count");
        panel->m_BackBtn = button("Back");
        panel->m_ConfirmBtn = button("Confirm");
        panel->m_ConfirmBtnText = label("ConfirmText");
        // Sits on the confirm button's own object. The sprite names are six different words, so
        // Picture() tells exactly which one was chosen.
        auto* sprites = panel->m_ConfirmBtn->gameObject().AddComponent<ConfirmBtnSprites>();
        sprites->m_EnabledSprite = "owned";
        sprites->m_NotEnabledSprite = "not-enabled";
        sprites->m_BuyWithMoneySprite = "money";
        sprites->m_BuyWithVirtualMoneySprite = "virtual";
        sprites->m_FacebookSprite = "facebook";
        sprites->m_TwitterSprite = "twitter";

        shop->m_PurchaseUI = panel;
        shop->Init();
        // Texts of our own, so the test does not hang on the localisation table.
        for (auto& [name, item] : byName) {
            // Assigned after Init and before any screen opens. The two prefixes make a title that
            // lands in the description label, or the reverse, visible in a comparison.
            item->SetDisplayName("name:" + name);
            item->SetDescription("desc:" + name);
        }
        shop->buttonClicked.Subscribe([](const ShopParams& p) {
            // The button type is recorded as its number: in the tests below 101 comes from the
            // confirm button and 102 from the back button.
            const auto type = int(std::get<ShopButtonType>(p.at("ButtonType")));
            IShopItem* item = std::get<platform::Ref<IShopItem>>(p.at("Item")).get();
            Seq().push_back("button " + std::to_string(type) + " " +
                            (item ? item->Name() : "none"));
        });
        shop->itemSelected.Subscribe(
            [](IShopItem* item) { Seq().push_back("selected " + item->Name()); });
        shop->itemActivated.Subscribe(
            [](IShopItem* item) { Seq().push_back("activated " + item->Name()); });
        shop->closed.Subscribe([] { Seq().push_back("closed"); });
    }

    std::string Title() const { return panel->m_TitileUI->text; }
    std::string Description() const { return panel->m_DescriptionUI->text; }
    std::string Count() const { return panel->m_ItemCountUI->text; }
    std::string ButtonText() const { return panel->m_ConfirmBtnText->text; }
    std::string Picture() const {
        return static_cast<platform::Image*>(panel->m_ConfirmBtn->targetGraphic.get())->sprite;
    }
    // What the Android side reports after a watched video.
    static void RewardArrives() {
        GameObject* util = GameObject::Find("Util");
        ASSERT_NE(util, nullptr);
        // Delivers the reward by object and method name. It answers the latest request still
        // waiting; with none waiting, the bridge logs an error instead.
        util->SendMessage("GetAndroidMsg", "Rewardaddcoin");
    }
    bool CameraOn() const { return camera->gameObject().activeSelf(); }

    platform::Camera* camera = nullptr;
    ListControl* list = nullptr;
    PurchasePanel* panel = nullptr;
};

// Opens on an item in the middle of the list, so the carousel has to start scrolled: the fifth
// item has four others to its left.
TEST_F(PurchasePanelTest, OpensOnTheFifthItemWithItsTextsAndACountWithoutTheRandomItem) {
    Item("snail")->SetIsActivated(true);
    shop->ShowPurchaseUI(Item("frog"));

    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(CameraOn());
    EXPECT_EQ(list->CurrentItem(), Item("frog"));
    EXPECT_EQ(list->LeftScrolledCount(), 4);
    EXPECT_TRUE(Item("frog")->Trans().gameObject().activeInHierarchy());
    EXPECT_EQ(Title(), "name:frog");
    EXPECT_EQ(Description(), "desc:frog");
    EXPECT_EQ(Picture(), "virtual");
    EXPECT_EQ(ButtonText(), "");
    // cube (always owned) and snail over the eight real characters.
    EXPECT_EQ(Count(), "2 / 8");
}

// Scrolls an open screen through the unlock types and checks both labels, the button's picture and
// its text for the newly centred item.
TEST_F(PurchasePanelTest, TextsAndPictureFollowTheCentredItem) {
    Item("snail")->SetIsActivated(true);
    Item("chick")->SetIsActivated(true);
    shop->ShowPurchaseUI(Item("cube"));
    struct Case {
        const char* item;
        // Also decides which description is expected: a locked item shows its own, an owned one
        // shows an empty text.
        bool locked;
        const char* picture;
        const char* text;
    } cases[] = {
        {"snail", false, "owned", ""}, {"pig2", true, "not-enabled", ""},
        {"chick", false, "owned", ""}, {"rock", true, "not-enabled", ""},
        {"frog", true, "virtual", ""}, {"owl", true, "facebook", ""},
        {"bird", true, "twitter", ""}, {"dice", false, "owned", ""},
    };
    // Each case after a locked Money item, so nothing of its texts lingers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Puts the screen into its fullest state first: a description, the money picture and a
        // button text. A label that the next item fails to overwrite would then keep the snail's
        // text.
        Item("snail")->SetIsActivated(false);
        list->ScrollToItem(Item("snail"));
        EXPECT_EQ(Description(), "desc:snail");
        EXPECT_EQ(Picture(), "money");
        EXPECT_EQ(ButtonText(), "Watch to unlock");
        // Needed for the first case, which expects the snail as owned. There the carousel is asked
        // for the item it already stands on, and the screen must refresh all the same.
        Item("snail")->SetIsActivated(true);

        list->ScrollToItem(Item(c.item));
        EXPECT_EQ(Title(), "name:" + std::string(c.item));
        EXPECT_EQ(Description(), c.locked ? "desc:" + std::string(c.item) : "");
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(ButtonText(), c.text);
    }
}

TEST_F(PurchasePanelTest, ReopeningListensToTheCarouselOnceAndRestoresTheModels) {
    const platform::Vec3 ownScale = Item("pig2")->Trans().localScale();
    // Three rounds of opening and closing before the real one. A listener added on opening and not
    // removed on closing would be counted four times below.
    for (int i = 0; i < 3; ++i) {
        shop->ShowPurchaseUI(Item("pig2"));
        panel->m_BackBtn->Press();
    }
    shop->ShowPurchaseUI(Item("pig2"));
    EXPECT_EQ(list->CurrentItemChanged.size(), 1u);
    EXPECT_EQ(panel->m_BackBtn->onClick.listenerCount(), 1);
    EXPECT_EQ(panel->m_ConfirmBtn->onClick.listenerCount(), 1);
    // The centred model is drawn larger while shown...
    EXPECT_GT(Item("pig2")->Trans().localScale().x, ownScale.x * 1.5f);
    panel->m_BackBtn->Press();
    // ...and goes home at its own size, hidden, the labels emptied.
    EXPECT_EQ(Item("pig2")->Trans().parent(), &container->transform());
    EXPECT_FALSE(Item("pig2")->Trans().gameObject().activeSelf());
    // The enlargement must be undone exactly; if it were not, the model would grow with repeated
    // openings.
    EXPECT_FLOAT_EQ(Item("pig2")->Trans().localScale().x, ownScale.x);
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Description(), "");
    EXPECT_EQ(Count(), "");
    EXPECT_FALSE(CameraOn());
}

TEST_F(PurchasePanelTest, EveryCharacterSpinsAboutTheVerticalWhileShown) {
    shop->ShowPurchaseUI(Item("cube"));
    std::vector<platform::Vec3> before;
    // Keeps the starting directions in the order of shop->Items(), the same order the second loop
    // uses to pair them up.
    for (IShopItem* item : shop->Items()) before.push_back(item->Trans().forward());
    Frames(30);  // half a second at 30 degrees a second
    std::vector<IShopItem*> items = shop->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->Name());
        const platform::Vec3 now = items[i]->Trans().forward();
        // The signed angle about the vertical axis, from the cross and dot products of the two
        // directions on the ground plane. A turn from (0, 0, 1) to (0.259, 0, 0.966) gives
        // atan2(0.259, 0.966), which is 0.262 radians or +15 degrees, so a spin the wrong way
        // fails too.
        const float turned = 57.29578f * std::atan2(before[i].z * now.x - before[i].x * now.z,
                                                    before[i].x * now.x + before[i].z * now.z);
        EXPECT_NEAR(turned, 15, 0.1f);
        // An unchanged height means the turn is about the world's vertical, even for a model that
        // stands tilted.
        EXPECT_NEAR(now.y, before[i].y, 1e-4f);
    }
    panel->m_BackBtn->Press();
    // After closing, ten more frames must leave the direction as it is: the spin ends with the
    // screen.
    const platform::Vec3 still = Item("cube")->Trans().forward();
    Frames(10);
    EXPECT_NEAR(glm::length(Item("cube")->Trans().forward() - still), 0, 1e-5f);
}

TEST_F(PurchasePanelTest, ConfirmingAnOwnedItemReportsThenSavesThenCloses) {
    Item("snail")->SetIsActivated(true);
    shop->ShowPurchaseUI(Item("snail"));
    std::string fileWhenReported;
    // Reads the file at the moment of the report. If the file differs at the end, the save came
    // after the event.
    shop->buttonClicked.Subscribe([&](const ShopParams&) { fileWhenReported = Read(ShopFile()); });
    // Checked inside the event: whoever listens for the closing must already find the panel and
    // the camera off.
    shop->closed.Subscribe([&] {
        EXPECT_FALSE(panel->Visible());
        EXPECT_FALSE(CameraOn());
    });
    // Leaves out anything recorded while opening, so the sequence below belongs to the press
    // alone.
    Seq().clear();
    panel->m_ConfirmBtn->Press();

    EXPECT_EQ(Seq(), (std::vector<std::string>{"send Msg按键调用ConfirmBtn_Clicked",
                                               "button 101 snail", "selected snail", "closed"}));
    EXPECT_EQ(shop->SelectedItem(), Item("snail"));
    EXPECT_NE(Read(ShopFile()), fileWhenReported) << "saved after the report";
    EXPECT_EQ(audio->PlayCount("button"), 1);
    EXPECT_EQ(Title(), "");
}

TEST_F(PurchasePanelTest, ConfirmingALockedMoneyItemUnlocksItWhenTheVideoPaysOut) {
    shop->ShowPurchaseUI(Item("snail"));
    const std::string fileBefore = Read(ShopFile());
    Seq().clear();
    panel->m_ConfirmBtn->Press();
    // For a locked item the press ends with the request for a video. Neither "selected" nor
    // "closed" appears, and the item stays locked until the reward comes.
    EXPECT_EQ(Seq(), (std::vector<std::string>{"send Msg按键调用ConfirmBtn_Clicked",
                                               "button 101 snail", "send Rewardaddcoin"}));
    EXPECT_FALSE(Item("snail")->IsActivated());
    EXPECT_TRUE(panel->Visible());

    Seq().clear();
    RewardArrives();
    EXPECT_TRUE(Item("snail")->IsActivated());
    EXPECT_EQ(Seq(), (std::vector<std::string>{"activated snail"}));
    // Refreshed in place: the screen stays open on the now owned character.
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(Picture(), "owned");
    EXPECT_EQ(ButtonText(), "");
    EXPECT_EQ(Description(), "");
    // Only cube was owned on opening; the reward adds the snail, so the count goes from 1 to 2
    // without the screen being reopened.
    EXPECT_EQ(Count(), "2 / 8");
    EXPECT_EQ(Read(ShopFile()), fileBefore) << "the next save writes it, not the reward";
    // One report, one reward.
    RewardArrives();
    EXPECT_TRUE(log->HasError("参数异常或未注册Action:Rewardaddcoin"));
}

TEST_F(PurchasePanelTest, TheLatestVideoRequestIsTheOneRewarded) {
    // Turned into a Money item so that there are two characters for which a video can be
    // requested.
    Item("pig2")->SetUnlockType(ItemUnlockType::Money);
    shop->ShowPurchaseUI(Item("snail"));
    panel->m_ConfirmBtn->Press();
    list->ScrollToItem(Item("pig2"));
    panel->m_ConfirmBtn->Press();
    // One reward for two requests: the second request has replaced the first, so the snail goes
    // without.
    RewardArrives();
    EXPECT_FALSE(Item("snail")->IsActivated());
    EXPECT_TRUE(Item("pig2")->IsActivated());
}

TEST_F(PurchasePanelTest, ARewardAfterClosingStillUnlocksButRefreshesNothing) {
    shop->ShowPurchaseUI(Item("snail"));
    panel->m_ConfirmBtn->Press();
    // Closes the screen while the video request is still waiting for its answer.
    panel->m_BackBtn->Press();
    ASSERT_FALSE(panel->Visible());

    Seq().clear();
    RewardArrives();
    EXPECT_TRUE(Item("snail")->IsActivated());
    EXPECT_EQ(Seq(), (std::vector<std::string>{"activated snail"}));
    // The labels were emptied on closing and must stay empty. The reward changes the item but may
    // not write into a hidden screen.
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Count(), "");
    EXPECT_FALSE(panel->Visible());
}

// None of these five is a Money item, so confirming sends the notice and the button event and
// stops there: no video request, no choice and no closing.
TEST_F(PurchasePanelTest, ConfirmingOtherLockedItemsOnlyReports) {
    for (const char* name : {"pig2", "frog", "owl", "bird", "rock"}) {
        SCOPED_TRACE(name);
        shop->ShowPurchaseUI(Item(name));
        Seq().clear();
        panel->m_ConfirmBtn->Press();
        EXPECT_EQ(Seq(), (std::vector<std::string>{"send Msg按键调用ConfirmBtn_Clicked",
                                                   "button 101 " + std::string(name)}));
        EXPECT_FALSE(Item(name)->IsActivated());
        EXPECT_TRUE(panel->Visible());
        EXPECT_EQ(shop->SelectedItem(), nullptr);
        // Closes the screen so that the next name starts from a fresh opening.
        panel->m_BackBtn->Press();
    }
}

TEST_F(PurchasePanelTest, BackReportsTheCentredItemAndClosesWithoutChoosing) {
    Item("snail")->SetIsActivated(true);
    // The chosen item and the centred one are made different on purpose: the event has to name the
    // snail from the carousel, while the shop's choice has to remain the cube.
    shop->SetSelectedItem(Item("cube"));
    shop->ShowPurchaseUI(Item("cube"));
    list->ScrollToItem(Item("snail"));
    Seq().clear();
    panel->m_BackBtn->Press();

    EXPECT_EQ(Seq(), (std::vector<std::string>{"send Msg按键调用CancelBtn_Clicked",
                                               "button 102 snail", "closed"}));
    EXPECT_EQ(shop->SelectedItem(), Item("cube"));
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(CameraOn());
    EXPECT_EQ(audio->PlayCount("button"), 1);
    EXPECT_EQ(Item("snail")->Trans().parent(), &container->transform());
}

TEST_F(PurchasePanelTest, ConfirmWithNothingCentredOnlySendsTheNotice) {
    // Never opened: the carousel is empty.
    panel->ConfirmBtn_Clicked();
    // The notice goes out before the handler looks at the centred item. With none there, it stops
    // before the click sound and the button event.
    EXPECT_EQ(Seq(), (std::vector<std::string>{"send Msg按键调用ConfirmBtn_Clicked"}));
    EXPECT_EQ(audio->PlayCount("button"), 0);
}

}  // namespace
