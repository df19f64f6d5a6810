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
    ASSERT_EQ(RunShell(std::string(PELLORA_BINARY) + " --headless --frames 30 --data-dir " + dir +
                       "/data --screenshot " + png + " >/dev/null 2>&1"),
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

TEST(WindowProgramTest, RealWindowTakesClicksAndKeys) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string dir = testing_support::MakeTempDir("xvfb");
    const std::string script = dir + "/drive.sh", out = dir + "/out.txt", png = dir + "/win.png";
    // A 540 × 960 window: the button's middle is at (270, 960 - (420 + 15) / 2).
    const std::string body = std::string(PELLORA_BINARY) + " --frames 300 --data-dir " + dir +
                             "/data --screenshot " + png + " > " + out + " 2>&1 &\n" +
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
