/*
 * Checks the switch for display quality, which keeps a level and shows or hides one background
 * object to match. The fixture makes the control and the background as separate objects joined
 * only by BGIMG, so a test can remove or reparent the background on its own.
 */
#include "diagnostics/DisplayControl.h"

#include "diagnostics/NxDataUtils.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

namespace {

class DisplayControlTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        background = platform::GameObject::Create("Background");
        control = platform::GameObject::Create("Display")->AddComponent<DisplayControl>();
        control->BGIMG = background;
    }
    platform::GameObject* background = nullptr;
    DisplayControl* control = nullptr;
};

TEST_F(DisplayControlTest, StartsHighAndRecordsItself) {
    EXPECT_EQ(DisplayControl::GetInstance(), control);
    EXPECT_EQ(control->GetCurrentLevel(), DisplayLevel::HIGH);
    EXPECT_TRUE(background->activeSelf());
    scene->DestroyImmediate(&control->gameObject());
    EXPECT_EQ(DisplayControl::GetInstance(), nullptr);
}

TEST_F(DisplayControlTest, OnlyLowHidesTheBackground) {
    struct Step {
        DisplayLevel level;
        bool shown;
    };
    // From each level to each other, back up from LOW included.
    const Step steps[] = {{DisplayLevel::LOW, false},   {DisplayLevel::HIGH, true},
                          {DisplayLevel::MIDDLE, true}, {DisplayLevel::LOW, false},
                          {DisplayLevel::MIDDLE, true}, {DisplayLevel::HIGH, true}};
    // The level carries over from step to step and starts at HIGH, so the order of the table
    // decides which changes are covered.
    for (const Step& s : steps) {
        control->ChnageQuality(s.level);
        EXPECT_EQ(control->GetCurrentLevel(), s.level);
        EXPECT_EQ(background->activeSelf(), s.shown) << int(s.level);
    }
}

// BGIMG still refers to the destroyed object here; the change of level must go through without an
// error line.
TEST_F(DisplayControlTest, WithoutABackgroundOnlyTheLevelChanges) {
    scene->DestroyImmediate(background);
    control->ChnageQuality(DisplayLevel::LOW);
    EXPECT_EQ(control->GetCurrentLevel(), DisplayLevel::LOW);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(DisplayControlTest, ACopyPointsAtItsOwnBackground) {
    // As a child, the background is copied along with the control. The reference in the copy must
    // then lead to the copied child, so that LOW on the copy leaves the first background showing.
    background->transform().SetParent(&control->transform());
    platform::GameObject* copy = platform::Instantiate(control->gameObject());
    auto* copied = copy->GetComponent<DisplayControl>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->BGIMG.get(), nullptr);
    EXPECT_NE(copied->BGIMG.get(), background);
    copied->ChnageQuality(DisplayLevel::LOW);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FALSE(copied->BGIMG->activeSelf());
}

}  // namespace
