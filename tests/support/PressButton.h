#pragma once
// Pressing the game's buttons as a player would, in tests over the real Game scene.
#include <string_view>

#include "core/GameStatus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTesting.h"
#include "support/SceneFixture.h"

namespace testing_support {

// Presses the button of that name below root once it is shown, again each
// frame (a panel takes no press before its entry animation ends), until the
// game's state moves on; false when it never does within limit frames.
inline bool PressUntilStateMoves(platform::Scene& scene, platform::Transform& root,
                                 std::string_view name, int limit = 180) {
    const GameState before = GameStatus::currentState;
    for (int i = 0; i < limit; ++i) {
        if (platform::GameObject* o = Shown(root, name))
            if (auto* button = o->GetComponent<platform::Button>())
                platform::UiTesting::Click(*button);
        scene.StepFrames(1);
        if (GameStatus::currentState != before) return true;
    }
    return false;
}

}  // namespace testing_support
