#pragma once
// A small run scene: a player built as the game's scene builds it (trigger box,
// kinematic body, the three player components, an upper-body collider and a
// "model" child), 1 × 1 course blocks named for the collision handler, and the
// game flow's calls wired to the player. Frames are 1/60 s.
#include <string>
#include <vector>

#include "core/GameStatus.h"
#include "persistence/MyConfiguration.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/JumpControl.h"
#include "player/NewPlayerCollider.h"
#include "player/PlayerControl.h"
#include "player/PlayerFlowLinks.h"
#include "player/UpCollider.h"
#include "support/SceneFixture.h"

namespace player_test {

using platform::GameObject;
using platform::Vec3;

constexpr float kDt = 1.0f / 60.0f;

class PlayerTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        PlayerFlowLinks::Wire();
        GameStatus::currentState = GameState::PLAYING;
    }

    // The player at (0, 1, 0), reset for a run.
    GameObject* MakePlayer() {
        player = scene->CreateObject("Player");
        box = player->AddComponent<platform::BoxCollider>();
        body = player->AddComponent<platform::Rigidbody>();
        jump = player->AddComponent<JumpControl>();
        contacts = player->AddComponent<NewPlayerCollider>();
        control = player->AddComponent<PlayerControl>();
        GameObject* up = scene->CreateObject("upper");
        up->transform().SetParent(&player->transform());
        auto* upBox = up->AddComponent<platform::BoxCollider>();
        // Narrower than the body so the probes' rays start outside it.
        upBox->setSize({0.8f, 0.5f, 1});
        upBox->setCenter({0, 0.25f, 0});
        up->AddComponent<UpCollider>();
        GameObject* m = scene->CreateObject("model");
        m->AddComponent<platform::Animation>();
        m->transform().SetParent(&player->transform());
        control->initPlayer();
        return player;
    }

    GameObject* Block(const std::string& name, float x, float y) {
        GameObject* b = scene->CreateObject(name);
        b->transform().setPosition({x, y, 0});
        b->AddComponent<platform::BoxCollider>();
        return b;
    }
    // Ground row blocks for columns from..to, one per cell.
    void Floor(int from, int to, float y = 0) {
        for (int x = from; x <= to; ++x) Block("floor", float(x), y);
    }

    // One frame with the touch held or not.
    void Frame(bool held) {
        JumpControl::POINT_PRESS = held;
        Frames(1);
    }
    // Presses for one frame, then releases until the player stands again.
    // Returns the highest y reached.
    float JumpAndLand(int maxFrames = 120) {
        float top = y();
        Frame(true);
        for (int i = 0; i < maxFrames && (jump->isJump || jump->fadeSpeed != 0); ++i) {
            top = std::max(top, y());
            Frame(false);
        }
        return top;
    }
    float x() const { return player->transform().position().x; }
    float y() const { return player->transform().position().y; }

    GameObject* player = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::Rigidbody* body = nullptr;
    JumpControl* jump = nullptr;
    NewPlayerCollider* contacts = nullptr;
    PlayerControl* control = nullptr;
};

}  // namespace player_test
