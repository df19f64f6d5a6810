// The players' screens drawn offscreen through real GL in the real Game
// scene, in English and in Chinese: the menu, the settings, the ranks, the
// game-over and the help, then every other screen. The pictures are written beside the test for a
// look by eye.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "persistence/RankTable.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/PressButton.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Shown;

using platform::Color32;

class PlayerScreensShotTest : public testing_support::SceneTest,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
        platform::Audio::UseNullBackend();
        MyConfiguration::SetLanguage(GetParam());
        MyConfiguration::SetVibrate(false);
        RankTable::Add({128, "cube", "2026-12-24"});
        RankTable::Add({64, "pig2", "2026-12-23"});
        RankTable::Add({9, "ninja", "2026-12-01"});
        scene::BuildGameScene(*scene);
    }
    void TearDown() override {
        SceneTest::TearDown();
        screen.Close();
    }
    void Show(GameState s, const char* picture) {
        GameStatus::currentState = s;
        for (int i = 0; i < 300 && GameStatus::oldState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::oldState, s);
        Frames(45);  // its entry animation plays
        scene_testing::OffscreenScreen::Save(std::string("players_") + picture + "_" + GetParam() +
                                             ".png");
    }
    // Clicks the shown button of that name, each frame, until the state moves on.
    void Leave(const char* button) {
        platform::GameObject* canvas = scene->Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(testing_support::PressUntilStateMoves(*scene, canvas->transform(), button))
            << button;
    }
    static Color32 At(float x, float y) { return scene_testing::OffscreenScreen::At(x, y); }
    static bool White(Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; }
    static bool Green(Color32 c) { return c.g > c.r + 50 && c.g > c.b + 40; }

    scene_testing::OffscreenScreen screen;
};

TEST_P(PlayerScreensShotTest, EveryPlayersScreenReads) {
    Show(GameState::HELP, "help");
    Show(GameState::MENU, "menu");

    Show(GameState::SET, "settings");
    // The white card, the green "on" switches on its right half.
    EXPECT_TRUE(White(At(300, 1100)));
    // (Beside the switch's label, on its face.)
    for (float y : {1370.0f, 1130.0f}) EXPECT_TRUE(Green(At(540 + 290 - 120, y))) << y;
    EXPECT_FALSE(Green(At(540 + 290 - 120, 890))) << "vibration is off";

    Show(GameState::MENU, "menu2");
    Show(GameState::RANK, "ranks");
    EXPECT_TRUE(White(At(540, 900))) << "the table's card";
    const Color32 back = At(60, 1920 - 60);
    EXPECT_FALSE(White(back)) << "the night-blue backdrop around it";

    GameStatus::score = 42;
    Show(GameState::OVER, "over");

    // The rest of the screens, for the same look in both languages.
    Show(GameState::MENU, "menu3");
    Show(GameState::GIFT, "gift");
    Show(GameState::MENU, "menu4");
    Show(GameState::GET_CHARACTOR, "newcharacter");
    Show(GameState::MENU, "menu5");
    Show(GameState::LOTTERY, "lottery");
    Leave("BackButton");
    Show(GameState::SHOP, "shop");
    Leave("BackButton");
    Show(GameState::PLAYING, "hud");
    Show(GameState::PAUSE, "pause");
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayerScreensShotTest, ::testing::Values("EN", "CN"));

}  // namespace
