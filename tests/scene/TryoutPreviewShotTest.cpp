// The game-over screen's try-out offer drawn offscreen through real GL in the
// real Game scene: the character on a solid backdrop, facing the player, its
// name in ink that reads against that backdrop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
#include "screens/OverPanel.h"
#include "screens/OverState.h"
#include "support/GameShotFixture.h"
#include "support/SceneFixture.h"

namespace {

using platform::Color32;

class TryoutPreviewShotTest : public testing_support::GameShotTest {
  protected:
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
        Frames(60);
    }
    // The pixel at a screen pixel of the shot.
    static Color32 At(float x, float y) {
        return scene_testing::OffscreenScreen::AtPixel(int(x), int(y));
    }
    static int Distance(Color32 a, Color32 b) {
        return std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) +
               std::abs(int(a.b) - int(b.b));
    }
};

TEST_F(TryoutPreviewShotTest, TheOfferedCharacterStandsOnASolidBackdropUnderItsInkName) {
    // Not the first game-over ever, and the tenth since the last offer.
    MyConfiguration::IsFirstOver();
    for (int i = 0; i < 9; ++i) MyConfiguration::AddContinueTimes();
    Until(GameState::HELP);
    GameStatus::currentState = GameState::MENU;
    Until(GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    Until(GameState::PLAYING);
    GameStatus::GameOver();
    Until(GameState::OVER);
    OverPanel* over = OverPanel::GetInstance();
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(over->overState, OverState::TRYOUT);
    scene_testing::OffscreenScreen::Save("tryout_over.png");

    // Face on: the way the character runs (its body's +x) points back at the
    // stage's camera, within the model's gentle sway.
    platform::GameObject* stage = over->mModelPosition.get();
    ASSERT_NE(stage, nullptr);
    platform::Transform* body = stage->transform().Find("model/pivot/body");
    ASSERT_NE(body, nullptr);
    auto* eye =
        stage->transform().Find("TryoutCamera")->gameObject().GetComponent<platform::Camera>();
    ASSERT_NE(eye, nullptr);
    for (int i = 0; i < 8; ++i) {
        const float facing = glm::dot(glm::normalize(body->TransformDirection({1, 0, 0})),
                                      glm::normalize(eye->transform().forward()));
        EXPECT_LT(facing, -0.85f) << "frame " << i * 30;
        Frames(30);
    }

    // A solid backdrop: the window's edges, round the model, are all one colour.
    const platform::Rect window = eye->pixelRect();
    std::vector<Color32> edge;
    for (float f = 0.05f; f < 1; f += 0.1f) {
        edge.push_back(At(window.x + 6, window.y + f * window.height));
        edge.push_back(At(window.xMax() - 6, window.y + f * window.height));
        edge.push_back(At(window.x + f * window.width, window.y + 6));
        edge.push_back(At(window.x + f * window.width, window.yMax() - 6));
    }
    for (const Color32& c : edge) {
        EXPECT_NEAR(c.r, edge.front().r, 3);
        EXPECT_NEAR(c.g, edge.front().g, 3);
        EXPECT_NEAR(c.b, edge.front().b, 3);
    }
    EXPECT_GT(edge.front().b, edge.front().r + 80) << "a strong blue, not a pale box";
    // The model stands out on it: many pixels of the window's middle differ.
    int model = 0;
    for (float y = window.y + window.height * 0.3f; y < window.y + window.height * 0.7f; y += 3)
        for (float x = window.x + window.width * 0.3f; x < window.x + window.width * 0.7f; x += 3)
            model += Distance(At(x, y), edge.front()) > 60;
    EXPECT_GT(model, 100);

    // The name in ink on its white plate: dark strokes, a light ground, far apart.
    platform::Text* name = over->mTryName.get();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text.empty());
    const platform::Rect r = name->rectTransform()->ScreenRect();
    int ink = 0, ground = 0, inkSum = 0, groundSum = 0;
    for (float y = r.y; y < r.yMax(); y += 1)
        for (float x = r.x; x < r.xMax(); x += 1) {
            const Color32 c = At(x, y);
            const int l = (c.r + c.g + c.b) / 3;
            if (l < 110) ++ink, inkSum += l;
            if (l > 235) ++ground, groundSum += l;
        }
    EXPECT_GT(ink, 150) << "the name's strokes are drawn dark";
    EXPECT_GT(ground, 4 * ink) << "on a light plate";
    if (ink > 0 && ground > 0) {
        EXPECT_GT(groundSum / ground - inkSum / ink, 150);
    }
}

}  // namespace
