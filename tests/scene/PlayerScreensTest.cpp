// The players' own screens in the real Game scene: the settings (each switch
// and what it silences, the language followed at once by what is shown, the
// developer's screen only in developer builds), the ranks table, the buzz of a
// death, and the buttons a desktop has no use for.
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "core/UIControl.h"
#include "localization/Localization.h"
#include "persistence/MyConfiguration.h"
#include "persistence/RankTable.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "scene/GameScene.h"
#include "shop/IShopItem.h"
#include "shop/Shop.h"
#include "support/SceneFixture.h"

namespace {

using MoravelGame::Tools::Shop::Shop;
using platform::GameObject;

// Builds the whole Game scene on a silent audio backend and plays it by clicking named buttons and
// stepping frames. Buttons are looked up by name among the shown objects, so a press also proves
// that its screen is up. A press only changes the game state; the panels follow in later frames,
// which is why the tests step a fixed number of frames before they read a screen. Expectations are
// then checked on the texts shown, the saved settings and ranks, the backend's record of clips,
// and the haptics count. The Android fixture reuses all of this and changes only the platform,
// before the scene is built.
class PlayerScreensTest : public testing_support::SceneTest {
  protected:
    // The order matters: the backend, the platform override and the first-start flag must all be
    // in place before BuildGameScene, because the scene comes up according to them.
    void SetUp() override {
        SceneTest::SetUp();
        audio = &platform::Audio::UseNullBackend();
        BeforeBuild();
        // Not a first start: the game comes up on the menu.
        MyConfiguration::SetIsFirst();
        parts = scene::BuildGameScene(*scene);
        ASSERT_TRUE(RunUntil(GameState::MENU, 300));
        Frames(40);  // the watch brings the menu up, its entry plays
    }

    // A hook for derived fixtures, called after the base set-up and before the scene exists;
    // whatever must shape the building goes here.
    virtual void BeforeBuild() {}

    // Looks at the state before each frame, so a state that is already current returns true with
    // no frame run. Callers that need the screens to catch up step further frames themselves.
    bool RunUntil(GameState s, int limit) {
        for (int i = 0; i < limit && GameStatus::currentState != s; ++i) Frames(1);
        return GameStatus::currentState == s;
    }
    // The object of that name under t, shown or not (shownOnly: only shown ones).
    static GameObject* Find(platform::Transform& t, std::string_view name, bool shownOnly) {
        // Depth first: a child is compared before its own children, and the first match wins. With
        // shownOnly a hidden object is skipped together with everything under it, so a name used
        // on several panels, such as BackButton, resolves to the one on the open panel. The root t
        // itself is not tested.
        for (platform::Transform* child : t.children()) {
            GameObject& o = child->gameObject();
            if (shownOnly && !o.activeSelf()) continue;
            if (o.name() == name) return &o;
            if (GameObject* found = Find(*child, name, shownOnly)) return found;
        }
        return nullptr;
    }
    GameObject* Shown(std::string_view name) { return Find(parts.panels->transform(), name, true); }
    GameObject* Anywhere(std::string_view name) {
        return Find(parts.panels->transform(), name, false);
    }
    // Presses the shown button, again each frame (a panel takes no press during
    // its entry), until done() holds; false when it never does.
    template <class Done>
    bool PressUntil(const char* name, Done done, int limit = 180) {
        // The button is looked up again each frame, since it may not be shown yet. done() is asked
        // only after a click and a frame, so a condition that already holds still costs one round.
        // Repeated clicks suit a button that leads away; a switch could flip back, so it goes
        // through Tap.
        for (int i = 0; i < limit; ++i) {
            if (GameObject* o = Shown(name))
                if (auto* button = o->GetComponent<platform::Button>())
                    platform::UiTesting::Click(*button);
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    bool Press(const char* name) {
        // Any change of state ends the press, so callers check separately which state was reached.
        const GameState before = GameStatus::currentState;
        return PressUntil(name, [&] { return GameStatus::currentState != before; });
    }
    // One press of a button on a screen that stays (a switch).
    bool Tap(const char* name) {
        // Clicks once only and reports a refused click as false, so the caller must have waited
        // out the panel's entry first.
        GameObject* o = Shown(name);
        auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
        if (!button || !platform::UiTesting::Click(*button)) return false;
        Frames(1);
        return true;
    }
    std::string TextOf(const char* object) {
        GameObject* o = Shown(object);
        auto* t = o ? o->GetComponentInChildren<platform::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static std::string Cell(GameObject* row, const char* name) {
        // Looks under the given row only, because each row has cells of the same names.
        platform::Transform* t = row->transform().Find(name);
        return t ? t->gameObject().GetComponent<platform::Text>()->text : "<none>";
    }
    void OpenSettings() {
        ASSERT_TRUE(Press("SetButton"));
        ASSERT_EQ(GameStatus::currentState, GameState::SET);
        Frames(40);  // shown at the next watch, then its entry
        ASSERT_NE(Shown("SettingsPanel"), nullptr);
    }

    // Points at the backend that Audio handed out by reference; the fixture does not delete it.
    platform::NullAudioBackend* audio = nullptr;
    scene::GameSceneParts parts;
};

TEST_F(PlayerScreensTest, LanguageSwitchRenamesWhatIsShownAtOnceAndIsKept) {
    EXPECT_EQ(Localization::Language(), "EN") << "an English system starts in English";
    EXPECT_EQ(TextOf("StartButton"), "PLAY");
    OpenSettings();
    // The title object is kept across the switch, so the later checks show that this same text was
    // changed in place.
    platform::Transform* titleAt = Shown("SettingsPanel")->transform().Find("Content/Title");
    ASSERT_NE(titleAt, nullptr);
    GameObject* title = &titleAt->gameObject();
    EXPECT_EQ(title->GetComponent<platform::Text>()->text, "Settings");

    ASSERT_TRUE(Tap("ChineseButton"));
    EXPECT_EQ(title->GetComponent<platform::Text>()->text, "设置");
    EXPECT_EQ(TextOf("MusicSwitch"), "开");
    EXPECT_EQ(MyConfiguration::GetLanguage(), "CN");
    EXPECT_EQ(Shop::Inst()->Language(), platform::SystemLanguage::Chinese);
    // The expected name is built from the item's object name plus "_Name", looked up in the
    // language now set.
    EXPECT_EQ(
        Shop::Inst()->DefaultItem()->DisplayName(),
        Localization::GetText(Shop::Inst()->DefaultItem()->Trans().gameObject().name() + "_Name"));
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 60));
    Frames(10);
    EXPECT_EQ(TextOf("StartButton"), "开始");
    EXPECT_NE(Shown("TapHintCN"), nullptr) << "the menu's picture follows too";
    EXPECT_EQ(Shown("TapHintEN"), nullptr);

    ASSERT_TRUE(Press("SetButton"));
    Frames(40);
    ASSERT_TRUE(Tap("EnglishButton"));
    EXPECT_EQ(title->GetComponent<platform::Text>()->text, "Settings");
    EXPECT_EQ(MyConfiguration::GetLanguage(), "EN");
    // Turns each error logged during the test into a failure of its own.
    for (const std::string& e : log->errors()) ADD_FAILURE() << e;
}

TEST_F(PlayerScreensTest, MusicAndEffectsAreTwoSwitchesEachSilencingItsOwn) {
    OpenSettings();
    ASSERT_TRUE(audio->IsClipPlaying("background"));
    EXPECT_FLOAT_EQ(audio->EffectiveVolumeOf("background"), 1);

    ASSERT_TRUE(Tap("MusicSwitch"));
    Frames(1);
    EXPECT_FALSE(MyConfiguration::GetMusic());
    EXPECT_EQ(TextOf("MusicSwitch"), "Off");
    EXPECT_FLOAT_EQ(audio->EffectiveVolumeOf("background"), 0) << "the music is silent";
    EXPECT_TRUE(audio->IsClipPlaying("tap")) << "the effects are not";

    // Counts start again from here, after the music has begun and the earlier taps have sounded.
    audio->ClearHistory();
    ASSERT_TRUE(Tap("SoundSwitch"));
    EXPECT_FALSE(MyConfiguration::GetSound());
    EXPECT_EQ(TextOf("SoundSwitch"), "Off");
    ASSERT_TRUE(Tap("VibrateSwitch"));
    // Covers two presses: the one that turned the effects off and the one on the vibration switch.
    EXPECT_EQ(audio->PlayCount("tap"), 0) << "no tap with the effects off";

    ASSERT_TRUE(Tap("MusicSwitch"));
    Frames(1);
    EXPECT_FLOAT_EQ(audio->EffectiveVolumeOf("background"), 1);
    // The clip was not started again since the history was cleared; only its volume came back.
    EXPECT_EQ(audio->PlayCount("background"), 0) << "the music goes on where it was";
    ASSERT_TRUE(Tap("SoundSwitch"));
    // The history was not cleared again, so the single tap is this press alone; the music switch
    // just before it made none.
    EXPECT_EQ(audio->PlayCount("tap"), 1) << "switched on, the tap is heard";
}

TEST_F(PlayerScreensTest, ADeathBuzzesOnlyWithVibrationOnAndGoesIntoTheRanks) {
    for (bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate);
        MyConfiguration::SetVibrate(vibrate);
        // The pulse count runs on across both passes, so each pass compares with its own start.
        const int before = platform::Haptics::pulseCount();
        GameStatus::currentState = GameState::PLAYING;
        ASSERT_TRUE(RunUntil(GameState::PLAYING, 10));
        GameStatus::score = vibrate ? 30 : 12;
        GameStatus::GameOver();
        // Read straight after GameOver with no frame between, so the buzz must come from within
        // that call.
        EXPECT_EQ(platform::Haptics::pulseCount() - before, vibrate ? 1 : 0);
        GameStatus::currentState = GameState::MENU;
        ASSERT_TRUE(RunUntil(GameState::MENU, 10));
        Frames(10);
    }
    const std::vector<RankEntry>& runs = RankTable::Entries();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].score, 30);
    EXPECT_EQ(runs[1].score, 12);
    EXPECT_EQ(runs[0].character, Shop::Inst()->DefaultItem()->Name());
}

TEST_F(PlayerScreensTest, RanksShowTheBestRunsFromTheMenu) {
    ASSERT_TRUE(Press("RankButton"));
    ASSERT_EQ(GameStatus::currentState, GameState::RANK);
    Frames(40);
    EXPECT_NE(Shown("EmptyNote"), nullptr) << "no runs yet";
    EXPECT_EQ(Shown("Row1"), nullptr);
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 60));

    const std::string cube = Shop::Inst()->DefaultItem()->Name();
    // Added worst first, 7 and then 19, so 19 in Row1 shows that the rows go by score and not by
    // order of entry.
    RankTable::Add({7, cube, "2026-12-20"});
    RankTable::Add({19, "gone", "2026-12-21"});
    Frames(10);
    ASSERT_TRUE(Press("RankButton"));
    Frames(40);
    EXPECT_EQ(Shown("EmptyNote"), nullptr);
    GameObject* first = Shown("Row1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Cell(first, "Score"), "19");
    EXPECT_EQ(Cell(first, "Character"), "gone")
        << "a character no longer in the shop keeps its name";
    GameObject* second = Shown("Row2");
    ASSERT_NE(second, nullptr);
    // The run stores the item's Name, while the row shows its DisplayName.
    EXPECT_EQ(Cell(second, "Character"), Shop::Inst()->DefaultItem()->DisplayName());
    EXPECT_EQ(Cell(second, "Date"), "2026-12-20");
    EXPECT_EQ(Shown("Row3"), nullptr);
}

TEST_F(PlayerScreensTest, DeveloperPanelOnlyInDeveloperBuilds) {
    OpenSettings();
#if PELLORA_DEV_TOOLS
    ASSERT_NE(Shown("DeveloperButton"), nullptr);
    // Waits for the panel itself to show, as Press would wait for a change of state.
    ASSERT_TRUE(PressUntil("DeveloperButton", [&] { return Shown("SetPanel") != nullptr; }));
    EXPECT_EQ(Shown("Content"), nullptr) << "the players' screen steps aside";
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_TRUE(RunUntil(GameState::MENU, 60));
    Frames(5);
    EXPECT_EQ(Shown("SetPanel"), nullptr);
    // Opened again, the players' screen comes first.
    OpenSettings();
    EXPECT_EQ(Shown("SetPanel"), nullptr);
    EXPECT_NE(Shown("MusicSwitch"), nullptr);
#else
    // Searches hidden objects too: the button must not exist at all, rather than merely be hidden.
    EXPECT_EQ(Anywhere("DeveloperButton"), nullptr);
    EXPECT_EQ(Anywhere("SetPanel"), nullptr);
#endif
}

TEST_F(PlayerScreensTest, TheDesktopShowsNoButtonOnlyAPhoneAnswers) {
    for (const char* name :
         {"BtnRate", "LikeButton", "FaceBookButton", "TwitterButton", "EmailButton"}) {
        GameObject* o = Anywhere(name);
        if (!o) continue;  // the developer's screen is only in developer builds
        // Reads the object's own flag, which tells a button switched off from one whose panel is
        // just not open.
        EXPECT_FALSE(o->activeSelf()) << name;
    }
    // Keeps the loop above from passing by skipping every name.
    ASSERT_NE(Anywhere("BtnRate"), nullptr);
    EXPECT_TRUE(Anywhere("BtnShare")->activeSelf()) << "sharing saves the picture here";
}

// The same scene as Android builds it: every button there has its answer.
class PlayerScreensOnAndroidTest : public PlayerScreensTest {
  protected:
    void BeforeBuild() override {
        platform::Application::SetPlatformOverride(platform::RuntimePlatform::Android);
    }
};

TEST_F(PlayerScreensOnAndroidTest, APhoneShowsTheButtonsItAnswers) {
    for (const char* name : {"BtnRate", "LikeButton", "BtnShare"}) {
        GameObject* o = Anywhere(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->activeSelf()) << name;
    }
#if PELLORA_DEV_TOOLS
    for (const char* name : {"FaceBookButton", "TwitterButton", "EmailButton"}) {
        GameObject* o = Anywhere(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(o->activeSelf()) << name;
    }
#endif
}

}  // namespace
