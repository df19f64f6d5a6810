// A whole run through the game flow's watch: reset on the menu, start, death,
// the ending at the next watch and the reset for the next run.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/camera/Camera.h"
#include "platform/effects/TrailRenderer.h"
#include "player/CameraControl.h"
#include "player/ShakeCamera.h"

namespace player_test {
namespace {

class RunFlowTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        scene->CreateObject("GameStatus")->AddComponent<GameStatus>();
        MakePlayer();
        trail = control->model->AddComponent<platform::TrailRenderer>();
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->transform().setPosition({4, 3, -10});
        camera = cam->AddComponent<platform::Camera>();
        shake = cam->AddComponent<ShakeCamera>();
        cameraControl = cam->AddComponent<CameraControl>();
        Floor(-1, 60);
        for (int row = 1; row <= 6; ++row) Block("floor", 6, float(row));  // too high to jump
    }
    // Until the watch (every fifth frame) has acted on the state asked for.
    void Watch() { Frames(MyConfiguration::SKIP_FRAMES); }

    platform::TrailRenderer* trail = nullptr;
    platform::Camera* camera = nullptr;
    ShakeCamera* shake = nullptr;
    CameraControl* cameraControl = nullptr;
};

TEST_F(RunFlowTest, RunEndsWithOneShakeTrailsOffLaterAndTheMenuResetsEverything) {
    Watch();
    GameStatus::currentState = GameState::MENU;
    Watch();
    ASSERT_EQ(GameStatus::oldState, GameState::MENU);
    GameStatus::currentState = GameState::PLAYING;
    Watch();
    EXPECT_TRUE(cameraControl->isMove);
    EXPECT_TRUE(trail->enabled());

    JumpControl::POINT_PRESS = true;  // held at the moment of death
    int frames = 0;
    while (GameStatus::currentState == GameState::PLAYING && frames++ < 120) Frames(1);
    ASSERT_EQ(GameStatus::currentState, GameState::OVER);
    EXPECT_FALSE(body->isKinematic()) << "the body tumbles at once";
    const float cameraAtDeath = cameraControl->transform().position().x;

    Watch();
    EXPECT_FALSE(JumpControl::POINT_PRESS);
    EXPECT_FALSE(cameraControl->isMove);
    EXPECT_TRUE(shake->isshakeCamera || camera->rect() != platform::Rect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(cameraControl->transform().position().x, cameraAtDeath)
        << "the camera stopped with the run";
    EXPECT_TRUE(trail->enabled());
    Frames(65);
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ(camera->rect(), platform::Rect(0, 0, 1, 1));

    GameStatus::currentState = GameState::MENU;
    Watch();
    EXPECT_EQ(player->transform().position(), Vec3(0, 1, 0));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(cameraControl->transform().position(), Vec3(4, 3, -10));
    EXPECT_EQ(GameStatus::score, 0);
}

}  // namespace
}  // namespace player_test
