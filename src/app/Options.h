#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // stop after N frames
    std::optional<uint64_t> seed;
    std::string dataDir;
    // The demo scene of every piece the renderer draws, instead of the game.
    bool demo = false;
    bool bot = false;
    int runs = 0;  // with --bot: stop after N finished runs (0: no limit)
    std::string screenshot;
    std::string report;
    std::string record;  // the session's inputs, to play it again
    std::string replay;  // a recorded session, played instead of any input
    // Info lines, the Android side's notices and the game's debug log on the console.
    bool verbose = false;
};

// Exit codes of a session that does not play.
inline constexpr int kExitCannotRun = 1;
inline constexpr int kExitUsage = 2;

// Parses argv. On --help or --version prints and returns 0; on bad usage prints
// one line saying what is wrong, then the usage, and returns kExitUsage.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
