// The real player dropped onto a row of real course pieces: whatever a solid
// piece's height, the landing puts the player on its top face and the run goes on.
#include <gtest/gtest.h>

#include <ostream>

#include "core/GameStatus.h"
#include "platform/core/GameObject.h"
#include "player/JumpControl.h"
#include "scene/CoursePieces.h"
#include "scene/PlayerBuilder.h"
#include "support/SceneFixture.h"

namespace {

using platform::GameObject;
using platform::Vec3;

struct Case {
    const char* kind;
    int step;       // cells from one piece to the next in the row
    float topFace;  // of a piece whose own cell is on row 0
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.kind;
}

class PieceLandingTest : public testing_support::SceneTest,
                         public testing::WithParamInterface<Case> {};

TEST_P(PieceLandingTest, LandingPutsThePlayerOnTheTopFaceAndTheRunGoesOn) {
    const Case c = GetParam();
    const PieceKind* kind = CoursePieces::Find(c.kind);
    ASSERT_NE(kind, nullptr);
    for (int x = 0; x < 12; x += c.step)
        CoursePieces::Make(*scene, *kind)->transform().setPosition(Vec3(float(x), 0, 0));
    GameObject* player = scene::BuildPlayer(*scene);
    auto* jump = player->GetComponent<JumpControl>();
    // Falling from two rows above the top face, well inside the row.
    player->transform().setPosition({1.5f, c.topFace + 2.5f, 0});
    GameStatus::currentState = GameState::PLAYING;
    jump->setCanFall();

    int frames = 0;
    while (frames < 60 && (jump->fadeSpeed != 0 || jump->ySpeed != 0)) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60) << "never landed";
    EXPECT_FLOAT_EQ(player->transform().position().y, c.topFace + 0.5f);
    Frames(10);
    EXPECT_EQ(GameStatus::currentState, GameState::PLAYING) << "the landing killed";
    EXPECT_FLOAT_EQ(player->transform().position().y, c.topFace + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(SolidPieces, PieceLandingTest,
                         testing::Values(Case{"Floor", 1, 0.5f}, Case{"Wall2", 1, 0.5f},
                                         Case{"Window", 1, 0.5f}, Case{"Top", 1, 3.5f},
                                         Case{"WaterFloor5", 4, 0.5f}, Case{"Floor4", 4, 0.5f}),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.kind; });

}  // namespace
