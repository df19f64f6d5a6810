#pragma once
// Process-wide values of the game are real statics. Each one registers how it
// is reset, so tests can start every case from a clean process state.
#include <functional>

namespace platform {

class Statics {
  public:
    // Registers a reset; returns true so it can initialise a namespace-scope flag.
    static bool Register(std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
};

}  // namespace platform

#define PELLORA_CONCAT2(a, b) a##b
#define PELLORA_CONCAT(a, b) PELLORA_CONCAT2(a, b)
// PELLORA_STATIC_RESET({ Foo::bar = 0; }); at namespace scope in a .cpp.
// The body is a lambda's block, so it cannot be put in parentheses.
// The warning lands on the macro's last line, not its first: hence a block.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PELLORA_STATIC_RESET(body)                                                     \
    [[maybe_unused]] static const bool PELLORA_CONCAT(pelloraStaticReset_, __LINE__) = \
        ::platform::Statics::Register([] body)
// NOLINTEND(bugprone-macro-parentheses)
