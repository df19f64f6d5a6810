// Every screen of the real Game scene driven by a game controller alone: from
// the first focus, D-pad presses reach each button a tap could press there,
// and on the players' own screens (settings, ranks) A presses what the focus
// rests on and B goes back.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "persistence/RankTable.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/PadNavigator.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

namespace {

using platform::PadButton;
using platform::Selectable;

constexpr std::array<PadButton, 4> kWays = {PadButton::DPadUp, PadButton::DPadDown,
                                            PadButton::DPadLeft, PadButton::DPadRight};

class PadEveryScreenTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Screen::SetSize(540, 960);
        platform::Audio::UseNullBackend();
        MyConfiguration::SetIsFirst();
        scene::BuildGameScene(*scene);
        nav = scene->Find("EventSystem")->GetComponent<platform::PadNavigator>();
        ASSERT_NE(nav, nullptr);
        Until(GameState::MENU);
    }
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
        Frames(60);  // the panel comes in and takes presses
    }
    void Go(GameState s) {
        GameStatus::currentState = s;
        Until(s);
    }
    void Pad(PadButton b) {
        platform::InputScript s;
        s.Pad(platform::Time::frameCount() + 1, b);
        platform::Input::Play(s);
        Frames(3);
    }
    static std::string Name(const Selectable* s) {
        return s ? s->gameObject().name() : std::string("none");
    }
    std::string Focused() const { return Name(nav->focused()); }

    // Walks the screen with D-pad presses only, as a player would: tries each
    // way from each button it reaches, going back over the moves it has seen
    // to the nearest button with a way not yet tried. Returns what it reached;
    // stops early on the button named `stopAt`.
    std::set<const Selectable*> Explore(const std::string& stopAt = "") {
        if (!nav->focused()) Pad(PadButton::DPadDown);  // the first press shows the focus
        std::map<const Selectable*, std::map<int, const Selectable*>> seen;
        std::set<const Selectable*> reached;
        for (int guard = 0; guard < 400; ++guard) {
            const Selectable* here = nav->focused();
            if (!here) break;
            reached.insert(here);
            if (Name(here) == stopAt) break;
            auto& ways = seen[here];
            int untried = -1;
            for (int w = 0; w < 4 && untried < 0; ++w)
                if (!ways.count(w)) untried = w;
            if (untried >= 0) {
                Pad(kWays[size_t(untried)]);
                ways[untried] = nav->focused();
                continue;
            }
            // Nearest known button with an untried way, by the moves seen so far.
            std::map<const Selectable*, std::vector<int>> path{{here, {}}};
            std::deque<const Selectable*> open{here};
            const Selectable* target = nullptr;
            while (!open.empty() && !target) {
                const Selectable* at = open.front();
                open.pop_front();
                for (const auto& [w, to] : seen[at]) {
                    if (!to || path.count(to)) continue;
                    path[to] = path[at];
                    path[to].push_back(w);
                    if (seen[to].size() < 4) {
                        target = to;
                        break;
                    }
                    open.push_back(to);
                }
            }
            if (!target) break;
            for (int w : path[target]) Pad(kWays[size_t(w)]);
        }
        return reached;
    }
    // Every button a tap could press now is reached by the pad.
    void ExpectAllReached(const char* screen) {
        SCOPED_TRACE(screen);
        const std::vector<Selectable*> all = nav->Focusable();
        ASSERT_FALSE(all.empty()) << "nothing to press";
        const std::set<const Selectable*> reached = Explore();
        for (const Selectable* s : all)
            EXPECT_TRUE(reached.count(s)) << Name(s) << " cannot be reached";
    }
    // Moves the focus onto the named button by the pad; false when it cannot.
    bool FocusOn(const std::string& name) {
        Explore(name);
        return Focused() == name;
    }
    platform::PadNavigator* nav = nullptr;
};

TEST_F(PadEveryScreenTest, EveryButtonOfEveryScreenIsReachedByThePad) {
    ExpectAllReached("menu");
    const std::pair<const char*, GameState> kScreens[] = {
        {"help", GameState::HELP},       {"shop", GameState::SHOP},
        {"settings", GameState::SET},    {"ranks", GameState::RANK},
        {"gift", GameState::GIFT},       {"new character", GameState::GET_CHARACTOR},
        {"lottery", GameState::LOTTERY},
    };
    for (const auto& [name, state] : kScreens) {
        Go(state);
        ExpectAllReached(name);
        Go(GameState::MENU);
    }
    // A run's own screens: paused, then over.
    Go(GameState::PLAYING);
    Pad(PadButton::Start);
    Until(GameState::PAUSE);
    ExpectAllReached("pause");
    Go(GameState::PLAYING);
    GameStatus::GameOver();
    Until(GameState::OVER);
    ExpectAllReached("game over");
}

TEST_F(PadEveryScreenTest, SettingsAndRanksArePlayedWithThePad) {
    ASSERT_TRUE(FocusOn("SetButton"));
    Pad(PadButton::A);
    Until(GameState::SET);
    const bool music = MyConfiguration::GetMusic();
    ASSERT_TRUE(FocusOn("MusicSwitch"));
    Pad(PadButton::A);
    EXPECT_NE(MyConfiguration::GetMusic(), music) << "A flips the focused switch";
    ASSERT_TRUE(FocusOn("ChineseButton"));
    Pad(PadButton::A);
    EXPECT_EQ(MyConfiguration::GetLanguage(), "CN");
    ASSERT_TRUE(FocusOn("EnglishButton"));
    Pad(PadButton::A);
    EXPECT_EQ(MyConfiguration::GetLanguage(), "EN");
    Pad(PadButton::B);
    Until(GameState::MENU);

    RankTable::Add({12, "cube", "2026-12-24"});
    ASSERT_TRUE(FocusOn("RankButton"));
    Pad(PadButton::A);
    Until(GameState::RANK);
    EXPECT_NE(nav->focused(), nullptr) << "the ranks' back button holds the focus";
    Pad(PadButton::B);
    Until(GameState::MENU);
    ASSERT_TRUE(FocusOn("RankButton"));
    Pad(PadButton::A);
    Until(GameState::RANK);
    ASSERT_TRUE(FocusOn("BackButton"));
    Pad(PadButton::A);
    Until(GameState::MENU);
}

}  // namespace
