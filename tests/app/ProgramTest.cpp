// The real program, run as a user or a script would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/Report.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

int RunProgram(const std::string& args) {
    std::string cmd = std::string(PELLORA_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
}

TEST(ProgramTest, BadOptionsFail) {
    EXPECT_NE(RunProgram("--frames -3"), 0);
    EXPECT_NE(RunProgram("--no-such-option"), 0);
    EXPECT_EQ(RunProgram("--help"), 0);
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
