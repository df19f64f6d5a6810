// The score label: it follows the run's score in every state, on a canvas
// label or on text standing in the scene.
#include <gtest/gtest.h>

#include "core/GameStatus.h"
#include "core/ScoreControl.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "support/SceneFixture.h"

namespace {

using ScoreControlTest = testing_support::SceneTest;

TEST_F(ScoreControlTest, LabelsFollowTheScoreInEveryState) {
    auto* label = scene->CreateObject("label")->AddComponent<platform::Text>();
    label->gameObject().AddComponent<ScoreControl>();
    auto* mesh = scene->CreateObject("mesh")->AddComponent<platform::TextMesh>();
    mesh->gameObject().AddComponent<ScoreControl>();
    for (GameState s : {GameState::PLAYING, GameState::OVER, GameState::MENU}) {
        GameStatus::currentState = s;
        GameStatus::score = int(s) * 10 + 7;
        scene->StepFrames(1);
        EXPECT_EQ(label->text, std::to_string(GameStatus::score));
        EXPECT_EQ(mesh->text, std::to_string(GameStatus::score));
    }
}

}  // namespace
