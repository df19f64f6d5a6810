#include "platform/core/StepClock.h"

#include <cmath>

namespace platform {

int StepClock::Advance(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    // A display at 60 or 30 Hz measures frame times a little off a whole
    // number of steps: taken as that number, it owes one step (or two) every
    // frame instead of now none, now two.
    const double whole = std::round(realSeconds / kStep);
    if (whole >= 1 && std::abs(realSeconds - whole * kStep) < kStep * 0.03)
        realSeconds = whole * kStep;
    owed_ += realSeconds;
    constexpr double kSlack = kStep * 1e-6;
    int steps = int((owed_ + kSlack) / kStep);
    if (steps > kMaxSteps) {
        steps = kMaxSteps;
        owed_ = 0;
        return steps;
    }
    owed_ -= steps * kStep;
    if (owed_ < 0) owed_ = 0;
    return steps;
}

}  // namespace platform
