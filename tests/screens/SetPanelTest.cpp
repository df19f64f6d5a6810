// The developer settings: what a submit applies and what stops it, what each
// showing fills in, the music switch and the buttons that only tap or leave.
#include <gtest/gtest.h>

#include <string>

#include "course/MapControl.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerControl.h"
#include "screens/PanelFixture.h"
#include "screens/SetPanel.h"

using panel_testing::PanelTest;
using platform::InputField;

namespace {

// Adds a player with a box collider and a settings panel assembled in code to the panel scene. The
// starting values are best score 35, gold 420 and state SET, and tests that expect nothing to be
// applied compare against them.
class SetPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        platform::GameObject* player = scene->CreateObject("Player");
        box = player->AddComponent<platform::BoxCollider>();
        player->AddComponent<PlayerControl>();
        MyConfiguration::DebugScore(35);
        // The saved gold and the running gold are separate values, so both start at 420. Checks on
        // GameStatus::gold show the running one and StoredBestAndGold shows the file.
        MyConfiguration::SaveGold(420);
        GameStatus::gold = 420;
        GameStatus::currentState = GameState::SET;
    }

    // The panel as the scene sets it up, hidden until Show.
    SetPanel* MakePanel() {
        object = scene->CreateObject("SetPanel");
        // Hidden before the component is added, because a showing writes into the widgets and they
        // are assigned only in the lines below.
        object->SetActive(false);
        panel = object->AddComponent<SetPanel>();
        panel->musicOn = Child(object, "MusicOn");
        panel->musicOff = Child(object, "MusicOff");
        panel->missionNum = Widget<InputField>("Mission");
        panel->bestScore = Widget<InputField>("BestScore");
        panel->goldSet = Widget<InputField>("Gold");
        panel->xSpeedSet = Widget<InputField>("XSpeed");
        panel->gravitySet = Widget<InputField>("Gravity");
        panel->upSpeedSet = Widget<InputField>("UpSpeed");
        panel->colliderSet = Widget<platform::Toggle>("Collider");
        panel->doubleJumpSet = Widget<platform::Toggle>("DoubleJump");
        panel->longJumpSet = Widget<platform::Toggle>("LongJump");
        panel->scaleValue = Widget<platform::Text>("ScaleValue");
        platform::Slider* slider = Widget<platform::Slider>("TimeScale");
        slider->setMinValue(0.25f);
        slider->setMaxValue(2);
        slider->setValue(1);
        // Bound after the starting value is set, so the 1 above does not reach the panel. Later
        // setValue calls go through this binding to OnValueChange, which is how the scale label
        // gets its text.
        slider->onValueChanged.AddBinding(object, "OnValueChange");
        panel->timeScaleSet = slider;
        return panel;
    }
    // Builds the panel on first use and reuses it afterwards, so widget states carry over from one
    // showing to the next. Switching off before on makes each call a new showing, even if the
    // panel is still active after a back or a submit.
    SetPanel* Show() {
        if (!panel) MakePanel();
        object->SetActive(false);
        object->SetActive(true);
        return panel;
    }

    template <class W>
    W* Widget(const char* name) {
        // Puts the widget on its own child of the panel object, so object must be set before this
        // is called.
        return Child(object, name)->AddComponent<W>();
    }

    // Mission, best score and gold as typed.
    void Enter(const char* mission, const char* best, const char* gold) {
        panel->missionNum->setText(mission);
        panel->bestScore->setText(best);
        panel->goldSet->setText(gold);
    }

    // What the progress file holds, read back as a new launch would.
    static std::pair<int, int> StoredBestAndGold() {
        // Dropping isRead makes the getters go to the file again. The -1 values replace the cached
        // numbers, so a getter that skipped the file would return -1 and not a stale value that
        // happens to match.
        MyConfiguration::isRead = false;
        MyConfiguration::saveMaxScore = MyConfiguration::saveGold = -1;
        return {MyConfiguration::GetBestScore(), MyConfiguration::GetGold()};
    }

    // Both stay null until MakePanel runs. GoogleTest builds a new fixture for each test, so no
    // panel carries over between tests.
    platform::GameObject* object = nullptr;
    SetPanel* panel = nullptr;
    platform::BoxCollider* box = nullptr;
};

TEST_F(SetPanelTest, SubmitAppliesEveryValueAndReturnsToTheMenu) {
    Show();
    Enter("12", "77", "5000");
    // Each control is moved away from its starting state (collider on, scale 1, double jump on,
    // long jump off), so a setting that submit skipped would show.
    panel->colliderSet->setIsOn(false);
    panel->timeScaleSet->setValue(0.5f);
    panel->doubleJumpSet->setIsOn(false);
    panel->longJumpSet->setIsOn(true);

    object->SendMessage("OnSubmit");

    EXPECT_EQ(MapControl::fixedMission, 12);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(GameStatus::gold, 5000);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
    EXPECT_FALSE(MyConfiguration::ENABLE_DOUBLE_JUMP);
    EXPECT_TRUE(MyConfiguration::ENABLE_LONG_JUMP);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    // Checked before StoredBestAndGold, which throws the cached values away; the two checks cover
    // the value in memory and the one in the file.
    EXPECT_EQ(MyConfiguration::GetBestScore(), 77);
    // The best score went to the file with the gold.
    EXPECT_EQ(StoredBestAndGold(), std::make_pair(77, 5000));
}

TEST_F(SetPanelTest, OnlyAPositiveMissionIsForcedAndAnyPositiveIsPassedOn) {
    // Zero and negative numbers give -1, the value that forces no mission. Positive ones pass
    // through unclamped, up to the largest int, 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"0", -1}, {"-4", -1}, {"1", 1}, {"15", 15}, {"99", 99}, {"2147483647", 2147483647}};
    Show();
    for (const auto& [typed, forced] : cases) {
        SCOPED_TRACE(typed);
        // Seeded with 3 so that the -1 expected for "0" and "-4" must have been written by this
        // submit and cannot be left over from the case before.
        MapControl::fixedMission = 3;
        Enter(typed, "1", "1");
        panel->OnSubmit();
        EXPECT_EQ(MapControl::fixedMission, forced);
    }
}

TEST_F(SetPanelTest, AnEmptyOrBadNumberAppliesNothingAndKeepsThePanel) {
    struct Case {
        const char* mission;
        const char* best;
        const char* gold;
    };
    // Each case has one bad field among good ones: empty in each of the three places, a lone minus
    // sign, one above the largest int and one below the smallest. In the first case gold is bad
    // while mission and best score are fine, so submit has to read all three numbers before it
    // applies the first.
    const Case cases[] = {
        {"5", "77", ""},  {"", "77", "900"},          {"5", "", "900"},
        {"5", "77", "-"}, {"5", "2147483648", "900"}, {"5", "77", "-2147483649"},
    };
    Show();
    // Valid changes to the other controls, which a refused submit must hold back along with the
    // numbers.
    panel->colliderSet->setIsOn(false);
    panel->timeScaleSet->setValue(2);
    panel->doubleJumpSet->setIsOn(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + "|" + c.best + "|" + c.gold);
        // Cleared for each case, so the count of one warning below belongs to this submit alone.
        log->Clear();
        Enter(c.mission, c.best, c.gold);
        panel->OnSubmit();
        EXPECT_EQ(MapControl::fixedMission, -1);
        EXPECT_TRUE(box->enabled());
        EXPECT_EQ(GameStatus::gold, 420);
        EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
        EXPECT_TRUE(MyConfiguration::ENABLE_DOUBLE_JUMP);
        EXPECT_EQ(MyConfiguration::GetBestScore(), 35);
        EXPECT_EQ(GameStatus::currentState, GameState::SET);
        EXPECT_EQ(log->warnings().size(), 1u) << "one clear line for the bad field";
    }
    EXPECT_EQ(StoredBestAndGold(), std::make_pair(35, 420));
}

TEST_F(SetPanelTest, EachShowingFillsTheStoredAndCurrentValues) {
    MakePanel();
    // Text that is no number is planted before the first showing, to prove that the showing
    // overwrites what the fields held.
    for (InputField* f : {panel->missionNum.get(), panel->bestScore.get(), panel->goldSet.get()})
        f->setText("7x");
    Show();
    for (InputField* f : {panel->missionNum.get(), panel->bestScore.get(), panel->goldSet.get()}) {
        EXPECT_EQ(f->contentType(), InputField::ContentType::IntegerNumber);
        EXPECT_EQ(f->keyboardType, InputField::KeyboardType::NumberPad);
    }
    EXPECT_EQ(panel->bestScore->text(), "35");
    EXPECT_EQ(panel->goldSet->text(), "420");
    EXPECT_EQ(panel->xSpeedSet->text(), "13.2");
    EXPECT_EQ(panel->gravitySet->text(), "100.8");
    EXPECT_EQ(panel->upSpeedSet->text(), "24");
    EXPECT_TRUE(panel->doubleJumpSet->isOn());
    EXPECT_FALSE(panel->longJumpSet->isOn());
    EXPECT_TRUE(panel->musicOn->activeSelf()) << "music is on in a fresh progress file";
    EXPECT_FALSE(panel->musicOff->activeSelf());

    // Changed elsewhere while the panel was away: the next showing has it.
    object->SetActive(false);
    // Written straight to the configuration while the panel is hidden, so the new texts can only
    // come from the next showing reading it again.
    MyConfiguration::SaveGold(12);
    MyConfiguration::SaveScore(60);
    MyConfiguration::ENABLE_DOUBLE_JUMP = false;
    MyConfiguration::ENABLE_LONG_JUMP = true;
    object->SetActive(true);
    EXPECT_EQ(panel->goldSet->text(), "12");
    EXPECT_EQ(panel->bestScore->text(), "60");
    EXPECT_FALSE(panel->doubleJumpSet->isOn());
    EXPECT_TRUE(panel->longJumpSet->isOn());
}

TEST_F(SetPanelTest, SliderLabelShowsTheValueAndTheScaleOutlivesThePanel) {
    Show();
    // The label changes as soon as the slider moves, but the time scale waits for the submit
    // below.
    panel->timeScaleSet->setValue(0.75f);
    EXPECT_EQ(panel->scaleValue->text, "0.75");
    Enter("0", "35", "420");
    panel->OnSubmit();
    object->SetActive(false);
    // Thirty frames with the panel hidden show that nothing puts the scale back to 1 once it is
    // gone.
    Frames(30);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.75f);

    // A later visit left with back applies the moved slider to nothing.
    GameStatus::currentState = GameState::SET;
    Show();
    EXPECT_EQ(panel->scaleValue->text, "0.75");
    panel->timeScaleSet->setValue(2);
    EXPECT_EQ(panel->scaleValue->text, "2");
    // The slider stands at 2 here, yet the scale stays at the 0.75 submitted earlier.
    panel->OnBackClick();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.75f);
}

// The toggle takes effect on submit and not when it is flipped: off needs a submit, back leaves
// the box off, and the last submit turns it on.
TEST_F(SetPanelTest, ColliderSwitchActsAtOnceAndHoldsUntilTheNextSubmit) {
    Show();
    Enter("0", "35", "420");
    panel->colliderSet->setIsOn(false);
    EXPECT_TRUE(box->enabled()) << "the toggle alone changes nothing";
    panel->OnSubmit();
    EXPECT_FALSE(box->enabled());

    GameStatus::currentState = GameState::SET;
    Show();
    panel->colliderSet->setIsOn(true);
    panel->OnBackClick();
    EXPECT_FALSE(box->enabled()) << "back applies nothing";

    Show();
    // No control is touched after this showing. The toggle is still on from the visit that ended
    // with back, and the number fields hold what the showing filled in.
    panel->OnSubmit();
    EXPECT_TRUE(box->enabled());
}

TEST_F(SetPanelTest, WithoutAPlayerTheRestIsStillApplied) {
    // The frame lets the destruction finish before the panel looks for a player. From here on box
    // points into a destroyed object and must not be used.
    scene->Destroy(&box->gameObject());
    Frames(1);
    Show();
    Enter("4", "35", "800");
    panel->OnSubmit();
    EXPECT_EQ(MapControl::fixedMission, 4);
    EXPECT_EQ(GameStatus::gold, 800);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
}

TEST_F(SetPanelTest, BackTapsNotifiesAndLeavesWithNothingApplied) {
    Show();
    // None of these values match the starting ones, so a back that applied or stored something
    // would fail the checks below.
    Enter("6", "999", "1");
    panel->doubleJumpSet->setIsOn(false);
    object->SendMessage("OnBackClick");
    EXPECT_TRUE(Notified("按键调用OnBackClick"));
    EXPECT_EQ(Played("tap"), 1);
    EXPECT_EQ(GameStatus::currentState, GameState::MENU);
    EXPECT_EQ(MapControl::fixedMission, -1);
    EXPECT_EQ(GameStatus::gold, 420);
    EXPECT_EQ(MyConfiguration::GetBestScore(), 35);
    EXPECT_TRUE(MyConfiguration::ENABLE_DOUBLE_JUMP);
}

TEST_F(SetPanelTest, MusicButtonsShowTheStoredSwitchAndFlipIt) {
    MyConfiguration::SetMusic(false);
    Show();
    EXPECT_FALSE(panel->musicOn->activeSelf());
    EXPECT_TRUE(panel->musicOff->activeSelf());

    // The visible button shows the current state, so pressing musicOff turns the music on and
    // swaps the two.
    object->SendMessage("OnMusicOffClick");
    EXPECT_TRUE(Notified("按键调用OnMusicOffClick"));
    EXPECT_TRUE(MyConfiguration::GetMusic());
    EXPECT_TRUE(panel->musicOn->activeSelf());
    EXPECT_FALSE(panel->musicOff->activeSelf());
    EXPECT_EQ(Played("tap"), 1);

    object->SendMessage("OnMusicOnClick");
    EXPECT_TRUE(Notified("按键调用OnMusicOnClick"));
    EXPECT_FALSE(MyConfiguration::GetMusic());
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 1) << "the effects stay audible";
    EXPECT_FALSE(panel->musicOn->activeSelf());
    EXPECT_TRUE(panel->musicOff->activeSelf());
    // Play counts add up over the test: the one tap is from switching on, and it is still one
    // after switching off.
    EXPECT_EQ(Played("tap"), 1) << "switching the music off makes no tap";
    // Forces the next GetMusic to read the file, so the answer does not come from the cached
    // switch.
    MyConfiguration::isRead = false;
    EXPECT_FALSE(MyConfiguration::GetMusic()) << "the switch is stored";

    EXPECT_EQ(GameStatus::currentState, GameState::SET);
}

TEST_F(SetPanelTest, ShareButtonsOnlyTap) {
    Show();
    int taps = 0;
    for (const char* op : {"OnFaceBookClick", "OnTwitterClick", "OnEmailClick"}) {
        SCOPED_TRACE(op);
        log->Clear();
        // SendMessage must report that it found a handler, or a misspelt name would pass as a
        // button that does nothing.
        EXPECT_TRUE(object->SendMessage(op));
        // The count runs on across the loop, so it is expected to be 1, 2 and 3.
        EXPECT_EQ(Played("tap"), ++taps);
        EXPECT_TRUE(log->infos().empty()) << "no notice to the Android side";
        EXPECT_EQ(GameStatus::currentState, GameState::SET);
    }
}

}  // namespace
