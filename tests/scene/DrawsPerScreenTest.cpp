// What each of the game's screens costs the GPU, in the real Game scene: every
// screen in a handful of draws, the frame of a share capture included, and a
// run drawing only the course in view. Counted without GL, as a headless
// session can; once more through real GL offscreen, which must draw what was
// counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <string_view>

#include "core/GameStatus.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderBackend.h"
#include "platform/camera/ViewVolume.h"
#include "platform/render/CountingRenderBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTesting.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::Shown;

using platform::RenderBackend;
using platform::RenderStats;

constexpr int kMaxDraws = 10;

struct Screen {
    GameState state;
    const char* name;
    bool back;  // left through its back button, as a player leaves it
};
// Every screen the flow can show, each reached from the one before.
constexpr Screen kScreens[] = {
    {GameState::MENU, "menu", false},      {GameState::SHOP, "shop", true},
    {GameState::LOTTERY, "lottery", true}, {GameState::SET, "settings", true},
    {GameState::PLAYING, "run", false},    {GameState::PAUSE, "pause", false},
    {GameState::PLAYING, "run", false},    {GameState::OVER, "over", false}};

class DrawsPerScreenTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::Audio::UseNullBackend();
    }
    // Clicks the shown back button each frame until the state moves on.
    void Back() {
        const GameState before = GameStatus::currentState;
        platform::GameObject* canvas = scene->Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        for (int i = 0; i < 180 && GameStatus::currentState == before; ++i) {
            if (platform::GameObject* o = Shown(canvas->transform(), "BackButton"))
                if (auto* b = o->GetComponent<platform::Button>()) platform::UiTesting::Click(*b);
            Frames(1);
        }
        ASSERT_NE(GameStatus::currentState, before);
    }
    // Shows each screen, then calls f with its name; screens with a back
    // button are left through it, back to the menu.
    template <class F>
    void VisitScreens(F&& f) {
        Until(GameState::HELP);
        for (const Screen& s : kScreens) {
            GameStatus::currentState = s.state;
            Until(s.state);
            f(s.name);
            if (s.back) {
                Back();
                Until(GameState::MENU);
            }
        }
    }
    void Until(GameState s) {
        for (int i = 0; i < 300 && GameStatus::currentState != s; ++i) Frames(1);
        ASSERT_EQ(GameStatus::currentState, s);
    }
    // The frame of the next few that drew the most.
    RenderStats Worst(int frames, bool scoreEveryFrame = false) {
        RenderStats worst;
        for (int i = 0; i < frames; ++i) {
            if (scoreEveryFrame) ++GameStatus::score;
            Frames(1);
            const RenderStats& s = RenderBackend::Current().stats();
            if (s.totalDraws() > worst.totalDraws() ||
                (s.totalDraws() == worst.totalDraws() && s.instances > worst.instances))
                worst = s;
        }
        return worst;
    }
    static void Show(const char* screen, const RenderStats& s) {
        std::printf(
            "%-8s draws %2d (%d cameras: %d; ui %d; in the scene %d)  instances %5d  "
            "culled %4d\n",
            screen, s.totalDraws(), s.cameras, s.draws, s.uiDraws, s.worldUiDraws, s.instances,
            s.culled);
    }
};

TEST_F(DrawsPerScreenTest, EveryScreenTakesAHandfulOfDraws) {
    platform::CountingRenderBackend counter;
    scene::BuildGameScene(*scene);
    VisitScreens([&](const char* name) {
        const RenderStats worst = Worst(45);
        Show(name, worst);
        EXPECT_GE(worst.cameras, 1) << name;
        EXPECT_GE(worst.uiDraws, 1) << name << ": every screen has its panel";
        EXPECT_LE(worst.totalDraws(), kMaxDraws) << name;
    });
}

TEST_F(DrawsPerScreenTest, ARunFrameWithItsShareCaptureStaysInAHandfulOfDraws) {
    platform::CountingRenderBackend counter;
    scene::BuildGameScene(*scene);
    Until(GameState::HELP);
    GameStatus::currentState = GameState::PLAYING;
    Until(GameState::PLAYING);
    // The score rises every frame, so the checked frames take share captures.
    const RenderStats worst = Worst(30, true);
    Show("capture", worst);
    EXPECT_EQ(worst.cameras, 2) << "the screen's camera and the capture's";
    EXPECT_EQ(worst.worldUiDraws, 1) << "the capture's score sign";
    EXPECT_LE(worst.totalDraws(), kMaxDraws);
}

// The pool keeps thousands of pieces parked out of view: a run draws only the
// ones in the camera's view, every instance of its list inside it.
TEST_F(DrawsPerScreenTest, ARunDrawsOnlyWhatItsCameraSees) {
    platform::CountingRenderBackend counter;
    scene::BuildGameScene(*scene);
    Until(GameState::HELP);
    GameStatus::currentState = GameState::PLAYING;
    Until(GameState::PLAYING);
    Frames(20);
    platform::Camera* main = platform::Camera::main();
    ASSERT_NE(main, nullptr);
    counter.RenderCamera(*main);
    const platform::DrawList& list = counter.lastDrawList();
    // Each renderer on the camera's layers, by the box around it in the world.
    const platform::ViewVolume view(*main);
    size_t voxels = 0, seenVoxels = 0;
    int outside = 0;
    for (const platform::MeshRenderer* r : platform::MeshRenderer::active()) {
        const platform::GameObject& o = r->gameObject();
        if (!r->mesh || &o.scene() != scene.get() || !(main->cullingMask & (1u << o.layer())))
            continue;
        voxels += r->mesh->voxels().size();
        platform::Vec3 center, extents;
        ASSERT_TRUE(r->GetWorldBounds(center, extents));
        if (view.Sees(center, extents))
            seenVoxels += r->mesh->voxels().size();
        else
            ++outside;
    }
    EXPECT_GT(outside, 100) << "the pool's parked pieces";
    EXPECT_EQ(list.culled, outside);
    EXPECT_EQ(list.instances.size(), seenVoxels);
    EXPECT_LT(list.instances.size() * 2, voxels) << "most of what is enabled is out of view";
}

// Counting and drawing walk the same frame: on every screen, GL draws what
// the GL-free count says it would.
TEST_F(DrawsPerScreenTest, TheCountWithoutGlIsWhatGlDraws) {
    scene_testing::OffscreenScreen screen;
    if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
    RenderBackend& gl = RenderBackend::Current();
    scene::BuildGameScene(*scene);
    VisitScreens([&](const char* name) {
        Frames(10);
        // The frame once more, drawn and then counted: no time passes.
        scene->Render();
        const RenderStats drawn = gl.stats();
        RenderStats counted;
        {
            platform::CountingRenderBackend counter;
            counter.SetScreenArea({0, 0, scene_testing::kShotW, scene_testing::kShotH},
                                  scene_testing::kShotW, scene_testing::kShotH);
            scene->Render();
            counted = counter.stats();
        }
        RenderBackend::Install(&gl);
        EXPECT_GT(drawn.totalDraws(), 0) << name;
        EXPECT_EQ(counted.cameras, drawn.cameras) << name;
        EXPECT_EQ(counted.draws, drawn.draws) << name;
        EXPECT_EQ(counted.instances, drawn.instances) << name;
        EXPECT_EQ(counted.culled, drawn.culled) << name;
        EXPECT_EQ(counted.uiDraws, drawn.uiDraws) << name;
        EXPECT_EQ(counted.uiQuads, drawn.uiQuads) << name;
        EXPECT_EQ(counted.worldUiDraws, drawn.worldUiDraws) << name;
    });
    screen.Close();
}

}  // namespace
