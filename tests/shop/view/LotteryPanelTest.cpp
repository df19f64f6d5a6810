// The lottery screen over a small shop: the draw on opening, the delayed
// presentation and its spin, the three buttons and the share picture.
#include "shop/view/NxLotteryPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shop/ShopFixture.h"
#include "shop/view/ListControl.h"
#include "shop/view/ShopScreenShotUtil.h"

namespace {

using namespace shop_testing;
using MoravelGame::Tools::Shop::View::ListControl;
using MoravelGame::Tools::Shop::View::LotteryPanel;
using MoravelGame::Tools::Shop::View::NxLotteryPanel;
using MoravelGame::Tools::Shop::View::ShopScreenShotUtil;
using platform::GameObject;
using platform::Vec3;

// One constant-level mono clip of 441 samples at 44100 Hz, so 10 ms long. The content does not
// matter: the tests count plays by the clip's name, as in PlayCount("jingle").
platform::AudioClipPtr Clip(const std::string& name) {
    return platform::AudioClip::FromFloat(name, std::vector<float>(441, 0.1f), 1, 44100);
}

// The Android side as a list of what it was handed.
class RecordingSide : public platform::AndroidStandIn {
  public:
    // Static because the bridge builds its own instance from the registered factory and no test
    // holds a pointer to it. The list therefore outlives a test, and SetUp has to empty it.
    static inline std::vector<std::string> sent;
    void Call(std::string_view, std::string_view text) override { sent.emplace_back(text); }
};

// The angle in degrees between two rotations.
float AngleBetween(const platform::Quat& a, const platform::Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // matters too: rounding can push the dot product of two equal rotations slightly above 1, and
    // acos would then return NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle, so a dot of 0.7071 gives 45 degrees from
    // acos and 90 as the result.
    return 2.0f * std::acos(dot) * platform::kRad2Deg;
}

// SetUp resets the records and puts the recording side behind the bridge. Each test then calls
// Build, which creates the scene objects, wires them into the shop and subscribes to its events.
// The pointers below mean nothing until Build has run.
class LotteryPanelTest : public ShopSceneTest {
  protected:
    void SetUp() override {
        ShopSceneTest::SetUp();
        closedCount = 0;
        buttons.clear();
        buttonItems.clear();
        RecordingSide::sent.clear();
        platform::JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                              [] { return std::make_unique<RecordingSide>(); });
    }
    void TearDown() override {
        platform::JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                              nullptr);
        ShopSceneTest::TearDown();
    }

    // The shop with the screen as its lottery UI, the way the scene wires it.
    template <class Panel = NxLotteryPanel>
    Panel* Build(const std::vector<ModelEntry>& roster = Roster()) {
        // The shop is initialised by hand further down, after its camera, clip and lottery screen
        // have been assigned.
        MakeShop(roster, false);
        // As in the game: the models wait hidden until a screen shows them.
        for (auto& [key, item] : byName) item->Trans().gameObject().SetActive(false);
        shop->m_ButtonAudioClip = Clip("tap");
        auto* music = GameObject::Create("Music")->AddComponent<MusicControl>();
        // The tests look for this clip under the name "jingle". It is expected to play once per
        // presentation, for a new character and for an owned one alike.
        music->newCharactorClip = Clip("jingle");

        GameObject* eye = GameObject::Create("ShopCamera");
        eye->transform().setPosition({0, 1, -10});
        camera = eye->AddComponent<platform::Camera>();
        shop->m_Camera = camera;

        GameObject* row = GameObject::Create("LotteryRow");
        list = row->AddComponent<ListControl>();
        list->m_Camera = camera;
        list->m_EnableDrag = false;
        row->SetActive(false);

        GameObject* root = GameObject::Create("LotteryPanel");
        group = GameObject::Create("ItemPanel");
        group->transform().SetParent(&root->transform());
        name = GameObject::Create("Name")->AddComponent<platform::Text>();
        name->transform().SetParent(&group->transform());
        newLabel = GameObject::Create("New")->AddComponent<platform::Text>();
        newLabel->transform().SetParent(&group->transform());
        // Has to start hidden, because Presented() takes this object's active flag as half of its
        // evidence that the show has happened.
        group->SetActive(false);
        // Both effects are created outside the panel's hierarchy. Hiding the panel's object does
        // not change their own active flags, so the tests that find them off after closing prove
        // they were switched off themselves.
        sparkle = GameObject::Create("ParticleLottery");
        sparkle->SetActive(false);
        stars = GameObject::Create("ParticleNew");
        stars->SetActive(false);

        auto* panel = root->AddComponent<Panel>();
        panel->m_ItemPanel = &group->transform();
        panel->m_ItemContainer = list;
        panel->m_ItemName = name;
        panel->m_NewItemLabel = newLabel;
        // The branch depends on the template parameter, so for a plain LotteryPanel it is
        // discarded at compile time and that class needs no particle fields.
        if constexpr (std::is_same_v<Panel, NxLotteryPanel>) {
            panel->m_ParticleLottery = &sparkle->transform();
            panel->m_ParticleNew = &stars->transform();
        }
        root->SetActive(false);
        shop->m_LotteryUI = panel;

        GameObject* shot = GameObject::Create("ShopScreenShot");
        shot->AddComponent<ShopScreenShotUtil>()->captureCamera = camera;

        // Runs after all the wiring above, so the shop finds its screen, camera and list in place.
        // The recorders are subscribed afterwards and see only what happens from then on.
        shop->Init();
        shop->closed.Subscribe([this] { ++closedCount; });
        shop->buttonClicked.Subscribe([this](const ShopParams& p) {
            // Both lookups are strict: at() throws for a missing key and std::get throws for a
            // value of another type, so a badly built parameter set fails the test instead of
            // being recorded as something else.
            buttons.push_back(std::get<ShopButtonType>(p.at("ButtonType")));
            buttonItems.push_back(std::get<platform::Ref<IShopItem>>(p.at("Item")).get());
        });
        // Drops anything played during set-up, so PlayCount in a test counts from the finished
        // scene.
        audio->ClearHistory();
        return panel;
    }

    // A fresh scene for the next case of a table.
    void Restart(int caseIndex) {
        // The framework has already run SetUp for case 0, and it will run TearDown after the last
        // case. Only the changes between cases are done here, which keeps the calls paired. Build
        // must be called again afterwards, since the old pointers belong to the scene that was
        // torn down.
        if (caseIndex == 0) return;
        TearDown();
        SetUp();
    }
    bool HasWarning(std::string_view text) const {
        for (const std::string& w : log->warnings())
            if (w.find(text) != std::string::npos) return true;
        return false;
    }

    void OwnAllLotteryItems() {
        // Sets the flags on the items and then saves, so the file and the items in memory agree
        // before the screen opens.
        for (IShopItem* item : shop->LotteryItems()) item->SetIsActivated(true);
        shop->SaveConfig();
    }

    // Game time since the panel opened, stepped one frame at a time.
    void RunFor(float seconds) {
        // Measured on the scaled clock: at a time scale of 0.5 the same number of seconds takes
        // twice as many frames. Whole frames are stepped, so the end can lie up to one frame past
        // the target. A time scale of 0 would keep the loop running for ever.
        const float until = platform::Time::time() + seconds;
        while (platform::Time::time() < until) Frames(1);
    }
    // Both halves are needed. With no lottery item the group still appears while the list stays
    // empty, and that does not count as a presentation.
    bool Presented() const { return group->activeSelf() && list->CurrentItem() != nullptr; }

    platform::Camera* camera = nullptr;
    ListControl* list = nullptr;
    GameObject* group = nullptr;
    platform::Text* name = nullptr;
    platform::Text* newLabel = nullptr;
    GameObject* sparkle = nullptr;
    GameObject* stars = nullptr;
    int closedCount = 0;
    std::vector<ShopButtonType> buttons;
    // Runs parallel to buttons: entry i is the item that was reported with button i, or null if
    // the event carried none.
    std::vector<IShopItem*> buttonItems;
};

// The draw happens as the screen opens; the presentation waits for the delay
// in game time, so a slowed game waits longer in real time.
TEST_F(LotteryPanelTest, DrawsOnOpeningAndPresentsAfterTheDelayOfGameTime) {
    int n = 0;
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        Restart(n++);
        NxLotteryPanel* panel = Build();
        // Set before the screen opens, so the whole delay runs at this scale.
        platform::Time::setTimeScale(timeScale);
        shop->ShowLotteryUI();

        IShopItem* drawn = panel->NewItem();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->UnlockType(), ItemUnlockType::Lottery);
        EXPECT_TRUE(drawn->IsActivated());
        EXPECT_TRUE(panel->IsNewUnlocked());
        // Read back from the file straight after opening, long before the presentation: a player
        // who leaves during the show keeps the character.
        EXPECT_TRUE(ShopConfigHelper::LoadConfig().at(drawn->Name())) << "saved at the draw";
        EXPECT_TRUE(panel->gameObject().activeSelf());
        EXPECT_TRUE(camera->gameObject().activeSelf());

        // Brackets the delay. Nothing may show at about 1.95 seconds of game time, and a further
        // 0.1 second has to bring the model, which puts the delay at about 2 seconds for both time
        // scales.
        RunFor(1.95f);
        EXPECT_FALSE(Presented());
        EXPECT_FALSE(drawn->Trans().gameObject().activeSelf()) << "the model waits for the show";
        RunFor(0.1f);
        ASSERT_TRUE(Presented());
        EXPECT_EQ(list->CurrentItem(), drawn);
        EXPECT_EQ(drawn->Trans().parent(), &list->transform());
        EXPECT_TRUE(drawn->Trans().gameObject().activeSelf());
        EXPECT_EQ(name->text, drawn->DisplayName());
        EXPECT_TRUE(panel->IsSpinning());
        // Back to normal speed before Restart builds the next scene.
        platform::Time::setTimeScale(1);
    }
}

// New or already owned: the label and the second effect only for a new one;
// either way the file is written again, with fresh tokens and the same flags.
TEST_F(LotteryPanelTest, OnlyANewCharacterGetsTheLabelAndTheSecondEffect) {
    int n = 0;
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        Restart(n++);
        NxLotteryPanel* panel = Build();
        if (owned) OwnAllLotteryItems();
        // Makes sure a file exists in both cases, so there is a text and a set of flags to compare
        // with after the draw.
        shop->SaveConfig();
        const std::string before = Read(ShopFile());
        const auto flagsBefore = ShopConfigHelper::LoadConfig();

        shop->ShowLotteryUI();
        RunFor(2.1f);
        ASSERT_TRUE(Presented());
        EXPECT_EQ(panel->IsNewUnlocked(), !owned);
        EXPECT_EQ(newLabel->gameObject().activeSelf(), !owned);
        EXPECT_TRUE(sparkle->activeSelf());
        EXPECT_EQ(stars->activeSelf(), !owned);
        EXPECT_EQ(audio->PlayCount("jingle"), 1);
        EXPECT_TRUE(panel->NewItem()->IsActivated());

        const std::string after = Read(ShopFile());
        // The bytes differ even when no flag has changed, so this shows only that a save took
        // place. What was saved has to be compared through LoadConfig below.
        EXPECT_NE(after, before);
        if (owned) {
            EXPECT_EQ(ShopConfigHelper::LoadConfig(), flagsBefore);
        } else {
            // The old flags plus the drawn character. Comparing the loaded entries against this
            // copy also catches a draw that switched on some other character.
            auto expected = flagsBefore;
            expected[panel->NewItem()->Name()] = true;
            for (const auto& [key, value] : ShopConfigHelper::LoadConfig())
                EXPECT_EQ(value, expected[key]) << key;
        }
    }
}

// A lottery bought with gold was drawn and stored with the payment: the
// screen presents that draw as a fresh one would be, and draws no second one.
TEST_F(LotteryPanelTest, APaidDrawIsPresentedNotDrawnAgain) {
    NxLotteryPanel* panel = Build();
    bool isNew = false;
    IShopItem* paid = shop->PaidLottery(0, isNew);
    ASSERT_NE(paid, nullptr);
    // Since a save changes the bytes even with equal flags, an identical text later on proves that
    // the file was not written at all, not merely that the same character was drawn.
    const std::string saved = Read(ShopFile());

    shop->ShowLotteryUI();
    EXPECT_EQ(panel->NewItem(), paid);
    EXPECT_TRUE(panel->IsNewUnlocked());
    // The second effect is already on before the delay has passed, whereas the label is checked
    // only after the presentation.
    EXPECT_TRUE(stars->activeSelf());
    RunFor(2.1f);
    ASSERT_TRUE(Presented());
    EXPECT_EQ(list->CurrentItem(), paid);
    EXPECT_TRUE(newLabel->gameObject().activeSelf());
    EXPECT_EQ(Read(ShopFile()), saved) << "no second draw saved";

    // Opened again without a payment, the screen draws for itself.
    panel->CancelBtn_OnClick();
    // The paid draw was used up by the first opening, so this one draws and saves, and the file
    // text changes.
    shop->ShowLotteryUI();
    EXPECT_NE(Read(ShopFile()), saved);
}

// 1000 degrees a second at first, 5 less every frame, never below 40.
TEST_F(LotteryPanelTest, TheSpinSlowsByFivePerFrameDownToForty) {
    NxLotteryPanel* panel = Build();
    shop->ShowLotteryUI();
    // Steps single frames to stop on the very frame of the presentation. RunFor could run past it,
    // and the frame counts below would be off. The limit of 200 frames ends the loop if nothing is
    // ever presented.
    for (int i = 0; i < 200 && !Presented(); ++i) Frames(1);
    ASSERT_TRUE(Presented());
    // Two turns came with the presentation: one at once, at 1000 degrees a
    // second, and one at the end of that frame.
    EXPECT_EQ(panel->SpinSpeed(), LotteryPanel::MAX_SPEED - 2 * LotteryPanel::ACCLERATION);
    platform::Transform& model = panel->NewItem()->Trans();
    int at = 0;
    // The samples cover the slope and the floor: 990 at frame 0, 890 at 20 and 490 at 100. At 190
    // the formula gives 1000 - 5 * 192 = 40, exactly the lower limit, and at 250 the limit holds.
    for (int framesIn : {0, 20, 100, 190, 250}) {
        SCOPED_TRACE(framesIn);
        // The variable at counts the frames already run, including the one used for measuring.
        // After the first sample it is 1, so reaching frame 20 takes 19 more.
        Frames(framesIn - at);
        const float speed = panel->SpinSpeed();
        EXPECT_EQ(speed, std::max(LotteryPanel::MAX_SPEED - 5.0f * float(framesIn + 2), 40.0f));
        const platform::Quat q0 = model.rotation();
        Frames(1);
        at = framesIn + 1;
        // A frame turns the model by the speed it had before that frame, over a sixtieth of a
        // second: 990 degrees a second makes 16.5 degrees.
        EXPECT_NEAR(AngleBetween(q0, model.rotation()), speed / 60.0f, 0.02f);
    }
    EXPECT_EQ(panel->SpinSpeed(), LotteryPanel::MIN_SPEED);
}

// Back mid-spin puts the model back as it stood; closing during the show
// leaves nothing to be presented later.
TEST_F(LotteryPanelTest, ClosingRestoresTheModelAndCancelsAPendingPresentation) {
    struct Case {
        const char* what;
        float closeAfter;
    };
    int n = 0;
    // The delay is about 2 seconds, so 2.6 closes while the model is turning and 1.0 closes while
    // the presentation is still pending.
    for (const Case c : {Case{"mid-spin", 2.6f}, Case{"during the show", 1.0f}}) {
        SCOPED_TRACE(c.what);
        Restart(n++);
        NxLotteryPanel* panel = Build();
        for (IShopItem* item : shop->LotteryItems()) {
            // A tilted pose and an unusual scale, so that a reset to default values could not pass
            // for a restored model.
            item->Trans().setEulerAngles({10, 30, 0});
            item->Trans().setLocalScale(Vec3(0.7f));
        }
        const platform::Quat start = platform::QuatFromEuler({10, 30, 0});
        shop->ShowLotteryUI();
        IShopItem* drawn = panel->NewItem();
        RunFor(c.closeAfter);
        if (Presented()) {
            EXPECT_GT(AngleBetween(start, drawn->Trans().rotation()), 1.0f) << "it spins";
        }
        panel->CancelBtn_OnClick();
        EXPECT_FALSE(panel->IsSpinning());
        // For the early close this runs to about 3 seconds after opening, beyond the delay, so a
        // presentation that had survived the closing would show up in the checks below.
        RunFor(2.0f);

        EXPECT_LT(AngleBetween(start, drawn->Trans().rotation()), 0.05f);
        EXPECT_EQ(drawn->Trans().parent(), &container->transform());
        EXPECT_FALSE(drawn->Trans().gameObject().activeSelf());
        EXPECT_NEAR(drawn->Trans().localScale().x, 0.7f, 1e-5f);
        EXPECT_TRUE(list->Items().empty());
        EXPECT_FALSE(group->activeSelf());
        EXPECT_FALSE(newLabel->gameObject().activeSelf());
        EXPECT_EQ(name->text, "");
        EXPECT_FALSE(sparkle->activeSelf());
        EXPECT_FALSE(stars->activeSelf());
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_FALSE(camera->gameObject().activeSelf());
        EXPECT_EQ(closedCount, 1);
    }
}

// Hidden by something other than its buttons, mid-spin: the model still goes home.
TEST_F(LotteryPanelTest, HidingTheScreenFromOutsideStillPutsTheModelBack) {
    NxLotteryPanel* panel = Build();
    for (IShopItem* item : shop->LotteryItems()) item->Trans().setEulerAngles({0, 45, 0});
    shop->ShowLotteryUI();
    RunFor(2.5f);
    ASSERT_TRUE(panel->IsSpinning());
    IShopItem* drawn = panel->NewItem();

    // No button handler runs here, so the clean-up has to follow from the object being
    // deactivated.
    panel->gameObject().SetActive(false);
    Frames(5);
    EXPECT_FALSE(panel->IsSpinning());
    EXPECT_LT(AngleBetween(platform::QuatFromEuler({0, 45, 0}), drawn->Trans().rotation()), 0.05f);
    EXPECT_EQ(drawn->Trans().parent(), &container->transform());
    EXPECT_FALSE(drawn->Trans().gameObject().activeSelf());
    EXPECT_FALSE(sparkle->activeSelf());
}

// Runs the same draw twice and leaves once by each button. Either way there must be one event, one
// click sound, one notice and one closing; only the saved choice differs.
TEST_F(LotteryPanelTest, ConfirmChoosesTheDrawnCharacterAndBackKeepsTheOldChoice) {
    int n = 0;
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        Restart(n++);
        NxLotteryPanel* panel = Build();
        IShopItem* before = shop->SelectedItem();
        shop->ShowLotteryUI();
        RunFor(2.1f);
        IShopItem* drawn = panel->NewItem();
        ASSERT_TRUE(Presented());

        if (confirm)
            panel->ConfirmBtn_OnClick();
        else
            panel->CancelBtn_OnClick();

        const ShopButtonType expected =
            confirm ? ShopButtonType::Lottery_Confirm : ShopButtonType::Lottery_Cancel;
        EXPECT_EQ(buttons, std::vector<ShopButtonType>{expected});
        EXPECT_EQ(buttonItems, std::vector<IShopItem*>{drawn});
        EXPECT_EQ(audio->PlayCount("tap"), 1);
        // The notice is a fixed prefix followed by the handler's name, compared as an exact
        // string.
        const std::string notice =
            std::string("Msg按键调用") + (confirm ? "ConfirmBtn_OnClick" : "CancelBtn_OnClick");
        EXPECT_EQ(RecordingSide::sent, std::vector<std::string>{notice});
        EXPECT_EQ(closedCount, 1);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_TRUE(drawn->IsActivated()) << "the draw is kept either way";

        // The choice in memory is cleared first, so what SelectedItem returns afterwards can only
        // have come from the file.
        shop->SetSelectedItem(nullptr);
        ShopConfigHelper::LoadConfig();  // sets the shop's choice from the file
        EXPECT_EQ(shop->SelectedItem(), confirm ? drawn : before);
    }
}

// Share reports the button, writes the picture and keeps the screen open;
// a second share writes over the same file.
TEST_F(LotteryPanelTest, ShareWritesOnePictureAndComposesTheLocalisedText) {
    platform::Screen::SetSize(1080, 1920);
    NxLotteryPanel* panel = Build();
    std::vector<std::string> sharedTexts, sharedPaths;
    panel->shared.Subscribe([&](const std::string& text, const std::string& path) {
        sharedTexts.push_back(text);
        sharedPaths.push_back(path);
    });
    shop->ShowLotteryUI();
    RunFor(2.1f);
    IShopItem* drawn = panel->NewItem();
    ASSERT_TRUE(Presented());

    const std::string path = platform::Files::Combine(dataDir, "ShopLotteryShare.png");
    EXPECT_EQ(ShopScreenShotUtil::GetPicturePath(), path);
    const std::string stale = "an older picture";
    // Plants a file at the target path, so the first share already has to replace something.
    ASSERT_TRUE(platform::Files::WriteAllText(path, stale));
    RecordingSide::sent.clear();

    for (int share = 1; share <= 2; ++share) {
        SCOPED_TRACE(share);
        panel->ShareBtn_OnClick();
        // Gives the capture some frames to finish before the file is read.
        Frames(10);
        const std::string bytes = Read(path);
        ASSERT_NE(bytes, stale);
        // The starting size is irrelevant: LoadImage takes on the size of the decoded picture, so
        // the checks below measure the file itself.
        platform::Texture2D picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
        EXPECT_EQ(picture.width(), 240);
        EXPECT_EQ(picture.height(), 426);
    }
    std::vector<std::string> files;
    // Skips the XML files beside the picture. Whatever else lies in the directory must be that one
    // picture, so a share that wrote under a second name would fail here.
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().extension() != ".xml" && e.is_regular_file())
            files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"ShopLotteryShare.png"});

    EXPECT_EQ(buttons, std::vector<ShopButtonType>(2, ShopButtonType::Lottery_Share));
    EXPECT_EQ(buttonItems, std::vector<IShopItem*>(2, drawn));
    EXPECT_TRUE(RecordingSide::sent.empty()) << "share sends no notice";
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(closedCount, 0);

    const std::string text = Localization::GetText("ShopShareContent") + drawn->DisplayName() +
                             Localization::GetText("Comment");
    EXPECT_EQ(panel->ShareText(), text);
    EXPECT_NE(text.find(drawn->DisplayName()), std::string::npos);
    EXPECT_EQ(sharedTexts, std::vector<std::string>(2, text));
    EXPECT_EQ(sharedPaths, std::vector<std::string>(2, path));
}

// The height is 240 * h / w with the fraction dropped: 1080 x 1920 gives 426.67 and so 426, and
// 1170 x 2532 gives 519.38 and so 519. A landscape screen follows the same rule, 1920 x 1080
// giving 135.
TEST_F(LotteryPanelTest, PictureIs240WideWithTheScreensAspect) {
    struct Case {
        int w, h, pictureH;
    };
    for (const Case c : {Case{1080, 1920, 426}, Case{1440, 2560, 426}, Case{720, 1280, 426},
                         Case{1080, 2340, 520}, Case{1170, 2532, 519}, Case{1920, 1080, 135}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ShopScreenShotUtil::Size s = ShopScreenShotUtil::PictureSize(c.w, c.h);
        EXPECT_EQ(s.width, 240);
        EXPECT_EQ(s.height, c.pictureH);
    }
    // A screen width of 0 must yield height 0 rather than a division by zero.
    EXPECT_EQ(ShopScreenShotUtil::PictureSize(0, 1920).height, 0);
}

// Without a camera, or without the component, the share logs and writes nothing.
TEST_F(LotteryPanelTest, ShareWithoutACaptureCameraWritesNothing) {
    NxLotteryPanel* panel = Build();
    // Comes after Build, because Build assigns a camera to the screenshot component.
    ShopScreenShotUtil::SetCaptureCamera(nullptr);
    shop->ShowLotteryUI();
    RunFor(2.1f);
    panel->ShareBtn_OnClick();
    EXPECT_FALSE(platform::Files::Exists(ShopScreenShotUtil::GetPicturePath()));
    EXPECT_TRUE(log->HasError("captureCamera is not set"));
    // The press is reported even though no picture could be made.
    EXPECT_EQ(buttons, std::vector<ShopButtonType>{ShopButtonType::Lottery_Share});
}

// No lottery item: nothing is drawn, the screen still offers the way back,
// and confirming does not wipe out the player's choice.
TEST_F(LotteryPanelTest, WithoutLotteryItemsNothingIsDrawnAndTheChoiceStays) {
    std::vector<ModelEntry> roster;
    for (const ModelEntry& e : Roster())
        if (e.type != ItemUnlockType::Lottery) roster.push_back(e);
    NxLotteryPanel* panel = Build(roster);
    // Gives the player a choice that the confirmation below could overwrite with nothing.
    shop->OnItemSelected(Item("snail"));

    shop->ShowLotteryUI();
    EXPECT_EQ(panel->NewItem(), nullptr);
    EXPECT_FALSE(panel->IsNewUnlocked());
    EXPECT_TRUE(HasWarning("no lottery item"));
    RunFor(2.1f);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(list->Items().empty());
    EXPECT_FALSE(newLabel->gameObject().activeSelf());
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_EQ(name->text, "");

    panel->ConfirmBtn_OnClick();
    EXPECT_EQ(closedCount, 1);
    // Clears the choice in memory, so finding the snail again shows that the file still held it
    // after confirming with no drawn item.
    shop->SetSelectedItem(nullptr);
    ShopConfigHelper::LoadConfig();
    EXPECT_EQ(shop->SelectedItem(), Item("snail"));
}

// The plain screen draws only when asked to.
TEST_F(LotteryPanelTest, APlainLotteryScreenDoesNotDrawOnOpening) {
    LotteryPanel* panel = Build<LotteryPanel>();
    shop->ShowLotteryUI();
    // Well past the delay, so a draw started by the opening would have been presented by now.
    RunFor(3.0f);
    EXPECT_EQ(panel->NewItem(), nullptr);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(Owned(), (std::vector<std::string>{"cube", "Random"}));

    // The draw itself happens within the call, as NewItem is set at once; the presentation still
    // waits for the delay.
    panel->BeginLottery();
    ASSERT_NE(panel->NewItem(), nullptr);
    RunFor(2.1f);
    EXPECT_TRUE(Presented());
}

}  // namespace
