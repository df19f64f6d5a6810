#pragma once
// The game's own debug log: its lines go to the engine's logs only while
// Enable is set. The state machine switches it off at start, so in normal play
// the game's diagnostics stay silent.
#include <string_view>

namespace platform {
class GameObject;
}

class NxDebug {
  public:
    NxDebug() = delete;

    static inline bool Enable = true;

    // context: the scene object the log entry points to; may be empty.
    static void Log(std::string_view message, const platform::GameObject* context = nullptr);
    static void LogError(std::string_view message, const platform::GameObject* context = nullptr);
};
