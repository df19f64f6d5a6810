// The real program, run as a user or a script would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    ASSERT_EQ(RunProgram("--headless --frames 600 --seed 3 --data-dir " + dir + "/data --report " + report), 0);
    auto json = platform::Files::ReadAllText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"frames\": 600"), std::string::npos) << *json;
    EXPECT_NE(json->find("\"frame_time_us\""), std::string::npos);
    EXPECT_NE(json->find("\"median\""), std::string::npos);
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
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
    r.AddRun({3, 2, 40, {0, 4}, "wall"});
    r.SetFrames(1);
    r.AddFrameTime(10);
    std::string j = r.ToJson();
    EXPECT_NE(j.find("\"errors\": [\"预置不足 \\\"Floor\\\"\\n\"]"), std::string::npos) << j;
    EXPECT_NE(j.find("{\"score\": 3, \"gold\": 2, \"cells\": 40, \"missions\": [0, 4], \"death\": \"wall\"}"),
              std::string::npos)
        << j;
    EXPECT_EQ(app::JsonEscape(std::string("a\x01") + "b"), "a\\u0001b");
}
