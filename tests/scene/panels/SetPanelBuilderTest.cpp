// The developer settings screen as the scene builds it: laid out on the
// 1080 × 1920 canvas without overlaps, every text in both languages, and
// driven through its real widgets — taps on the number fields, typing on the
// pad, the switches, a drag of the speed slider, the buttons.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/MusicControl.h"
#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "localization/Localization.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTesting.h"
#include "player/PlayerControl.h"
#include "scene/panels/LocalizedText.h"
#include "scene/panels/SetPanelBuilder.h"
#include "screens/SetPanel.h"
#include "support/SceneFixture.h"

using platform::GameObject;
using platform::InputField;
using platform::UiTesting;
using scene::BuildSetPanel;

namespace {

// Opens the settings panel over a small game: a player with a collider, stored scores and gold,
// and silent audio. The tests work the widgets through screen positions, then look at the game's
// own values to see what arrived.
class SetPanelBuilderTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        audio = &platform::Audio::UseNullBackend();
        auto* music = scene->CreateObject("Music")->AddComponent<MusicControl>();
        music->tapButtonClip = platform::AudioClip::FromFloat(
            "tap", std::vector<float>(size_t{735} * 30, 0.0f), 1, 44100);
        GameObject* player = scene->CreateObject("Player");
        // Kept so that the tests can see the collider switch take effect on the player.
        box = player->AddComponent<platform::BoxCollider>();
        player->AddComponent<PlayerControl>();
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        // The stored values and the live gold are set before the panel is activated, because the
        // fields are filled from them. The gold field then reads 420.
        MyConfiguration::DebugScore(35);
        MyConfiguration::SaveGold(420);
        GameStatus::gold = 420;

        panel = BuildSetPanel(&canvas->transform());
        root = &panel->gameObject();
        GameStatus::currentState = GameState::SET;
        root->SetActive(true);
    }

    // Finds hidden widgets too, such as the phone-only share buttons. A missing name records a
    // failure and returns null.
    template <class W>
    W* Named(std::string_view name) {
        for (W* w : root->GetComponentsInChildren<W>(true))
            if (w->gameObject().name() == name) return w;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    platform::Rect ScreenRect(const platform::Component& c) {
        return c.GetComponent<platform::RectTransform>()->ScreenRect();
    }
    // A finger on the screen: down and up at the middle of the widget.
    void Tap(const platform::Component& widget) {
        // Goes by position and not by reference, so something lying over the widget would receive
        // the tap instead.
        UiTesting::Tap(*scene, ScreenRect(widget).center());
    }
    // The result is used without a check, so the name has to belong to a button of the panel.
    void TapButton(std::string_view name) { Tap(*Named<platform::Button>(name)); }
    // Tap the field, wipe it with the pad's delete key, type the new text.
    void TypeInto(InputField* field, std::string_view text) {
        Tap(*field);
        // A field without focus would make the rest meaningless. The assertion ends only this
        // helper, not the test that called it.
        ASSERT_TRUE(field->isFocused()) << field->gameObject().name();
        while (!field->text().empty()) field->Backspace();
        // The characters go through the field's own filter, so one that the field does not accept
        // is dropped.
        field->Type(text);
    }
    // Drags the speed slider's handle to a fraction of its track.
    void DragSlider(float fraction) {
        // The track is the parent of the fill. The fill's own rectangle will not do, because its
        // width changes with the value.
        const platform::Rect r = panel->timeScaleSet->fillRect->transform()
                                     .parent()
                                     ->gameObject()
                                     .GetComponent<platform::RectTransform>()
                                     ->ScreenRect();
        auto& es = platform::EventSystem::Of(*scene);
        // Measured before the press, since the handle moves during the drag.
        const platform::Rect handle = ScreenRect(*panel->timeScaleSet->handleRect);
        es.ProcessPointer(true, false, handle.center());
        // The finger also drifts 30 pixels off the handle's line, to show that the drag holds on
        // once it has begun and that only the horizontal position sets the value.
        es.ProcessPointer(false, false, {r.x + r.width * fraction, handle.center().y + 30});
        es.ProcessPointer(false, true, {r.x + r.width * fraction, handle.center().y + 30});
    }

    platform::NullAudioBackend* audio = nullptr;
    platform::BoxCollider* box = nullptr;
    SetPanel* panel = nullptr;
    GameObject* root = nullptr;
};

TEST_F(SetPanelBuilderTest, EveryControlIsOnTheCanvasBigAndApartFromTheOthers) {
    std::vector<const platform::Selectable*> shown;
    for (const platform::Selectable* s : root->GetComponentsInChildren<platform::Selectable>())
        if (s->gameObject().activeInHierarchy()) shown.push_back(s);
    // Back, music, apply; three number fields, three speeds, three switches, the
    // slider. The three share buttons only on a phone.
    EXPECT_EQ(shown.size(), 13u);
    for (size_t i = 0; i < shown.size(); ++i) {
        const platform::Rect a = shown[i]->GetComponent<platform::RectTransform>()->CanvasRect();
        SCOPED_TRACE(shown[i]->gameObject().name());
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, 1080.5f);
        EXPECT_LE(a.y + a.height, 1920.5f);
        EXPECT_GE(a.width, 120);
        EXPECT_GE(a.height, 90);
        // Starting at i + 1 visits each pair once and never compares a control with itself: 78
        // pairs for 13 controls.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const platform::Rect b =
                shown[j]->GetComponent<platform::RectTransform>()->CanvasRect();
            // Two rectangles are apart when a gap separates them on at least one axis. Edges that
            // just touch count as apart.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "overlaps " << shown[j]->gameObject().name();
        }
    }
}

TEST_F(SetPanelBuilderTest, EveryTextIsThereInBothLanguages) {
    for (const char* language : {"CN", "EN"}) {
        SCOPED_TRACE(language);
        Localization::SetLanguage(language);
        // Hiding and showing the panel makes it fill its texts again, now in the new language.
        root->SetActive(false);
        root->SetActive(true);
        // Hidden texts are included, so those that show only on a phone are checked as well.
        for (const LocalizedText* l : root->GetComponentsInChildren<LocalizedText>(true)) {
            const std::string& text = l->GetComponent<platform::Text>()->text;
            EXPECT_EQ(text.find("No Text defined"), std::string::npos) << l->key;
        }
    }
    // English was the last language of the loop, so it is the one still showing.
    EXPECT_EQ(Named<platform::Text>("Title")->text, "Developer settings");
}

TEST_F(SetPanelBuilderTest, TypedValuesGoThroughTheWidgetsToTheGame) {
    EXPECT_EQ(panel->goldSet->text(), "420");
    EXPECT_EQ(panel->xSpeedSet->textComponent->text, "13.2");
    // The speed fields look like the others but must not take the focus.
    Tap(*panel->xSpeedSet);
    EXPECT_FALSE(panel->xSpeedSet->isFocused()) << "the speeds are shown only";

    TypeInto(panel->missionNum.get(), "12");
    // The x is dropped on the way in, so the field holds 250, the amount expected after applying.
    TypeInto(panel->goldSet.get(), "25x0");  // the pad has no letters
    EXPECT_FALSE(panel->missionNum->isFocused()) << "the next tap ends the edit";
    TypeInto(panel->bestScore.get(), "88");
    Tap(*panel->colliderSet);
    Tap(*panel->longJumpSet);
    DragSlider(0.2f / 1.75f);  // (0.45 - 0.25) / (2 - 0.25)
    EXPECT_NEAR(panel->timeScaleSet->value(), 0.45f, 0.02f);
    // Only the first three characters are compared. The drag may end anywhere from 0.43 to 0.47,
    // and all of those begin with 0.4.
    EXPECT_EQ(panel->scaleValue->text.substr(0, 3), "0.4");

    // Applying is what carries the edits into the game. The checks below read the game's values
    // and not the widgets.
    TapButton("SubmitButton");
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_EQ(MapControl::fixedMission, 12);
    EXPECT_EQ(GameStatus::gold, 250);
    EXPECT_EQ(MyConfiguration::GetBestScore(), 88);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(MyConfiguration::ENABLE_LONG_JUMP);
    // This switch was not tapped, so applying must leave it on while its neighbours change.
    EXPECT_TRUE(MyConfiguration::ENABLE_DOUBLE_JUMP);
    EXPECT_NEAR(platform::Time::timeScale(), 0.45f, 0.02f);
}

TEST_F(SetPanelBuilderTest, PlainApplyWorksAndAWipedFieldBlocksIt) {
    // Typing nothing after the wipe leaves the field without a number.
    TypeInto(panel->goldSet.get(), "");
    TapButton("SubmitButton");
    // The screen stays open and the gold keeps its old value, so a refused apply changes neither.
    EXPECT_EQ(GameStatus::currentState, GameState::SET);
    EXPECT_EQ(GameStatus::gold, 420);

    // As built the mission reads 0 and the rest is filled: apply goes through.
    TypeInto(panel->goldSet.get(), "420");
    TapButton("SubmitButton");
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    // A mission of 0 stands for no fixed mission and is passed on as -1, where the 12 of the test
    // above was passed on as it is.
    EXPECT_EQ(MapControl::fixedMission, -1);
    EXPECT_TRUE(box->enabled());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(SetPanelBuilderTest, MusicSwitchFlipsUnderTheSameFinger) {
    platform::Button* on = Named<platform::Button>("MusicOn");
    ASSERT_TRUE(on->gameObject().activeSelf());
    // Remembered before the first tap: the button hides itself then, and the second tap has to
    // land on the one that takes its place.
    const platform::Vec2 spot = ScreenRect(*on).center();

    UiTesting::Tap(*scene, spot);
    EXPECT_FALSE(MyConfiguration::GetMusic());
    EXPECT_TRUE(Named<platform::Button>("MusicOff")->gameObject().activeSelf());
    UiTesting::Tap(*scene, spot);
    EXPECT_TRUE(MyConfiguration::GetMusic());
    EXPECT_TRUE(on->gameObject().activeSelf());
    // Two taps but just one sound, since the switch also governs whether the tap can be heard.
    EXPECT_EQ(audio->PlayCount("tap"), 1);
}

TEST_F(SetPanelBuilderTest, ShareButtonsOnlyOnAPhoneAndBackLeaves) {
    for (const char* b : {"FaceBookButton", "TwitterButton", "EmailButton"})
        EXPECT_FALSE(Named<platform::Button>(b)->gameObject().activeSelf())
            << b << " has nothing to do on the desktop";
    // An edit that is pending when Back is pressed. The fixed mission must still be -1 at the end,
    // which shows that Back drops it.
    TypeInto(panel->missionNum.get(), "7");
    TapButton("BackButton");
    EXPECT_EQ(audio->PlayCount("tap"), 1);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_EQ(MapControl::fixedMission, -1);
}

}  // namespace
