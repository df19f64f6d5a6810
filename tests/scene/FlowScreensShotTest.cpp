// The game flow's own screens drawn offscreen through real GL in the real Game
// scene: the loading screen, the HUD over a run, the pause screen, the shop,
// the lottery and the settings. The pictures are written beside the test for a
// look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/GameStatus.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/GameShotFixture.h"
#include "support/PressButton.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Shown;

using platform::Color32;

constexpr int kW = scene_testing::kShotW, kH = scene_testing::kShotH;

class FlowScreensShotTest : public testing_support::GameShotTest {
  protected:
    static Color32 At(float x, float y) { return scene_testing::OffscreenScreen::At(x, y); }
    // Light pixels in a design-space box: the digits of a big number.
    int WhiteIn(float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 8)
            for (float x = x0; x < x1; x += 8) {
                const Color32 c = At(x, y);
                if (c.r > 235 && c.g > 235 && c.b > 235) ++n;
            }
        return n;
    }
    static void Save(const std::string& name) { scene_testing::OffscreenScreen::Save(name); }
    // Clicks the shown button of that name, each frame, until the state moves on.
    void Leave(const char* button) {
        platform::GameObject* canvas = scene->Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(testing_support::PressUntilStateMoves(*scene, canvas->transform(), button))
            << button;
    }
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
        Frames(30);  // the watch shows the panel, its entry animation plays
    }
};

TEST_F(FlowScreensShotTest, LoadingHudAndPauseScreensRead) {
    Frames(20);
    Save("flow_load.png");
    // The loading screen covers the world in the sky's blue.
    const Color32 load = At(540, 300);
    EXPECT_GT(load.b, 200);
    EXPECT_GT(load.b, load.r + 60);

    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    GameStatus::score = 88;
    Until(GameState::PLAYING);
    Save("flow_hud.png");
    // The score's big white digits at the top middle, the sky around them.
    EXPECT_GT(WhiteIn(400, 1500, 680, 1760), 20);
    const Color32 sky = At(540, 1300);
    EXPECT_GT(sky.b, sky.r);

    GameStatus::currentState = GameState::PAUSE;
    Until(GameState::PAUSE);
    Save("flow_pause.png");
    // The round green resume button below the card's middle (beside its white
    // arrow), the white card above it.
    const Color32 resume = At(540 - 100, 960 - 250);
    EXPECT_GT(resume.g, resume.r + 60) << int(resume.r) << "," << int(resume.g);
    EXPECT_GT(resume.g, resume.b + 40);
    const Color32 card = At(540 + 300, 960 + 80);
    EXPECT_GT(card.r, 220);
    EXPECT_GT(card.b, 220);
}

TEST_F(FlowScreensShotTest, ShopLotteryAndSettingsScreensRead) {
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);

    // The shop paints its own lilac backdrop with the chosen character big in
    // the middle; the course's sky is gone.
    GameStatus::currentState = GameState::SHOP;
    Until(GameState::SHOP);
    Save("flow_shop.png");
    const Color32 backdrop = At(150, 800);
    EXPECT_GT(backdrop.r, 190);
    EXPECT_GT(backdrop.b, 220);
    EXPECT_LT(std::abs(int(backdrop.r) - int(backdrop.g)), 25) << "lilac, not the sky's blue";
    // How far a point is from the backdrop's colour.
    auto offBackdrop = [&](Color32 c) {
        return std::abs(int(c.r) - int(backdrop.r)) + std::abs(int(c.b) - int(backdrop.b));
    };
    EXPECT_GT(offBackdrop(At(540, 1100)), 40) << "the character stands in the middle";

    Leave("BackButton");
    Until(GameState::MENU);
    GameStatus::currentState = GameState::LOTTERY;
    Until(GameState::LOTTERY);
    Frames(150);  // the draw's show, then the character
    Save("flow_lottery.png");
    EXPECT_GT(offBackdrop(At(540, 1100)), 40) << "the drawn character stands in the middle";

    Leave("BackButton");
    Until(GameState::MENU);
    GameStatus::currentState = GameState::SET;
    Until(GameState::SET);
    Save("flow_set.png");
    // The settings card is white over the sky.
    const Color32 card = At(540, 1300);
    EXPECT_GT(card.r, 220);
    EXPECT_GT(card.g, 220);
}

}  // namespace
