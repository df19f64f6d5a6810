#pragma once
// A recorded session: what it needs to be played again step for step. A text
// file, one record a line:
//   pellora-replay 1                 format version
//   game 0.1                         the game's version; another one is refused
//   seed 7                           the seed of every random draw
//   screen 1080 1920                 the screen the positions are in
//   save savedata 6b65793a...        each saved file at the start, as hex
//   e 120 down 0 540 960             an event and the step it came in
//   end 5752 1f0e...                 the last step, then a checksum of all above
// Events: down/up BUTTON X Y, move X Y, tdown/tup/tmove FINGER X Y, kdown/kup
// KEY, release, pause 0|1, focus 0|1, screen W H (the window was resized). A file cut short,
// changed by hand or damaged fails its checksum or its shape and is refused whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/InputEvent.h"

namespace app {

struct ReplayEvent {
    enum class Kind : uint8_t { Input, Pause, Focus, Screen };
    int step = 0;
    Kind kind = Kind::Input;
    platform::InputEvent input;  // Kind::Input
    bool flag = false;           // Pause, Focus
    int width = 0, height = 0;   // Screen: positions from here on are on this screen
};

struct ReplaySave {
    std::string path;  // relative to the data folder, '/'-separated
    std::string bytes;
};

struct Replay {
    static constexpr int kFormat = 1;
    std::string game;
    uint64_t seed = 0;
    int screenWidth = 1080, screenHeight = 1920;
    std::vector<ReplaySave> saves;
    std::vector<ReplayEvent> events;  // by step, in the order they came
    int steps = 0;                    // the session's last step
};

// The file's text.
std::string FormatReplay(const Replay& replay);

// The replay, or why it is refused. A replay of another game version than
// `game` is refused too.
std::variant<Replay, std::string> ParseReplay(std::string_view text, std::string_view game);

// The last line that closes body (the text before it) at step `steps`.
std::string ReplayEndLine(std::string_view body, int steps);

// A save's path is safe to write under a data folder: relative, plain names,
// no way up or out.
bool SafeSavePath(std::string_view path);

}  // namespace app
