// The window's loop at any display rate: the same presses (here the bot's)
// give the same run at 30, 60 and 144 Hz, step for step; at 144 Hz the player
// is drawn between steps and the game never keeps a drawn position.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Bot.h"
#include "app/FrameLoop.h"
#include "app/Report.h"
#include "app/RunTracker.h"
#include "app/Session.h"
#include "core/GameStatus.h"
#include "diagnostics/NxDebug.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

namespace {

struct Sample {
    int step;
    float x, y;
    GameState state;
    bool operator==(const Sample&) const = default;
};

// Notes where the player stands at the end of every step.
class StepProbe : public platform::Behaviour<StepProbe> {
  public:
    platform::Ref<platform::GameObject> player;
    std::vector<Sample>* out = nullptr;
    void LateUpdate() override {
        if (platform::GameObject* p = player.get()) {
            const platform::Vec3 at = p->transform().position();
            out->push_back({platform::Time::frameCount(), at.x, at.y, GameStatus::currentState});
        }
    }
};

// Notes where the player is when it is drawn.
class DrawProbe : public platform::SceneService {
  public:
    platform::Ref<platform::GameObject> player;
    std::vector<float> drawnX;
    std::vector<bool> running;
    void Render() override {
        if (platform::GameObject* p = player.get()) {
            drawnX.push_back(p->transform().position().x);
            running.push_back(GameStatus::currentState == GameState::PLAYING);
        }
    }
};

struct Played {
    std::vector<Sample> steps;
    std::vector<app::RunRecord> runs;
    std::vector<float> drawnX;
    std::vector<bool> running;
    int displayFrames = 0;
};

class FrameLoopTest : public testing_support::SceneTest {
  protected:
    static constexpr int kSteps = 2400;  // 40 s of play: the menu, runs, deaths

    Played Play(double hz) {
        TearDown();
        SetUp();
        // A seed whose course ends the bot's first run early.
        platform::Random::InitState(7);
        Played played;
        scene::BuildGameScene(*scene);
        NxDebug::Enable = true;
        platform::GameObject* player = scene->Find("Player");
        EXPECT_TRUE(player);
        auto* probe = scene->CreateObject("probe")->AddComponent<StepProbe>();
        probe->player = player;
        probe->out = &played.steps;
        DrawProbe& draw = scene->Service<DrawProbe>();
        draw.player = player;
        app::Report report;
        app::RunTracker runs(report);
        app::Bot bot;
        app::Session session;
        session.bot = &bot;
        session.runs = &runs;
        app::FrameLoop loop(*scene, session, &report);
        while (loop.DisplayFrame(1.0 / hz, kSteps)) ++played.displayFrames;
        played.runs = report.runs();
        played.drawnX = draw.drawnX;
        played.running = draw.running;
        return played;
    }
};

TEST_F(FrameLoopTest, SameRunAtEveryDisplayRate) {
    const Played at60 = Play(60), at30 = Play(30), at144 = Play(144);
    ASSERT_EQ(at60.steps.size(), size_t(kSteps));
    // The bot reached a run and the run ended by the game's rules.
    ASSERT_FALSE(at60.runs.empty());
    int firstDeath = -1;
    for (const Sample& s : at60.steps)
        if (s.state == GameState::OVER && firstDeath < 0) firstDeath = s.step;
    ASSERT_GT(firstDeath, 0) << "no run ended in " << kSteps << " steps";
    for (const Played* p : {&at30, &at144}) {
        ASSERT_EQ(p->steps.size(), at60.steps.size());
        for (size_t i = 0; i < at60.steps.size(); ++i)
            ASSERT_EQ(p->steps[i], at60.steps[i]) << "step " << at60.steps[i].step;
        ASSERT_EQ(p->runs.size(), at60.runs.size());
        for (size_t i = 0; i < at60.runs.size(); ++i) {
            EXPECT_EQ(p->runs[i].score, at60.runs[i].score);
            EXPECT_EQ(p->runs[i].gold, at60.runs[i].gold);
            EXPECT_EQ(p->runs[i].cells, at60.runs[i].cells);
            EXPECT_EQ(p->runs[i].death, at60.runs[i].death);
        }
    }
    // One drawing per display frame: 30 Hz draws half as often as it steps,
    // 144 Hz more often.
    EXPECT_NEAR(double(at30.drawnX.size()), kSteps / 2.0, 2);
    EXPECT_NEAR(double(at144.drawnX.size()), kSteps * 144.0 / 60.0, 4);
}

// At 144 Hz the drawings fall between steps: while the player runs, some are
// drawn at an x that no step ever had, and they still go forward smoothly.
TEST_F(FrameLoopTest, FastDisplayDrawsBetweenSteps) {
    const Played p = Play(144);
    std::vector<float> stepX;
    for (const Sample& s : p.steps) stepX.push_back(s.x);
    int between = 0, backwards = 0;
    for (size_t i = 1; i < p.drawnX.size(); ++i) {
        const float x = p.drawnX[i];
        bool onStep = false;
        for (float sx : stepX)
            if (sx == x) onStep = true;
        if (!onStep) ++between;
        // In a run the player only goes forward (after it, it tumbles).
        if (p.running[i] && p.running[i - 1] && x < p.drawnX[i - 1]) ++backwards;
    }
    EXPECT_GT(between, 100) << "no drawing between two steps";
    EXPECT_EQ(backwards, 0);
}

}  // namespace

namespace {

class PressCounter : public platform::Behaviour<PressCounter> {
  public:
    int presses = 0, releases = 0;
    void Update() override {
        presses += platform::Input::GetMouseButtonDown(0);
        releases += platform::Input::GetMouseButtonUp(0);
    }
};

}  // namespace

// A tap whose press and release both come within one display frame is one
// press, whether that frame runs two steps (30 Hz) or none (144 Hz).
TEST_F(FrameLoopTest, TapWithinOneDisplayFrameIsOnePress) {
    for (double hz : {30.0, 60.0, 144.0}) {
        TearDown();
        SetUp();
        auto* counter = scene->CreateObject("counter")->AddComponent<PressCounter>();
        app::Session session;
        app::FrameLoop loop(*scene, session);
        for (int frame = 0; frame < 40; ++frame) {
            if (frame % 10 == 5) {
                platform::Input::PointerDown(10, 10);
                platform::Input::PointerUp(10, 10);
            }
            loop.DisplayFrame(1.0 / hz);
        }
        EXPECT_EQ(counter->presses, 4) << hz << " Hz";
        EXPECT_EQ(counter->releases, 4) << hz << " Hz";
    }
}
