// The Game scene drawn offscreen through real GL: the course reads at a
// glance (grass floors, red spikes, gold coins) and every character shows.
// The pictures are written beside the test for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/GameSounds.h"
#include "core/GameStatus.h"
#include "course/MapControl.h"
#include "course/NxObject.h"
#include "course/PointsGenerator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/files/Files.h"
#include "scene/CharacterBuilder.h"
#include "scene/CourseBuilder.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/SceneFixture.h"

namespace {

using platform::Camera;
using platform::Color32;
using platform::GameObject;
using platform::Transform;
using platform::Vec3;

constexpr int kW = scene_testing::kShotW, kH = scene_testing::kShotH;

class SceneScreenshotTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
        scene::ApplySceneLook();
    }
    void TearDown() override {
        SceneTest::TearDown();
        screen.Close();
    }
    Camera* SideCamera(Vec3 at) {
        GameObject* o = scene->CreateObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition(at);
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView = 60;
        c->farClipPlane = 200;
        return c;
    }
    Color32 At(Camera* cam, Vec3 world) {
        const Vec3 s = cam->WorldToScreenPoint(world);
        EXPECT_TRUE(s.x >= 0 && s.x < kW && s.y >= 0 && s.y < kH) << s.x << ", " << s.y;
        platform::Texture2D t(1, 1, platform::TextureFormat::RGB24);
        t.ReadPixels(platform::Rect(std::floor(s.x), std::floor(s.y), 1, 1), 0, 0);
        return t.GetPixel32(0, 0);
    }
    // Where a human can look at the frame.
    static void Save(const std::string& name) { scene_testing::OffscreenScreen::Save(name); }
    // The first course piece of a kind (or a coin) at or right of x.
    static Transform* FirstOf(Transform& root, const std::string& kind, float x) {
        for (Transform* stretch : root.children())
            for (Transform* piece : stretch->children()) {
                auto* tag = piece->gameObject().GetComponent<NxObject>();
                if (tag && tag->nxName == kind && piece->position().x >= x) return piece;
            }
        return nullptr;
    }

    scene_testing::OffscreenScreen screen;
};

TEST_F(SceneScreenshotTest, TheCourseReadsAtAGlance) {
    GameObject* course = scene::BuildCourse(*scene);
    GameObject* runner = scene->CreateObject("Runner");
    runner->transform().setPosition({0, 1, 0});
    scene::LinkCoursePlayer(*course, runner->transform());
    GameStatus::currentState = GameState::PLAYING;
    GameStatus::score = 11;
    MapControl* map = MapControl::getInstance();
    map->initMap();
    map->addMap(150);  // far ahead of the runner, so nothing is cleared
    Frames(90);        // the missions' later steps

    Transform& stretches = map->transform();
    Transform* spike = FirstOf(stretches, "Spike", 20);
    ASSERT_NE(spike, nullptr);
    const float x = spike->position().x;
    Transform* coin = nullptr;
    for (Transform* c : PointsGenerator::getInstance()->transform().children())
        if (std::abs(c->position().x - x) < 7 &&
            (!coin || std::abs(c->position().x - x) < std::abs(coin->position().x - x)))
            coin = c;
    Camera* cam = SideCamera({x + 2, 4, -20});
    Frames(1);
    Save("scene_course.png");

    // Spikes are red; the floor's grass is green; coins are gold. The points
    // are on the faces the camera sees.
    const Vec3 spikeFace = spike->position() + Vec3(0, -0.25f, -0.4f);
    const Color32 red = At(cam, spikeFace);
    EXPECT_GT(red.r, red.g + 80) << int(red.r) << "," << int(red.g) << "," << int(red.b);
    EXPECT_GT(red.r, red.b + 80);
    Transform* floor = FirstOf(stretches, "Floor25", -1);
    if (!floor || std::abs(floor->position().x - x) > 6) floor = nullptr;
    for (Transform* stretch : stretches.children())
        for (Transform* piece : stretch->children())
            if (!floor && piece->gameObject().name().rfind("Floor", 0) == 0 &&
                std::abs(piece->position().x - x) < 6)
                floor = piece;
    ASSERT_NE(floor, nullptr);
    const Color32 grass = At(cam, floor->position() + Vec3(0, 0.45f, -0.52f));
    EXPECT_GT(grass.g, grass.r + 20);
    EXPECT_GT(grass.g, grass.b + 40);
    ASSERT_NE(coin, nullptr) << "a coin near the spikes";
    const Color32 gold = At(cam, coin->position() + Vec3(0, 0, -0.06f));
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 90);
}

TEST_F(SceneScreenshotTest, EveryCharacterShowsInARow) {
    const GameSounds sounds;  // silent: the pictures are what matter here
    GameObject* items = scene::BuildCharacters(*scene, nullptr, sounds);
    const int n = items->transform().childCount();
    const float spacing = 1.5f;
    for (int i = 0; i < n; ++i) {
        GameObject& item = items->transform().GetChild(i)->gameObject();
        // Rows of three, as the shop's carousel would stand them.
        const int row = i / 3;
        item.transform().setPosition({float(i % 3 - 1) * spacing, 2.2f - float(row) * spacing, 0});
        item.SetActive(true);
    }
    Camera* cam = SideCamera({0, 0, -9});
    Frames(1);
    Save("scene_characters.png");
    const Color32 sky = At(cam, {-2.4f, 4.5f, 0});
    for (int i = 0; i < n; ++i) {
        Transform& item = *items->transform().GetChild(i);
        SCOPED_TRACE(item.gameObject().name());
        const Color32 c = At(cam, item.position() + Vec3(0, 0.45f, 0));
        const int diff =
            std::abs(int(c.r) - sky.r) + std::abs(int(c.g) - sky.g) + std::abs(int(c.b) - sky.b);
        EXPECT_GT(diff, 60) << "the model covers its middle";
    }
}

}  // namespace
