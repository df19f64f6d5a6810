// The real program drawing real pixels: headless on the offscreen driver, and
// in a real X window (xvfb) driven by real input events (xdotool).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
                       " --headless --bot --seed 5 --frames 500 --data-dir " + dir +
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
    const std::string body = std::string(PELLORA_BINARY) +
                             " --demo --verbose --frames 300 --data-dir " + dir +
                             "/data --screenshot " + png + " > " + out + " 2>&1 &\n" +
                             "PID=$!\n"
                             "W=$(timeout 20 xdotool search --sync --name Pellora | head -1)\n"
                             "sleep 1\n"
                             "xdotool mousemove --window $W 270 750 click 1\n"
                             "sleep 0.3\n"
                             "xdotool key --window $W space\n"
                             "wait $PID\n";
    ASSERT_TRUE(platform::Files::WriteAllText(script, body));
    ASSERT_EQ(
        RunShell(
            "PELLORA_WINDOW_SIZE=540x960 timeout 60 xvfb-run -a -s '-screen 0 720x1280x24' sh " +
            script),
        0);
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

namespace {

// A screen of the game in a 540 × 960 window, told by a few pixels that only it
// shows. Points are in window pixels from the top left, as xdotool clicks them.
class WindowShot {
  public:
    explicit WindowShot(std::unique_ptr<platform::Texture2D> t) : t_(std::move(t)) {}
    bool loaded() const { return t_ && t_->width() == 540 && t_->height() == 960; }
    platform::Color32 At(int x, int y) const { return t_->GetPixel32(x, t_->height() - 1 - y); }

    bool Near(int x, int y, platform::Color32 want, int tolerance = 24) const {
        const platform::Color32 c = At(x, y);
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }
    bool Orange(int x, int y) const { return IsButtonOrange(At(x, y)); }
    bool Green(int x, int y) const {
        const platform::Color32 c = At(x, y);
        return c.g > 160 && c.g > c.r + 60 && c.g > c.b + 40;
    }
    bool Purple(int x, int y) const {
        const platform::Color32 c = At(x, y);
        return c.b > 190 && c.r > 110 && c.g + 60 < c.b;
    }
    bool Sky(int x, int y) const {
        const platform::Color32 c = At(x, y);
        return c.b > 230 && c.b > c.r + 60 && c.r < 200;
    }
    bool White(int x, int y) const {
        const platform::Color32 c = At(x, y);
        return c.r > 235 && c.g > 235 && c.b > 235;
    }

    // Flat blue with the three coloured squares under the title.
    bool Loading() const {
        return Near(270, 100, {84, 163, 247}) && Near(270, 850, {84, 163, 247}) &&
               Orange(140, 560) && Green(270, 560);
    }
    // The white card of the three rules and the green confirm button (left of
    // its label, which is as wide as the language makes it).
    bool Help() const { return White(270, 480) && Green(150, 795); }
    // The big orange start button and the round shop and help buttons (above
    // their labels, which are as wide as the language makes them).
    bool Menu() const {
        return Orange(270, 440) && Orange(270, 560) && Purple(75, 780) && Green(335, 780);
    }
    // The world in motion: the dark pause button, open sky under the score
    // (the hills and clouds below it drift), no card and no start button.
    bool Run() const {
        const platform::Color32 pause = At(60, 65);
        return pause.r < 90 && pause.b > pause.r + 50 && Sky(270, 260) && Sky(480, 260) &&
               !White(270, 300) && !Orange(270, 500);
    }
    // The shop's lilac backdrop beside and below the character in the middle.
    bool Shop() const {
        const platform::Color32 lilac{219, 222, 250, 255};
        return Near(40, 650, lilac, 20) && Near(500, 650, lilac, 20) && !Near(270, 380, lilac, 40);
    }
    // The score card, the lottery bar and the orange restart button, read
    // clear of the bar's and the button's labels.
    bool Over() const {
        return White(100, 160) && White(440, 300) && Purple(80, 460) && Orange(270, 785);
    }

  private:
    std::unique_ptr<platform::Texture2D> t_;
};

std::vector<int> RunScores(const std::string& json) {
    std::vector<int> scores;
    for (size_t at = json.find("{\"score\": "); at != std::string::npos;
         at = json.find("{\"score\": ", at + 1))
        scores.push_back(std::atoi(json.c_str() + at + 10));
    return scores;
}

// The texts of a list of texts in the report ("name": ["a", "b"]).
std::vector<std::string> Listed(const std::string& json, const std::string& name) {
    std::vector<std::string> out;
    const size_t open = json.find("\"" + name + "\": [");
    if (open == std::string::npos) return out;
    const size_t close = json.find(']', open);
    for (size_t at = json.find('"', open + name.size() + 4); at < close;
         at = json.find('"', at + 1)) {
        const size_t end = json.find('"', at + 1);
        out.push_back(json.substr(at + 1, end - at - 1));
        at = end;
    }
    return out;
}

bool ShotIs(const std::string& png, bool (WindowShot::*is)() const) {
    WindowShot shot(LoadPng(png));
    return shot.loaded() && (shot.*is)();
}

}  // namespace

// The game itself in a real X window, played with real input from the first
// start on: the help is confirmed, the shop is opened and its carousel dragged
// to another character, start is clicked, the player jumps with real clicks,
// the run ends by the game's rules, restart is clicked, and a second run is
// played with Space. The script waits for each screen the program reports
// before it acts; the report tells which screens came, what the carousel
// showed and what the runs did, and each screen is also read back from the X
// server and told by its look.
TEST(WindowProgramTest, RealWindowPlaysRunsThroughEveryScreen) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string dir = testing_support::MakeTempDir("xvfbgame");
    const std::string out = dir + "/out.txt", report = dir + "/r.json";
    ASSERT_EQ(
        RunShell(
            "PELLORA_WINDOW_SIZE=540x960 timeout 240 xvfb-run -a -s '-screen 0 720x1280x24' sh " +
            std::string(PELLORA_PLAY_WINDOW) + " " + PELLORA_BINARY + " " + PELLORA_XGRAB + " " +
            dir),
        0)
        << platform::Files::ReadAllText(dir + "/script.txt").value_or("") << "\n"
        << platform::Files::ReadAllText(out).value_or("");
    auto log = platform::Files::ReadAllText(out);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("按键调用OnConfirmClick"), std::string::npos) << *log;
    EXPECT_NE(log->find("按键调用onStartClick"), std::string::npos) << *log;
    EXPECT_NE(log->find("按键调用onReStartClick"), std::string::npos) << *log;
    EXPECT_NE(log->find("按键调用onShopClick"), std::string::npos) << *log;
    EXPECT_NE(log->find("按键调用CancelBtn_Clicked"), std::string::npos) << *log;

    auto json = platform::Files::ReadAllText(report);
    ASSERT_TRUE(json) << "no report";
    EXPECT_NE(json->find("\"errors\": []"), std::string::npos) << *json;
    // The screens in the order the player went through them.
    EXPECT_NE(json->find("\"screens\": [\"LOAD\", \"HELP\", \"MENU\", \"SHOP\", \"MENU\", "
                         "\"PLAYING\", \"OVER\", \"MENU\", \"PLAYING\", \"OVER\"]"),
              std::string::npos)
        << *json;
    // The drag brought another character to rest in the middle of the carousel.
    const std::vector<std::string> items = Listed(*json, "shop_items");
    ASSERT_EQ(items.size(), 2u) << *json;
    EXPECT_NE(items[0], items[1]) << *json;
    const std::vector<int> scores = RunScores(*json);
    ASSERT_EQ(scores.size(), 2u) << "two runs, ended by the game: " << *json;
    EXPECT_GT(scores[0], 0) << "the clicks did not jump: " << *json;
    EXPECT_GT(scores[1], 0) << "Space did not jump: " << *json;
    EXPECT_EQ(json->find("\"death\": \"unknown\""), std::string::npos) << *json;

    // Start-up: first the loading screen, then the help of a first start.
    int loading = -1, help = -1;
    for (int i = 0; i < 30; ++i) {
        WindowShot shot(LoadPng(dir + "/boot" + std::to_string(i) + ".png"));
        ASSERT_TRUE(shot.loaded()) << "boot" << i;
        if (loading < 0 && shot.Loading()) loading = i;
        if (help < 0 && shot.Help()) help = i;
    }
    EXPECT_GE(loading, 0) << "no loading screen among " << dir << "/boot*.png";
    EXPECT_GT(help, loading) << "no help after the loading screen in " << dir;
    EXPECT_TRUE(ShotIs(dir + "/boot29.png", &WindowShot::Help)) << "the help went by itself";
    struct Screen {
        const char* file;
        bool (WindowShot::*is)() const;
    };
    for (const Screen& s : {Screen{"menu", &WindowShot::Menu}, Screen{"shop", &WindowShot::Shop},
                            Screen{"shop2", &WindowShot::Shop}, Screen{"menu1b", &WindowShot::Menu},
                            Screen{"run", &WindowShot::Run}, Screen{"over", &WindowShot::Over},
                            Screen{"menu2", &WindowShot::Menu}})
        EXPECT_TRUE(ShotIs(dir + "/" + s.file + ".png", s.is)) << dir << "/" << s.file << ".png";
    // Each screen is told apart from the others, not only matched.
    EXPECT_FALSE(ShotIs(dir + "/over.png", &WindowShot::Menu));
    EXPECT_FALSE(ShotIs(dir + "/run.png", &WindowShot::Over));
    EXPECT_FALSE(ShotIs(dir + "/menu.png", &WindowShot::Run));
    EXPECT_FALSE(ShotIs(dir + "/menu.png", &WindowShot::Shop));
    EXPECT_FALSE(ShotIs(dir + "/shop.png", &WindowShot::Menu));
}

// A bot session recorded in a real window, stepped by real time at the
// display's pace, replays headless to the same run: the window plays by the
// same fixed steps as headless.
TEST(WindowProgramTest, WindowSessionReplaysTheSameHeadless) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "needs xvfb-run";
    const std::string dir = testing_support::MakeTempDir("xvfbreplay");
    const std::string script = dir + "/drive.sh";
    // Seed 45's first run is short (score 8, 758 steps): a sanitizer build
    // draws a window frame slowly, and a long run would outlast the time limit.
    const std::string body = std::string(PELLORA_BINARY) + " --bot --runs 1 --seed 45 --data-dir " +
                             dir + "/data --record " + dir + "/w.replay --report " + dir +
                             "/w.json > " + dir + "/out.txt 2>&1\n";
    ASSERT_TRUE(platform::Files::WriteAllText(script, body));
    ASSERT_EQ(RunShell("PELLORA_WINDOW_SIZE=540x960 timeout 240 xvfb-run -a -s '-screen 0 "
                       "720x1280x24' sh " +
                       script),
              0)
        << platform::Files::ReadAllText(dir + "/out.txt").value_or("");
    ASSERT_EQ(RunShell(std::string(PELLORA_BINARY) + " --headless --replay " + dir +
                       "/w.replay --report " + dir + "/h.json >/dev/null 2>&1"),
              0);
    auto window = platform::Files::ReadAllText(dir + "/w.json");
    auto headless = platform::Files::ReadAllText(dir + "/h.json");
    ASSERT_TRUE(window && headless);
    auto runs = [](const std::string& json) {
        const size_t at = json.find("\"runs\"");
        return json.substr(at, json.find("\"errors\"") - at);
    };
    ASSERT_EQ(RunScores(*window).size(), 1u) << *window;
    EXPECT_GT(RunScores(*window)[0], 5) << "the bot plays in a window as well as headless";
    EXPECT_EQ(runs(*headless), runs(*window));
    // The recording was made on the window's screen: its taps were scaled.
    auto rec = platform::Files::ReadAllText(dir + "/w.replay");
    ASSERT_TRUE(rec);
    EXPECT_NE(rec->find("\nscreen 540 960\n"), std::string::npos);
}
