/*
 * Turns argv into an Options with CLI11 and decides whether the program goes on. An empty result
 * means play; 0 means help or the version was printed; kExitUsage means Usage wrote the complaint
 * and the help to stderr. The number options are parsed as plain text first and converted
 * afterwards by WholeNumber, so that a refusal can name the allowed range through RangeProblem.
 * When a code is returned, the Options may already be partly filled.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>

namespace app {
namespace {

constexpr const char* kEnvironment =
    "Environment:\n"
    "  PELLORA_DATA_DIR   folder for the player's saved data (--data-dir wins)\n"
    "  PELLORA_ASSETS     the game's assets folder, when not installed beside the program\n"
    "  PELLORA_FONT       a font file to draw text with instead of the shipped one\n"
    "  XDG_DATA_HOME      base of the default data folder (else ~/.local/share)\n"
    "  SDL_VIDEODRIVER    window system: x11, wayland, or offscreen for no display\n"
    "  SDL_AUDIODRIVER    sound output: pulseaudio, pipewire, alsa, or dummy for none\n";

// A whole number in [lo, hi] written in decimal, nothing before or after it.
template <typename T>
std::optional<T> WholeNumber(const std::string& text, T lo, T hi) {
    // from_chars skips no blanks, takes no plus sign and stops at the first character that is not
    // a digit, so "60" passes while "60x" leaves at short of end. Empty text and values too large
    // for T come back as an error in ec. For an unsigned T a minus sign is refused too, so "-1"
    // does not wrap round to a huge seed.
    T v{};
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || at != end || v < lo || v > hi) return std::nullopt;
    return v;
}

// Writes to stderr, which keeps stdout for the output of --help and --version.
int Usage(const CLI::App& cli, const std::string& problem) {
    std::fprintf(stderr, "pellora: %s\n\n%s", problem.c_str(), cli.help().c_str());
    return kExitUsage;
}

// For --frames 0 this gives: --frames takes a whole number from 1 to 2147483647, not "0".
template <typename T>
std::string RangeProblem(const char* option, const std::string& text, T lo, T hi) {
    return std::string(option) + " takes a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi) + ", not \"" + text + "\"";
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    // CLI11 keeps references to the variables bound below and fills them during parse, so they
    // have to live as long as cli.
    CLI::App cli{"Pellora: a one-button endless jumping game", "pellora"};
    cli.footer(kEnvironment);
    std::string frames, seed, runs;
    bool version = false;
    cli.add_flag("--version", version, "Print the version and stop");
    cli.add_flag("--headless", o.headless, "No window and no audio device; fixed 1/60 s steps");
    cli.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    CLI::Option* seedOption =
        cli.add_option("--seed", seed, "Seed of every random draw (0 to 2^64 - 1)")->type_name("S");
    CLI::Option* dataDir =
        cli.add_option("--data-dir", o.dataDir, "Folder for the player's saved data")
            ->type_name("DIR");
    cli.add_flag("--demo", o.demo, "Show the renderer's demo scene instead of the game");
    CLI::Option* bot = cli.add_flag("--bot", o.bot, "A built-in player presses the button");
    // needs(bot) makes --runs without --bot a parse error, reported by the catch below.
    cli.add_option("--runs", runs, "With --bot: stop after N finished runs (0: no limit)")
        ->type_name("N")
        ->needs(bot);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG")->type_name("FILE");
    cli.add_option("--report", o.report, "Write a JSON summary of the session")->type_name("FILE");
    CLI::Option* record = cli.add_option("--record", o.record, "Write the session's inputs to FILE")
                              ->type_name("FILE");
    // A replay brings its own seed and inputs; the bot's presses are among them.
    cli.add_option("--replay", o.replay, "Play a recorded session again, with no other input")
        ->type_name("FILE")
        ->excludes(bot)
        ->excludes(record)
        ->excludes(seedOption);
    cli.add_flag("--verbose", o.verbose,
                 "Also show info lines, the Android side's notices and the game's debug log");
    // CallForHelp derives from ParseError, so it has to be caught first; the other way round,
    // --help would end as bad usage.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        return Usage(cli, e.what());
    }
    if (version) {
        std::printf("pellora %s\n", PELLORA_VERSION);
        return 0;
    }
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    // Asks whether the option was given, not whether its text is empty, so an empty value is
    // refused instead of passing for an absent option.
    if (cli.count("--frames")) {
        o.frames = WholeNumber(frames, 1, kMaxInt);
        if (!o.frames) return Usage(cli, RangeProblem("--frames", frames, 1, kMaxInt));
    }
    if (cli.count("--seed")) {
        constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
        o.seed = WholeNumber<uint64_t>(seed, 0, kMaxSeed);
        if (!o.seed) return Usage(cli, RangeProblem<uint64_t>("--seed", seed, 0, kMaxSeed));
    }
    // Unlike --frames, 0 is allowed here: it is the value for no limit.
    if (cli.count("--runs")) {
        const std::optional<int> n = WholeNumber(runs, 0, kMaxInt);
        if (!n) return Usage(cli, RangeProblem("--runs", runs, 0, kMaxInt));
        o.runs = *n;
    }
    // An empty name would quietly fall back to the player's own folder.
    if (dataDir->count() && o.dataDir.empty())
        return Usage(cli, "--data-dir needs a folder name, not an empty text");
    for (const auto& [name, value] : {std::pair{"--screenshot", &o.screenshot},
                                      {"--report", &o.report},
                                      {"--record", &o.record},
                                      {"--replay", &o.replay}})
        if (cli.count(name) && value->empty())
            return Usage(cli, std::string(name) + " needs a file name, not an empty text");
    return std::nullopt;
}

}  // namespace app
