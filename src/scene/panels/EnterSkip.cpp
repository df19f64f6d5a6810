#include "scene/panels/EnterSkip.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {
// Each entry state is left in one step of the loop below; a chain longer than
// this is not an entry.
constexpr int kMaxSteps = 8;
// A little past a state's end, so rounding never leaves it a hair short.
constexpr float kPastEnd = 1e-4f;
}  // namespace

void EnterSkip::Update() {
    if (platform::Input::GetMouseButtonDown(0)) Finish();
}

bool EnterSkip::Finish() {
    auto* animator = gameObject().GetComponent<platform::Animator>();
    if (!animator || !animator->controller()) return false;
    auto entering = [&] {
        return std::find(states.begin(), states.end(), animator->currentStateName()) !=
               states.end();
    };
    if (!entering()) return false;
    for (int i = 0; i < kMaxSteps && entering() && animator->isActiveAndEnabled(); ++i) {
        const auto& all = animator->controller()->states();
        const int at = animator->controller()->FindState(animator->currentStateName());
        const platform::AnimatorState& s = all[size_t(at)];
        const float len = s.clip ? s.clip->length() : 0;
        const float rate = animator->speed * s.speed;
        if (rate <= 0) break;
        // A state that has ended waits for its way on, which Tick takes first.
        const float rest = animator->isFinished() ? 0 : (1 - animator->normalizedTime()) * len;
        animator->Tick(std::max(rest, 0.0f) / rate + kPastEnd);
    }
    return true;
}
