// What a player looks at on the menu and in a run, drawn offscreen through
// real GL in the real Game scene: the runner in clear view on the menu, the
// best score on the menu and the HUD.
#include <gtest/gtest.h>

#include <string>

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/GameShotFixture.h"
#include "support/SceneFixture.h"

namespace {

using platform::Color32;

class FinishScreensShotTest : public testing_support::GameShotTest {
  protected:
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
        Frames(60);
    }
    platform::GameObject* Shown(const char* panel, const char* name) {
        platform::GameObject* p = scene->Find(panel);
        if (!p) return nullptr;
        platform::Transform* t = p->transform().Find(name);
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
};

TEST_F(FinishScreensShotTest, MenuShowsTheRunnerAndTheBestScore) {
    MyConfiguration::SaveScore(42);
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    scene_testing::OffscreenScreen::Save("finish_menu.png");

    // The runner's middle on the screen lies outside the shown tap hint.
    platform::GameObject* player = scene->Find("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(platform::Camera::main(), nullptr);
    const platform::Vec3 p =
        platform::Camera::main()->WorldToScreenPoint(player->transform().position());
    int hints = 0;
    for (const char* name : {"Content/TapHintCN", "Content/TapHintEN"})
        if (platform::GameObject* h = Shown("MainMenuPanel", name)) {
            ++hints;
            const platform::Rect r = h->GetComponent<platform::RectTransform>()->ScreenRect();
            EXPECT_FALSE(r.Contains({p.x, p.y})) << name << " covers the runner";
            EXPECT_FALSE(r.Contains({p.x, p.y + 20})) << name << " covers the runner's head";
        }
    EXPECT_EQ(hints, 1);
    // And the picture there is the runner, not the hint's near-white pill.
    int white = 0;
    for (int dy = -6; dy <= 6; dy += 3)
        for (int dx = -6; dx <= 6; dx += 3) {
            const Color32 c = scene_testing::OffscreenScreen::AtPixel(int(p.x) + dx, int(p.y) + dy);
            white += c.r > 225 && c.g > 225 && c.b > 225;
        }
    EXPECT_LT(white, 5);

    platform::GameObject* best = Shown("MainMenuPanel", "Content/BestScore");
    ASSERT_NE(best, nullptr);
    const std::string text = best->GetComponent<platform::Text>()->text;
    EXPECT_NE(text.find("42"), std::string::npos) << text;
    EXPECT_GT(text.size(), 2u) << "a label before the number";
}

TEST_F(FinishScreensShotTest, HudShowsTheBestScoreUnderTheScore) {
    MyConfiguration::SaveScore(17);
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    GameStatus::score = 5;
    Until(GameState::PLAYING);
    scene_testing::OffscreenScreen::Save("finish_hud.png");
    platform::GameObject* best = Shown("GamePanel", "BestScore");
    ASSERT_NE(best, nullptr);
    EXPECT_NE(best->GetComponent<platform::Text>()->text.find("17"), std::string::npos);
    // Drawn: light pixels of its digits in its box.
    const platform::Rect r = best->GetComponent<platform::RectTransform>()->ScreenRect();
    int light = 0;
    for (float y = r.y; y < r.yMax(); y += 2)
        for (float x = r.x; x < r.xMax(); x += 2) {
            const Color32 c = scene_testing::OffscreenScreen::AtPixel(int(x), int(y));
            light += c.r > 235 && c.g > 235 && c.b > 235;
        }
    EXPECT_GT(light, 20);
}

}  // namespace
