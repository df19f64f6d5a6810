// The developer settings screen drawn offscreen through real GL, in both
// languages: the card of rows over the sky, the orange apply button, the
// switches' green checks. The pictures are written beside the test for a look
// by eye.
#include <gtest/gtest.h>

#include <string>

#include "core/GameStatus.h"
#include "localization/Localization.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerControl.h"
#include "scene/OffscreenScreen.h"
#include "scene/panels/SetPanelBuilder.h"
#include "screens/SetPanel.h"
#include "support/SceneFixture.h"

namespace {

using platform::Color32;
using scene::BuildSetPanel;

constexpr int kW = scene_testing::kShotW, kH = scene_testing::kShotH;

class SetScreenShotTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
        platform::Audio::UseNullBackend();
        // The screen is drawn for its cameras; the panel covers what this one sees.
        scene->CreateObject("Main Camera")->AddComponent<platform::Camera>();
        platform::GameObject* player = scene->CreateObject("Player");
        player->AddComponent<platform::BoxCollider>();
        player->AddComponent<PlayerControl>();
        platform::GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        panel = BuildSetPanel(&canvas->transform());
    }
    void TearDown() override {
        SceneTest::TearDown();
        screen.Close();
    }
    static Color32 At(float x, float y) { return scene_testing::OffscreenScreen::At(x, y); }
    // Pixels of a design-space box that pass the test.
    template <class Test>
    int CountIn(const platform::Rect& r, Test test) {
        int n = 0;
        for (float y = r.y; y < r.y + r.height; y += 4)
            for (float x = r.x; x < r.x + r.width; x += 4) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    // The ink of a row's name.
    int InkIn(const platform::Rect& r) {
        return CountIn(r, [](Color32 c) { return c.r < 110 && c.g < 110 && c.b < 140; });
    }
    // The strokes of a switch's check.
    int GreenIn(const platform::Component& c) {
        return CountIn(c.GetComponent<platform::RectTransform>()->CanvasRect(),
                       [](Color32 p) { return p.g > p.r + 60 && p.g > p.b + 40; });
    }
    static void Save(const std::string& name) { scene_testing::OffscreenScreen::Save(name); }

    scene_testing::OffscreenScreen screen;
    SetPanel* panel = nullptr;
};

TEST_F(SetScreenShotTest, RowsButtonsAndSwitchesRead) {
    for (const char* language : {"EN", "CN"}) {
        SCOPED_TRACE(language);
        Localization::SetLanguage(language);
        GameStatus::currentState = GameState::SET;
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
        // A dragged value shows all its digits: the label must have room for them.
        panel->timeScaleSet->setValue(language == std::string("CN") ? 0.4537143f : 1.0f);
        Frames(3);
        Save(std::string("set_") + language + ".png");

        // The sky at the sides of the top bar, the white card in the middle.
        const Color32 sky = At(540, 1890);
        EXPECT_GT(sky.b, 200);
        EXPECT_GT(sky.b, sky.r + 60);
        const Color32 card = At(540, 1000);
        EXPECT_GT(card.r, 220);
        EXPECT_GT(card.g, 220);

        // The orange apply button low in the middle.
        const Color32 apply = At(540, 300);
        EXPECT_GT(apply.r, 220);
        EXPECT_LT(apply.b, 120);

        // Double jump is on: its check is green; long jump is off: no green.
        auto box = [](const platform::Toggle& t) -> const platform::RectTransform& {
            return *t.transform().Find("Box")->gameObject().GetComponent<platform::RectTransform>();
        };
        EXPECT_GT(GreenIn(box(*panel->doubleJumpSet)), 20);
        EXPECT_EQ(GreenIn(box(*panel->longJumpSet)), 0);

        // Each row's name is written in ink on the left of the card.
        for (float y : {1540.f, 1000.f, 568.f})
            EXPECT_GT(InkIn(platform::Rect(60, y - 30, 420, 60)), 10) << y;
    }
}

}  // namespace
