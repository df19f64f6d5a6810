// The camera's run movement, its reset and the shake at the end of a run.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/GameFlowLinks.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "player/CameraControl.h"
#include "player/ShakeCamera.h"

namespace player_test {
namespace {

// Builds a camera object with the shake and the control on it at kStart and leaves the game in the
// menu. The tests start the movement themselves, through the state or through StartMove.
class CameraControlTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->transform().setPosition(kStart);
        camera = cam->AddComponent<platform::Camera>();
        shake = cam->AddComponent<ShakeCamera>();
        control = cam->AddComponent<CameraControl>();
        GameStatus::currentState = GameState::MENU;
        Frames(1);  // the start position is taken before the first frame
    }

    float camX() const { return control->transform().position().x; }
    // Compares exactly, so even a tiny jitter counts as not full.
    bool FullViewport() const { return camera->rect() == platform::Rect(0, 0, 1, 1); }

    static constexpr Vec3 kStart{4, 3, -10};
    platform::Camera* camera = nullptr;
    ShakeCamera* shake = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraControlTest, MovesWithThePlayerOnlyDuringARunAndNeverVertically) {
    MakePlayer();
    Floor(-1, 40);
    EXPECT_EQ(control->startPosition, kStart);
    GameStatus::currentState = GameState::PLAYING;
    Frames(30);
    // The player starts at x 0 and the camera at 4, so the gap stays 4 as long as both take equal
    // steps.
    const float gap = camX() - x();
    EXPECT_NEAR(gap, kStart.x, 1e-3) << "camera and player advance by the same step";
    EXPECT_FLOAT_EQ(control->transform().position().y, kStart.y);

    GameStatus::currentState = GameState::PAUSE;
    const float pausedAt = camX();
    Frames(10);
    EXPECT_FLOAT_EQ(camX(), pausedAt);
    GameStatus::currentState = GameState::PLAYING;
    Frames(10);
    EXPECT_NEAR(camX() - x(), gap, 1e-3);
}

TEST_F(CameraControlTest, ResetPutsItExactlyBackAtTheStart) {
    GameStatus::currentState = GameState::PLAYING;
    Frames(200);
    // 200 frames are about 3.3 s. Without this distance the reset would have nothing to undo.
    ASSERT_GT(camX(), kStart.x + 40);
    GameFlowLinks::Run(GameFlowLinks::cameraInitAll);
    EXPECT_EQ(control->transform().position(), kStart);
    EXPECT_EQ(control->oldPosition, kStart);
}

TEST_F(CameraControlTest, RunEndShakesTheViewportOnceAndRestoresItExactly) {
    control->StartMove();
    control->StopMove();
    EXPECT_TRUE(shake->isshakeCamera);
    EXPECT_FALSE(control->isMove);
    // The first jitter comes at once; each edge stays within -0.005 .. 0.01.
    EXPECT_FALSE(FullViewport());
    int jittered = 0;
    // The rect is read before the frame runs, so the first look sees the jitter made by StopMove
    // itself. 11 frames are 0.183 s, still inside the shake's 0.2 s. The far edges stay at 1, so a
    // shifted x or y changes the width or height to match.
    for (int i = 0; i < 11; ++i) {
        const platform::Rect r = camera->rect();
        EXPECT_GE(r.x, -0.005f);
        EXPECT_LE(r.x, 0.01f);
        EXPECT_GE(r.y, -0.005f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_FLOAT_EQ(r.xMax(), 1.0f);
        EXPECT_FLOAT_EQ(r.yMax(), 1.0f);
        jittered += !FullViewport();
        Frames(1);
    }
    EXPECT_GE(jittered, 5);
    Frames(2);  // 0.2 s have passed
    EXPECT_FALSE(shake->isshakeCamera);
    EXPECT_TRUE(FullViewport());
    // Both times must read as they did before the shake, so that another one runs its full length.
    EXPECT_FLOAT_EQ(shake->shakeTime, 0.2f);
    EXPECT_FLOAT_EQ(shake->frameTime, 0.03f);
    EXPECT_EQ(scene->routines().Count(), 0u) << "the shake's routine has ended";

    // A second stop in the same run shakes no more.
    control->StopMove();
    EXPECT_FALSE(shake->isshakeCamera);
}

TEST_F(CameraControlTest, ShakeStandsStillWhileTimeIsStopped) {
    control->StartMove();
    control->StopMove();
    platform::Time::setTimeScale(0);
    // 30 frames would be 0.5 s, well past the shake's 0.2 s, yet it must still be on. The 14
    // frames after the restart are 0.233 s and finish it.
    Frames(30);
    EXPECT_TRUE(shake->isshakeCamera);
    platform::Time::setTimeScale(1);
    Frames(14);
    EXPECT_TRUE(FullViewport());
    EXPECT_FALSE(shake->isshakeCamera);
}

TEST_F(CameraControlTest, RunEndingWhileNotMovingDoesNotShake) {
    // There was no StartMove before, so there is no movement to end.
    control->StopMove();
    EXPECT_FALSE(shake->isshakeCamera);
    EXPECT_TRUE(FullViewport());
}

TEST_F(CameraControlTest, StartAndStopReachTheCameraThroughTheGameFlow) {
    // The links are run without naming the camera, so the control must be behind them by now.
    GameFlowLinks::Run(GameFlowLinks::cameraStartMove);
    EXPECT_TRUE(control->isMove);
    EXPECT_EQ(control->timeSinceStarted, 0);
    EXPECT_EQ(GameFlowLinks::CameraObject(), &control->gameObject());
    GameFlowLinks::Run(GameFlowLinks::cameraStopMove);
    EXPECT_TRUE(shake->isshakeCamera);
}

TEST_F(CameraControlTest, FinishEnterStartsTheRunByName) {
    // The method is found by its text name, so renaming it would still compile and fail only at
    // run time.
    EXPECT_TRUE(control->gameObject().SendMessage("FinishEnter"));
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING);
}

}  // namespace
}  // namespace player_test
