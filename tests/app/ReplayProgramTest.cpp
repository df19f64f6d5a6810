// Recording a session and playing it again, with the real program: the bot's
// session replays to the same runs, the committed replays of real play still
// give the runs they were recorded with, and a bad recording is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

int RunPellora(const std::string& args, const std::string& out = "/dev/null") {
    const std::string cmd = std::string(PELLORA_BINARY) + " " + args + " >" + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The report's runs, one line each, as the report writes them.
std::string Runs(const std::string& report) {
    auto json = platform::Files::ReadAllText(report);
    if (!json) return "no report " + report;
    std::string runs;
    for (size_t at = json->find("    {\"score\""); at != std::string::npos;
         at = json->find("    {\"score\"", at + 1))
        runs += json->substr(at, json->find('\n', at) + 1 - at);
    return runs;
}

}  // namespace

TEST(ReplayProgramTest, RecordedBotSessionReplaysToTheSameRuns) {
    const std::string dir = testing_support::MakeTempDir("replay");
    ASSERT_EQ(RunPellora("--headless --bot --seed 3 --runs 2 --data-dir " + dir +
                         "/data --record " + dir + "/s.replay --report " + dir + "/rec.json"),
              0);
    const std::string recorded = Runs(dir + "/rec.json");
    ASSERT_NE(recorded.find("\"death\""), std::string::npos) << recorded;
    // Played back from the saves the session started with, not the ones it left.
    ASSERT_EQ(RunPellora("--headless --replay " + dir + "/s.replay --report " + dir + "/rep.json"),
              0);
    EXPECT_EQ(Runs(dir + "/rep.json"), recorded);
    auto a = platform::Files::ReadAllText(dir + "/rec.json");
    auto b = platform::Files::ReadAllText(dir + "/rep.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->substr(0, a->find(",")), b->substr(0, b->find(","))) << "ends on the same step";
}

// tests/replays: bot sessions recorded on purpose (tests/replays/record.sh).
// A change that alters how the game plays changes these runs.
TEST(ReplayProgramTest, CommittedReplaysGiveTheirRuns) {
    const std::string dir = testing_support::MakeTempDir("committed");
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PELLORA_REPLAYS)) {
        if (entry.path().extension() != ".replay") continue;
        const std::string name = entry.path().stem().string();
        auto expected =
            platform::Files::ReadAllText((entry.path().parent_path() / (name + ".runs")).string());
        ASSERT_TRUE(expected) << name << " has no .runs file";
        const std::string report = (std::filesystem::path(dir) / (name + ".json")).string();
        ASSERT_EQ(
            RunPellora("--headless --replay " + entry.path().string() + " --report " + report), 0)
            << name;
        EXPECT_EQ(Runs(report), *expected)
            << name << ": the game plays differently; if that is meant, re-record with "
            << "tests/replays/record.sh";
        ++played;
    }
    EXPECT_GE(played, 3);
}

TEST(ReplayProgramTest, RefusesABadRecordingWithAClearMessage) {
    const std::string dir = testing_support::MakeTempDir("refuse");
    const std::string good = std::string(PELLORA_REPLAYS) + "/bot-seed7.replay";
    auto text = platform::Files::ReadAllText(good);
    ASSERT_TRUE(text);
    std::string other = *text;
    other.replace(other.find("game "), other.find('\n', other.find("game ")) - other.find("game "),
                  "game 0.0.1");
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    for (const Case& c : {Case{"cut", text->substr(0, text->size() / 3), "does not end"},
                          Case{"other", other, "checksum"},
                          Case{"garbage", std::string(64, 'x'), "not a replay"}}) {
        const std::string file = dir + "/" + c.name + ".replay", out = dir + "/" + c.name + ".txt";
        ASSERT_TRUE(platform::Files::WriteAllText(file, c.content));
        EXPECT_EQ(RunPellora("--headless --replay " + file, out), 1) << c.name;
        const std::string said = platform::Files::ReadAllText(out).value_or("");
        EXPECT_NE(said.find("cannot replay " + file + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
    EXPECT_EQ(RunPellora("--headless --replay " + dir + "/missing.replay"), 1);
    // A replay brings its own presses and seed.
    EXPECT_NE(RunPellora("--headless --bot --replay " + good), 0);
    EXPECT_NE(RunPellora("--headless --seed 3 --replay " + good), 0);
}
