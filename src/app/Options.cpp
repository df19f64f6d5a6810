#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Pellora: a one-button endless jumping game"};
    cli.add_flag("--headless", o.headless, "No window and no audio device; fixed 1/60 s steps");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* seed = cli.add_option("--seed", o.seed, "Seed of every random draw");
    cli.add_option("--data-dir", o.dataDir, "Folder for the player's saved data");
    cli.add_flag("--demo", o.demo, "Show the renderer's demo scene instead of the game");
    auto* bot = cli.add_flag("--bot", o.bot, "A built-in player presses the button");
    cli.add_option("--runs", o.runs, "With --bot: stop after N finished runs")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG");
    cli.add_option("--report", o.report, "Write a JSON summary of the session");
    auto* record = cli.add_option("--record", o.record, "Write the session's inputs to FILE");
    // A replay brings its own seed and inputs; the bot's presses are among them.
    cli.add_option("--replay", o.replay, "Play a recorded session again, with no other input")
        ->excludes(bot)
        ->excludes(record)
        ->excludes(seed);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
