/*
 * Collects reset callbacks in a function-local list, built on first use, so static initialisers in
 * other source files can register in whatever order they run.
 */
#include "platform/core/Statics.h"

#include <vector>

namespace platform {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool Statics::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void Statics::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace platform
