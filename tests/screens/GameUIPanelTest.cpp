// The stack-based panel system: links back to the opening panel, and the
// placeholder buttons' failures.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTesting.h"
#include "screens/EndUI.h"
#include "screens/PauseUI.h"
#include "screens/RoundUI.h"
#include "screens/SettingsUI.h"
#include "screens/StartUI.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Drives linked UI panels through button presses and checks which panels end up shown, where their
// back links lead and what reaches the log. The fixture builds one canvas with a start, a settings
// and an end panel, wires the references their handlers follow, and leaves the start panel alone
// visible. Tests call Show, Hide and Back directly or go through Press, which binds a handler by
// name. The placeholder cases run on the same fixture, once per table row.
class Panels : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        start = Make<StartUI>("StartUI");
        settings = Make<SettingsUI>("SettingsUI");
        end = Make<EndUI>("EndUI");
        start->m_SettingsUI = settings;
        end->m_StartUIPanel = start;
        // As the scene sets up: only the start panel shown.
        settings->gameObject().SetActive(false);
        end->gameObject().SetActive(false);
    }
    // Builds a panel under the canvas, so the canvas must exist first. m_Canvas is set only after
    // AddComponent returns, so nothing the component does while being added can rely on it.
    template <class P>
    P* Make(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&canvas->transform(), false);
        auto* p = o->AddComponent<P>();
        p->m_Canvas = canvas;
        return p;
    }
    // A button bound in the scene to a handler of the panel, pressed.
    void Press(GameUIPanel& panel, const char* handler) {
        // The handler is bound by its name as a string, so a misspelled one is found only when the
        // test runs.
        auto* b = panel.gameObject().AddComponent<Button>();
        b->onClick.AddBinding(&panel.gameObject(), handler);
        // A failed ASSERT leaves Press but not the calling test, and the Destroy below is then
        // skipped.
        ASSERT_TRUE(UiTesting::Click(*b)) << handler;
        Destroy(b);
    }
    // Reads the panel's own flag only, so a panel under a hidden canvas still counts as shown.
    bool Shown(const GameUIPanel& p) const { return p.gameObject().activeSelf(); }

    Canvas* canvas = nullptr;
    StartUI* start = nullptr;
    SettingsUI* settings = nullptr;
    EndUI* end = nullptr;
};

TEST_F(Panels, SettingsOpenedFromStartGoesBackToStart) {
    Press(*start, "SettingsBtn_OnClick");
    EXPECT_FALSE(Shown(*start));
    EXPECT_TRUE(Shown(*settings));
    EXPECT_EQ(settings->previousPanel(), start);

    // Cleared so that the init line checked below must come from going back, not from the set-up.
    log->Clear();
    Press(*settings, "BackBtn_OnClick");
    EXPECT_TRUE(Shown(*start));
    EXPECT_FALSE(Shown(*settings));
    EXPECT_TRUE(log->HasInfo("StartUI init"));  // the start panel set up again
    // The link stays: a second back shows the start panel once more.
    EXPECT_EQ(settings->previousPanel(), start);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(Panels, BackWithoutAPreviousPanelOnlyHides) {
    settings->Show();
    settings->Back();
    EXPECT_FALSE(Shown(*settings));
    EXPECT_TRUE(Shown(*start));  // untouched
    EXPECT_FALSE(Shown(*end));
}

TEST_F(Panels, BackToADestroyedPanelOnlyHides) {
    settings->Show(end);
    // The panel goes while settings still links to it. Back must treat that link as empty, and
    // previousPanel must read as null instead of dangling.
    scene->DestroyImmediate(&end->gameObject());
    settings->Back();
    EXPECT_FALSE(Shown(*settings));
    EXPECT_EQ(settings->previousPanel(), nullptr);
}

TEST_F(Panels, ShowingAPanelWakesItsHiddenCanvas) {
    canvas->gameObject().SetActive(false);
    end->Show();
    EXPECT_TRUE(canvas->gameObject().activeInHierarchy());
    // The panel's own flag would not be enough here: under a canvas that is still off, the panel
    // would stay invisible.
    EXPECT_TRUE(end->gameObject().activeInHierarchy());
}

TEST_F(Panels, EndStartButtonShowsStartWithoutALink) {
    // Shown with a link of its own, so the null checked at the end proves that the start button
    // passes on neither this panel nor its link.
    end->Show(settings);
    Press(*end, "StartBtn_OnClick");
    EXPECT_FALSE(Shown(*end));
    EXPECT_TRUE(Shown(*start));
    EXPECT_EQ(start->previousPanel(), nullptr);
}

// One button whose handler fails. The message is searched for inside the error line, and
// hidesStart is true where the handler hides its panel before failing.
struct Placeholder {
    const char* panel;
    const char* handler;
    const char* message;  // in the error line
    bool hidesStart;
};

// GoogleTest finds this by argument lookup and names a row like StartUI.StartBtn_OnClick instead
// of dumping its bytes.
void PrintTo(const Placeholder& p, std::ostream* os) {
    *os << p.panel << "." << p.handler;
}

class Placeholders : public Panels, public ::testing::WithParamInterface<Placeholder> {};

TEST_P(Placeholders, ReportTheFailureAndDoNothingElse) {
    const Placeholder& p = GetParam();
    // A further panel type needs its own branch: any name but StartUI and EndUI selects settings.
    // The casts give the branches one common pointer type.
    GameUIPanel* panel = std::string(p.panel) == "StartUI" ? static_cast<GameUIPanel*>(start)
                         : std::string(p.panel) == "EndUI" ? static_cast<GameUIPanel*>(end)
                                                           : settings;
    panel->Show();
    Press(*panel, p.handler);
    // The exception must end as one error line and not escape from the click.
    ASSERT_EQ(log->errors().size(), 1u);
    EXPECT_NE(log->errors()[0].find("NotImplementedException"), std::string::npos);
    EXPECT_NE(log->errors()[0].find(p.message), std::string::npos) << log->errors()[0];
    // The steps before the failure stay done; nothing else is shown.
    EXPECT_EQ(Shown(*panel), !p.hidesStart);
    if (panel != settings) {
        EXPECT_FALSE(Shown(*settings));
    }
    if (panel != end) {
        EXPECT_FALSE(Shown(*end));
    }
    // The game goes on.
    Frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Placeholders,
    ::testing::Values(Placeholder{"StartUI", "StartBtn_OnClick", "尚未对接", true},
                      Placeholder{"StartUI", "RateBtn_OnClick", "尚未集成sdk", false},
                      Placeholder{"StartUI", "ShopBtn_OnClick", "not implemented", false},
                      Placeholder{"StartUI", "HelpBtn_OnClick", "not implemented", false},
                      Placeholder{"EndUI", "RateBtn_OnClick", "not implemented", false},
                      Placeholder{"EndUI", "ShareBtn_OnClick", "not implemented", false},
                      Placeholder{"SettingsUI", "SoundBtn_OnClick", "not implemented", false}));

TEST_F(Panels, RoundUIWritesTheScoreAndKeepsTheLabelsAnimator) {
    GameObject* label = GameObject::Create("Score");
    auto* text = label->AddComponent<Text>();
    auto* round = Make<RoundUI>("RoundUI");
    EXPECT_EQ(round->ScoreAnimator(), nullptr);  // no label yet

    round->m_ScoreUI = text;
    round->SetScore("42");
    EXPECT_EQ(text->text, "42");
    // A miss is not remembered, which is why the animator added next is still found.
    EXPECT_EQ(round->ScoreAnimator(), nullptr);  // the label has none yet: looked up again later
    auto* animator = label->AddComponent<Animator>();
    EXPECT_EQ(round->ScoreAnimator(), animator);
    // Kept once found, even if the label changes.
    round->m_ScoreUI = GameObject::Create("Other")->AddComponent<Text>();
    EXPECT_EQ(round->ScoreAnimator(), animator);
}

TEST_F(Panels, PausePanelIsAPlainPanel) {
    auto* pause = Make<PauseUI>("PauseUI");
    // Make leaves the new panel active, so Hide has something to do without a Show before it.
    pause->Hide();
    EXPECT_FALSE(Shown(*pause));
    pause->Show(start);
    pause->Back();
    EXPECT_TRUE(Shown(*start));
    EXPECT_FALSE(Shown(*pause));
}

}  // namespace
