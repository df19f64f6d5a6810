// The real program, run as a user or a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/Report.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

int RunShell(const std::string& cmd) {
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::string& args) {
    return RunShell(std::string(PELLORA_BINARY) + " " + args + " >/dev/null 2>&1");
}

// What a run of the program printed, and how it ended.
struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome Launch(const std::string& args, const std::string& env = "",
               const std::string& program = PELLORA_BINARY) {
    static int n = 0;
    const std::string dir = testing_support::MakeTempDir("run" + std::to_string(n++));
    Outcome o;
    o.code = RunShell(env + " " + program + " " + args + " >" + dir + "/out 2>" + dir + "/err");
    o.out = platform::Files::ReadAllText(dir + "/out").value_or("");
    o.err = platform::Files::ReadAllText(dir + "/err").value_or("");
    return o;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// A record of the progress file ("KEY:::value|||KEY:::value").
int Stored(const std::string& progress, const std::string& key) {
    const size_t at = progress.find(key + ":::");
    return at == std::string::npos ? -1 : std::atoi(progress.c_str() + at + key.size() + 3);
}

}  // namespace

TEST(ProgramTest, HeadlessFramesWritesTheReport) {
    std::string dir = testing_support::MakeTempDir("program");
    std::string report = dir + "/r.json";
    ASSERT_EQ(RunProgram("--headless --frames 600 --seed 3 --data-dir " + dir + "/data --report " +
                         report),
              0);
    auto json = platform::Files::ReadAllText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"frames\": 600"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"frame_time_us\""), std::string::npos);
    EXPECT_NE(json->find("\"median\""), std::string::npos);
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
    // Start-up to the first frame and the peak memory, both measured.
    for (const char* key : {"\"startup_ms\": ", "\"peak_rss_kb\": "}) {
        const size_t at = json->find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(std::strtod(json->c_str() + at + std::strlen(key), nullptr), 0) << key;
    }
    // And where the start-up went, phase by phase.
    const size_t phases = json->find("\"startup_phases_ms\": {\"checks\": ");
    ASSERT_NE(phases, std::string::npos) << *json;
    const std::string list = json->substr(phases, json->find('}', phases) - phases);
    for (const char* phase : {"\"audio\": ", "\"scene\": ", "\"first_frame\": "})
        EXPECT_NE(list.find(phase), std::string::npos) << phase << " in " << list;
}

// The bot plays whole runs of the real game headless, through the menus; each
// ends by one of the game's own rules, and nothing is logged as an error.
TEST(ProgramTest, HeadlessBotPlaysRunsThatEndByTheRules) {
    std::string dir = testing_support::MakeTempDir("bot");
    std::string report = dir + "/r.json";
    ASSERT_EQ(RunProgram("--headless --bot --seed 7 --runs 3 --data-dir " + dir +
                         "/data --report " + report),
              0);
    auto json = platform::Files::ReadAllText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
    int runs = 0, past10 = 0;
    for (size_t at = json->find("{\"score\": "); at != std::string::npos;
         at = json->find("{\"score\": ", at + 1)) {
        ++runs;
        const int score = std::atoi(json->c_str() + at + 10);
        EXPECT_GT(score, 0) << *json;
        if (score > 10) ++past10;
        const size_t death = json->find("\"death\": \"", at);
        ASSERT_NE(death, std::string::npos);
        const std::string cause =
            json->substr(death + 10, json->find('"', death + 10) - death - 10);
        EXPECT_TRUE(cause == "head" || cause == "front" || cause == "upper body" ||
                    cause == "spike" || cause == "fall")
            << cause;
        // The missions met: numbers 1 to 15, each once, in order; the first
        // mission of a course starts past its 25-cell floor, so a run that got
        // beyond it met one.
        const int cells = std::atoi(json->c_str() + json->find("\"cells\": ", at) + 9);
        const size_t open = json->find("\"missions\": [", at) + 13;
        const std::string list = json->substr(open, json->find(']', open) - open);
        std::vector<int> met;
        std::istringstream numbers(list);
        for (std::string n; std::getline(numbers, n, ',');) met.push_back(std::stoi(n));
        for (size_t m = 0; m < met.size(); ++m) {
            EXPECT_TRUE(met[m] >= 1 && met[m] <= 15) << list;
            if (m) {
                EXPECT_LT(met[m - 1], met[m]) << list;
            }
        }
        if (cells > 26) {
            EXPECT_FALSE(met.empty()) << *json;
        }
        // Where it ended: a floor run (0), one of the missions it met, or the
        // one whose first block it ran into.
        const int endedIn = std::atoi(json->c_str() + json->find("\"at\": ", at) + 6);
        EXPECT_TRUE(endedIn >= 0 && endedIn <= 15) << *json;
        if (score > 10) {
            EXPECT_GE(met.size(), 2u) << *json;
        }
    }
    EXPECT_EQ(runs, 3) << *json;
    // The bot plays well enough to reach the full list of missions most times.
    EXPECT_GE(past10, 2) << *json;

    // The session ended after the last game-over screen stored its run: the
    // progress file holds the best of the report's scores and all their gold.
    auto progress = platform::Files::ReadAllText(dir + "/data/savedata");
    ASSERT_TRUE(progress);
    int best = 0, gold = 0;
    for (size_t at = json->find("{\"score\": "); at != std::string::npos;
         at = json->find("{\"score\": ", at + 1)) {
        best = std::max(best, std::atoi(json->c_str() + at + 10));
        gold += std::atoi(json->c_str() + json->find("\"gold\": ", at) + 8);
    }
    EXPECT_EQ(Stored(*progress, "MAX_SCORE"), best) << *progress << "\n" << *json;
    EXPECT_EQ(Stored(*progress, "GOLD"), gold) << *progress << "\n" << *json;
}

// Bad usage is told in one line, followed by the usage, with exit code 2; a
// session that cannot run says why in one line and exits with 1.
TEST(ProgramTest, BadOptionsAreToldInOneLine) {
    const std::string dir = testing_support::MakeTempDir("options");
    ASSERT_TRUE(platform::Files::WriteAllText(dir + "/file", "not a folder"));
    const std::string ok = " --headless --frames 1 --data-dir " + dir + "/data";
    struct Case {
        std::string args, env;
        int code;
        std::string line;  // what the first line of stderr says
    };
    const Case cases[] = {
        {"--frames abc", "", 2, "--frames takes a whole number from 1 to 2147483647, not \"abc\""},
        {"--frames -1", "", 2, "not \"-1\""},
        {"--frames 0", "", 2, "not \"0\""},
        {"--frames 2147483648", "", 2, "not \"2147483648\""},
        {"--frames 5x", "", 2, "not \"5x\""},
        {"--frames", "", 2, "--frames"},
        {"--seed -1", "", 2, "--seed takes a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "", 2, "not \"18446744073709551616\""},
        {"--seed 1e3", "", 2, "not \"1e3\""},
        {"--bot --runs -2", "", 2, "--runs takes a whole number from 0"},
        {"--runs 3", "", 2, "--runs requires --bot"},
        {"--no-such-option", "", 2, "--no-such-option"},
        {"--data-dir ''", "", 2, "--data-dir needs a folder name"},
        {"--report ''", "", 2, "--report needs a file name"},
        {"--headless --frames 1 --data-dir " + dir + "/file", "", 1,
         "the data folder " + dir + "/file is a file, not a folder"},
        {"--headless --frames 1 --data-dir " + dir + "/file/sub", "", 1, "could not be made"},
        {"--headless --frames 1", "PELLORA_DATA_DIR=" + dir + "/file", 1, "is a file"},
        {ok, "PELLORA_ASSETS=" + dir + "/none", 1,
         "PELLORA_ASSETS names " + dir + "/none, which is not a folder"},
        {ok, "PELLORA_FONT=" + dir + "/none.ttf", 1, dir + "/none.ttf, is missing"},
    };
    for (const Case& c : cases) {
        const Outcome o = Launch(c.args, c.env);
        EXPECT_EQ(o.code, c.code) << c.args << "\n" << o.err;
        EXPECT_EQ(FirstLine(o.err).rfind("pellora: ", 0), 0u) << c.args << "\n" << o.err;
        EXPECT_NE(FirstLine(o.err).find(c.line), std::string::npos) << c.args << "\n" << o.err;
        // Usage errors show the usage; a session that cannot run says only why.
        EXPECT_EQ(o.err.find("Usage: pellora") != std::string::npos, c.code == 2) << c.args << "\n"
                                                                                  << o.err;
        if (c.code == 1) {
            EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.args << "\n" << o.err;
        }
        EXPECT_EQ(o.out, "") << c.args;
    }
    // Numbers at the ends of their ranges are taken.
    EXPECT_EQ(Launch(ok + " --seed 18446744073709551615").code, 0);
    EXPECT_EQ(Launch(ok + " --seed 0").code, 0);
}

TEST(ProgramTest, HelpAndVersion) {
    const Outcome version = Launch("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("pellora ") + PELLORA_VERSION + "\n");
    const Outcome help = Launch("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* text :
         {"Usage: pellora", "--verbose", "--record", "--replay", "--version", "PELLORA_DATA_DIR",
          "PELLORA_ASSETS", "SDL_AUDIODRIVER", "SDL_VIDEODRIVER"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
}

// The console shows warnings and errors; the Android side's notices, the
// game's debug log and info lines only with --verbose. The report still
// names every death from the game's debug log.
TEST(ProgramTest, ConsoleIsQuietUnlessVerbose) {
    const std::string dir = testing_support::MakeTempDir("quiet");
    const std::string args = "--headless --bot --seed 7 --runs 1 --data-dir " + dir +
                             "/data --report " + dir + "/r.json";
    const Outcome quiet = Launch(args);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("[Android]"), std::string::npos) << quiet.out;
    for (const std::string& text : {quiet.out, quiet.err}) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.rfind("[warn] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
    }
    auto json = platform::Files::ReadAllText(dir + "/r.json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->find("\"death\": \"unknown\""), std::string::npos) << *json;
    EXPECT_NE(json->find("\"death\": \""), std::string::npos) << *json;

    const Outcome verbose = Launch(args + " --verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("[Android] invoke: "), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("\npl\n"), std::string::npos);
}

// The program finds its assets from where it is, not from where it was built:
// an install's share/pellora/assets, assets/ beside it, then $PELLORA_ASSETS.
// What is missing is named, with exit code 1, before any window opens.
TEST(ProgramTest, FindsItsAssetsFromWhereItIs) {
    const std::string root = testing_support::MakeTempDir("install");
    ASSERT_EQ(RunShell("mkdir -p " + root + "/bin && cp " + PELLORA_BINARY + " " + root + "/bin/"),
              0);
    const std::string program = root + "/bin/pellora";
    // No display at all: a session that reaches the window would fail otherwise.
    const std::string noWindow = "SDL_VIDEODRIVER=none";
    const std::string args = "--frames 5 --data-dir " + root + "/data";
    const std::string none = "PELLORA_ASSETS=" + root + "/none";

    Outcome o = Launch(args, noWindow + " " + none, program);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("PELLORA_ASSETS names"), std::string::npos) << o.err;

    // An assets folder beside the program without its text table.
    ASSERT_EQ(RunShell("mkdir -p " + root + "/bin/assets"), 0);
    o = Launch(args, noWindow, program);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "pellora: the game's assets folder " + root +
                         "/bin/assets has no LocalizationText.xml\n");

    // Installed: share/pellora/assets comes first, and PELLORA_ASSETS is not needed.
    ASSERT_EQ(RunShell("mkdir -p " + root + "/share/pellora && cp -r " +
                       std::string(PELLORA_SOURCE_ASSETS) + " " + root + "/share/pellora/"),
              0);
    o = Launch("--headless " + args + " --report " + root + "/r.json", none, program);
    EXPECT_EQ(o.code, 0) << o.err;
    auto json = platform::Files::ReadAllText(root + "/r.json");
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
}

TEST(ReportTest, EscapesTextAndListsRuns) {
    platform::Debug::SetEcho(false);
    app::Report r;
    platform::Debug::LogError("预置不足 \"Floor\"\n");
    r.AddRun({3, 2, 40, {0, 4}, "wall", 4});
    r.SetFrames(1);
    r.AddFrameTime(10);
    std::string j = r.ToJson();
    EXPECT_NE(j.find("\"errors\": [\"预置不足 \\\"Floor\\\"\\n\"]"), std::string::npos) << j;
    EXPECT_NE(j.find("{\"score\": 3, \"gold\": 2, \"cells\": 40, \"missions\": [0, 4], \"death\": "
                     "\"wall\", \"at\": 4}"),
              std::string::npos)
        << j;
    EXPECT_EQ(app::JsonEscape(std::string("a\x01") + "b"), "a\\u0001b");
}
