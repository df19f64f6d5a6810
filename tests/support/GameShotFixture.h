#pragma once
// A scene test over the real Game scene drawn into an offscreen GL ES 3
// screen; skipped where no such context can be made.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "scene/GameScene.h"
#include "scene/OffscreenScreen.h"
#include "support/SceneFixture.h"

namespace testing_support {

class GameShotTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!screen.Open()) GTEST_SKIP() << "no offscreen GL ES 3 here";
        platform::Audio::UseNullBackend();
        scene::BuildGameScene(*scene);
    }
    void TearDown() override {
        SceneTest::TearDown();
        screen.Close();
    }

    scene_testing::OffscreenScreen screen;
};

}  // namespace testing_support
