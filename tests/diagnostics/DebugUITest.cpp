// The frame-rate label.
#include <gtest/gtest.h>

#include "diagnostics/DebugUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

class DebugUITest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        label = GameObject::Create("Fps")->AddComponent<Text>();
        ui = GameObject::Create("DebugUI")->AddComponent<DebugUI>();
        ui->tFps = label;
    }
    // Frames of 0.3 s keep every measurement clear of the half-second boundary.
    void Step() { scene->Step(0.3f); }
    Text* label = nullptr;
    DebugUI* ui = nullptr;
};

TEST_F(DebugUITest, MeasuresEveryHalfSecondOfRealTimeEvenWhenTheGameIsStopped) {
    Time::setTimeScale(0);
    // Start at t = 0.3; frames at 0.6, 0.9, 1.2, 1.5.
    Step();
    EXPECT_EQ(label->text, "FPS:0.00");
    Step();
    EXPECT_EQ(label->text, "FPS:0.00");
    Step();  // 0.9 > 0.3 + 0.5: three frames in 0.6 s
    EXPECT_EQ(label->text, "FPS:5.00");
    EXPECT_EQ(ui->frames, 0);
    Step();
    EXPECT_EQ(label->text, "FPS:5.00");
    Step();  // two frames in 0.6 s
    EXPECT_EQ(label->text, "FPS:3.33");
}

TEST_F(DebugUITest, MissingLabelIsReportedOnceAndMeasuringGoesOn) {
    ui->tFps.reset();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(log->errors().size(), 1u);
    EXPECT_TRUE(log->HasError("tFps"));
    EXPECT_NEAR(ui->fps, 2.0f / 0.6f, 1e-3f);
}

}  // namespace
