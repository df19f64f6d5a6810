// The real program drawing real pixels: headless on the offscreen driver, and
// in a real X window (xvfb) driven by real input events (xdotool).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/camera/Texture2D.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

int RunShell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Have(const char* tool) {
    return RunShell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0;
}

std::unique_ptr<platform::Texture2D> LoadPng(const std::string& path) {
    auto bytes = platform::Files::ReadAllText(path);
    if (!bytes) return nullptr;
    auto t = std::make_unique<platform::Texture2D>(1, 1);
    std::vector<uint8_t> data(bytes->begin(), bytes->end());
    if (!t->LoadImage(data)) return nullptr;
    return t;
}

// The demo's start button: orange, in the lower middle of the screen.
bool IsButtonOrange(platform::Color32 c) {
    return c.r > 230 && c.g > 110 && c.g < 170 && c.b < 80;
}

}  // namespace

TEST(WindowProgramTest, HeadlessScreenshotHoldsTheRenderedFrame) {
    const std::string dir = testing_support::MakeTempDir("shot");
    const std::string png = dir + "/last.png";
    ASSERT_EQ(RunShell(std::string(PELLORA_BINARY) + " --demo --headless --frames 30 --data-dir " +
                       dir + "/data --screenshot " + png + " >/dev/null 2>&1"),
              0);
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1080);
    EXPECT_EQ(shot->height(), 1920);
    const platform::Color32 sky = shot->GetPixel32(540, 1900);
    if (sky == platform::Color32{0, 0, 0, 255})
        GTEST_SKIP() << "no offscreen GL here: the picture is blank";
    EXPECT_GT(sky.b, 200);  // the sky at the top
    EXPECT_GT(sky.b, sky.r);
    // The button's middle (960 px below the centre by 540 canvas units).
    EXPECT_TRUE(IsButtonOrange(shot->GetPixel32(540, 960 - 540 - 30)));
}

// A run of the game as the player sees it: sky above, the green course low on
// the screen, the character on it and the big score at the top.
TEST(WindowProgramTest, GameScreenshotShowsTheRunningWorld) {
    const std::string dir = testing_support::MakeTempDir("gameshot");
    const std::string png = dir + "/run.png";
    ASSERT_EQ(RunShell(std::string(PELLORA_BINARY) +
                       " --headless --bot --seed 5 --frames 700 --data-dir " + dir +
                       "/data --screenshot " + png + " >/dev/null 2>&1"),
              0);
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1080);
    const platform::Color32 sky = shot->GetPixel32(540, 1400);
    if (sky == platform::Color32{0, 0, 0, 255})
        GTEST_SKIP() << "no offscreen GL here: the picture is blank";
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r);
    // Rows (bottom-up pixels) holding the grass of the course: green wins clearly.
    int grassRows = 0, whiteRows = 0;
    for (int y = 200; y < 1200; y += 4) {
        int green = 0;
        for (int x = 0; x < 1080; x += 8) {
            const platform::Color32 c = shot->GetPixel32(x, y);
            if (c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40) ++green;
        }
        if (green > 60) ++grassRows;
    }
    // The score's white digits near the top middle.
    for (int y = 1500; y < 1800; y += 4)
        for (int x = 440; x < 640; x += 4) {
            const platform::Color32 c = shot->GetPixel32(x, y);
            if (c.r > 245 && c.g > 245 && c.b > 245) ++whiteRows;
        }
    EXPECT_GT(grassRows, 3) << "no course in the lower part of the picture";
    EXPECT_GT(whiteRows, 20) << "no score at the top";
}

TEST(WindowProgramTest, RealWindowTakesClicksAndKeys) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string dir = testing_support::MakeTempDir("xvfb");
    const std::string script = dir + "/drive.sh", out = dir + "/out.txt", png = dir + "/win.png";
    // A 540 × 960 window: the button's middle is at (270, 960 - (420 + 15) / 2).
    const std::string body = std::string(PELLORA_BINARY) + " --demo --frames 300 --data-dir " +
                             dir + "/data --screenshot " + png + " > " + out + " 2>&1 &\n" +
                             "PID=$!\n"
                             "W=$(timeout 20 xdotool search --sync --name Pellora | head -1)\n"
                             "sleep 1\n"
                             "xdotool mousemove --window $W 270 750 click 1\n"
                             "sleep 0.3\n"
                             "xdotool key --window $W space\n"
                             "wait $PID\n";
    ASSERT_TRUE(platform::Files::WriteAllText(script, body));
    ASSERT_EQ(RunShell("timeout 60 xvfb-run -a -s '-screen 0 720x1280x24' sh " + script), 0);
    auto log = platform::Files::ReadAllText(out);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("开始游戏 Start pressed"), std::string::npos) << *log;
    EXPECT_NE(log->find("跳 jump key"), std::string::npos) << *log;
    auto shot = LoadPng(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);
    EXPECT_TRUE(IsButtonOrange(shot->GetPixel32(270, 210)));
}

// The game itself in a real X window, played with real input: a click closes
// the first-start help, a click on start begins a run, Space jumps, and the
// run ends by the game's rules.
TEST(WindowProgramTest, RealWindowPlaysTheGameWithClicksAndSpace) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string dir = testing_support::MakeTempDir("xvfbgame");
    const std::string script = dir + "/drive.sh", out = dir + "/out.txt", report = dir + "/r.json";
    // A 540 × 960 window: the help's confirm button sits 330 design units above
    // the bottom, the menu's start button 40 below the middle.
    const std::string body =
        std::string(PELLORA_BINARY) + " --frames 1200 --data-dir " + dir + "/data --report " +
        report + " > " + out + " 2>&1 &\n" +
        "PID=$!\n"
        "W=$(timeout 20 xdotool search --sync --name Pellora | head -1)\n"
        "sleep 3\n"
        "xdotool mousemove --window $W 270 795 click 1\n"
        "sleep 2\n"
        "xdotool mousemove --window $W 270 500 click 1\n"
        "sleep 2\n"
        "for i in 1 2 3 4 5 6; do xdotool key --window $W space; sleep 0.4; done\n"
        "wait $PID\n";
    ASSERT_TRUE(platform::Files::WriteAllText(script, body));
    ASSERT_EQ(RunShell("timeout 120 xvfb-run -a -s '-screen 0 720x1280x24' sh " + script), 0);
    auto log = platform::Files::ReadAllText(out);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("按键调用OnConfirmClick"), std::string::npos) << *log;
    EXPECT_NE(log->find("按键调用onStartClick"), std::string::npos) << *log;
    auto json = platform::Files::ReadAllText(report);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
    const size_t run = json->find("{\"score\": ");
    ASSERT_NE(run, std::string::npos) << "no run ended: " << *json;
    EXPECT_GT(std::atoi(json->c_str() + run + 10), 0) << "Space did not jump: " << *json;
}
