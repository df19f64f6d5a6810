// The game in a real X window as a desktop player meets it: the first window
// fits the screen, Escape pauses and resumes a run, looking away pauses it, F11
// goes full screen and back without a window manager, and the next start opens
// the window at the size the player left it. Driven by real X events
// (xdotool, Xlib); every step waits for the state it needs, read back from the
// X server's pixels or the window's geometry, never for a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/camera/Texture2D.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

bool XFocusAway(const std::string& display);  // XFocus.cpp

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(30);

int RunShell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool Have(const char* tool) {
    return RunShell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0;
}

void Nap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// An X server of the test's own, 720 × 1280 and without a window manager.
class XServer {
  public:
    explicit XServer(const std::string& dir) : dir_(dir) {
        RunShell("Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>" + dir + "/display " +
                 ">/dev/null 2>&1 & echo $! >" + dir + "/xvfb.pid");
        for (auto end = Clock::now() + kPatience; Clock::now() < end; Nap()) {
            const std::string n = Output("cat " + dir + "/display 2>/dev/null");
            if (!n.empty()) {
                display_ = ":" + n;
                return;
            }
        }
    }
    ~XServer() {
        const std::string pid = Output("cat " + dir_ + "/xvfb.pid");
        if (!pid.empty()) RunShell("kill " + pid + " 2>/dev/null");
    }
    bool up() const { return !display_.empty(); }
    int Sh(const std::string& cmd) const { return RunShell("DISPLAY=" + display_ + " " + cmd); }
    std::string Out(const std::string& cmd) const {
        return Output("DISPLAY=" + display_ + " " + cmd);
    }
    // Takes the keyboard focus away from every window, as clicking elsewhere does.
    bool FocusAway() const { return XFocusAway(display_); }

  private:
    std::string dir_, display_;
};

// One start of the program, ended as a desktop ends it (SIGTERM, a quit).
class Program {
  public:
    Program(const XServer& x, const std::string& dir, const std::string& tag)
        : x_(x), dir_(dir), tag_(tag) {
        x_.Sh("sh -c 'env -u PELLORA_WINDOW_SIZE " + std::string(PELLORA_BINARY) + " --data-dir " +
              dir + "/data --report " + dir + "/" + tag + ".json >" + dir + "/" + tag +
              ".log 2>&1 & echo $! >" + dir + "/" + tag + ".pid; wait $!; echo $? >" + dir + "/" +
              tag + ".rc' &");
        window_ = x_.Out("timeout 30 xdotool search --sync --name Pellora | head -1");
    }
    ~Program() { Stop(); }
    const std::string& window() const { return window_; }
    std::string log() const {
        return platform::Files::ReadAllText(dir_ + "/" + tag_ + ".log").value_or("");
    }

    // The exit code, or -1 when it did not end.
    int Stop() {
        if (stopped_ != -2) return stopped_;
        const std::string pid = Output("cat " + dir_ + "/" + tag_ + ".pid 2>/dev/null");
        if (!pid.empty()) RunShell("kill -TERM " + pid + " 2>/dev/null");
        stopped_ = -1;
        for (auto end = Clock::now() + kPatience; Clock::now() < end; Nap()) {
            const std::string rc = Output("cat " + dir_ + "/" + tag_ + ".rc 2>/dev/null");
            if (!rc.empty()) return stopped_ = std::atoi(rc.c_str());
        }
        if (!pid.empty()) RunShell("kill -KILL " + pid + " 2>/dev/null");
        return stopped_;
    }

    // A real key press (XTEST) to the window, given the focus first: keys sent
    // to a window directly all carry time 0, and SDL takes a release followed
    // by a press of the same time for the key's auto-repeat.
    void Key(const char* key) const {
        x_.Sh("xdotool windowfocus --sync " + window_ + " key " + key);
    }
    void Click(int x, int y) const {
        x_.Sh("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
              std::to_string(y) + " click 1");
    }
    std::pair<int, int> Size() const {
        const std::string g = x_.Out("xdotool getwindowgeometry --shell " + window_);
        const auto w = g.find("WIDTH="), h = g.find("HEIGHT=");
        if (w == std::string::npos || h == std::string::npos) return {0, 0};
        return {std::atoi(g.c_str() + w + 6), std::atoi(g.c_str() + h + 7)};
    }
    bool WaitForSize(int w, int h) const {
        for (auto end = Clock::now() + kPatience; Clock::now() < end; Nap())
            if (Size() == std::make_pair(w, h)) return true;
        return false;
    }

    // What the window shows now, as the X server holds it.
    std::unique_ptr<platform::Texture2D> Grab() const {
        const std::string png = dir_ + "/grab.png";
        if (x_.Sh(std::string(PELLORA_XGRAB) + " " + window_ + " " + png + " >/dev/null 2>&1") != 0)
            return nullptr;
        auto bytes = platform::Files::ReadAllText(png);
        if (!bytes) return nullptr;
        auto t = std::make_unique<platform::Texture2D>(1, 1);
        std::vector<uint8_t> data(bytes->begin(), bytes->end());
        if (!t->LoadImage(data)) return nullptr;
        return t;
    }

  private:
    const XServer& x_;
    std::string dir_, tag_, window_;
    int stopped_ = -2;
};

// The screens the test passes, told by a few pixels of a 540 × 960 window
// (points from the top left, as xdotool clicks them).
struct Shot {
    std::unique_ptr<platform::Texture2D> t;
    platform::Color32 At(int x, int y) const { return t->GetPixel32(x, t->height() - 1 - y); }
    bool Ok() const { return t && t->width() == 540 && t->height() == 960; }
    bool Orange(int x, int y) const {
        const auto c = At(x, y);
        return c.r > 230 && c.g > 110 && c.g < 170 && c.b < 80;
    }
    bool Green(int x, int y) const {
        const auto c = At(x, y);
        return c.g > 160 && c.g > c.r + 60 && c.g > c.b + 40;
    }
    bool White(int x, int y) const {
        const auto c = At(x, y);
        return c.r > 235 && c.g > 235 && c.b > 235;
    }
    bool Sky(int x, int y) const {
        const auto c = At(x, y);
        return c.b > 230 && c.b > c.r + 60 && c.r < 200;
    }
    // The white card and the green confirm button (left of its label, which is
    // as wide as the language makes it).
    bool Help() const { return Ok() && White(270, 480) && Green(150, 795); }
    bool Menu() const { return Ok() && Orange(270, 440) && Orange(270, 560); }
    bool Run() const {
        if (!Ok()) return false;
        const auto pause = At(60, 65);
        return pause.r < 90 && pause.b > pause.r + 50 && Sky(270, 260) && Sky(480, 260) &&
               !White(270, 300) && !Orange(270, 500);
    }
    // The pale card with the green resume button (a white arrow on it) in its lower half.
    bool Pause() const {
        return Ok() && White(90, 230) && White(450, 650) && Green(210, 605) && Green(270, 660) &&
               White(270, 605);
    }
};

using Is = bool (Shot::*)() const;

bool WaitFor(const Program& p, Is is) {
    for (auto end = Clock::now() + kPatience; Clock::now() < end; Nap())
        if ((Shot{p.Grab()}.*is)()) return true;
    return false;
}

// From screen `from` to screen `to` by an action that a screen takes only once
// it is ready: acts again while `from` still stands untouched, until `to` shows.
bool Move(const Program& p, Is from, const std::function<void()>& act, Is to) {
    auto last = Clock::now() - std::chrono::seconds(10);
    for (auto end = Clock::now() + kPatience; Clock::now() < end; Nap()) {
        const Shot s{p.Grab()};
        if ((s.*to)()) return true;
        if ((s.*from)() && Clock::now() - last > std::chrono::seconds(1)) {
            act();
            last = Clock::now();
        }
    }
    return false;
}

}  // namespace

TEST(WindowDesktopTest, EscapeFocusFullScreenAndTheRememberedWindow) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const std::string dir = testing_support::MakeTempDir("desktop");
    XServer x(dir);
    ASSERT_TRUE(x.up()) << "no X server";
    {
        Program p(x, dir, "first");
        ASSERT_FALSE(p.window().empty()) << p.log();
        // Portrait, 80 % of the screen's height.
        EXPECT_TRUE(p.WaitForSize(576, 1024)) << p.Size().first << "x" << p.Size().second;
        x.Sh("xdotool windowsize " + p.window() + " 540 960");
        ASSERT_TRUE(p.WaitForSize(540, 960));

        ASSERT_TRUE(WaitFor(p, &Shot::Help)) << p.log();
        ASSERT_TRUE(Move(
            p, &Shot::Help, [&] { p.Click(270, 795); }, &Shot::Menu));
        ASSERT_TRUE(Move(
            p, &Shot::Menu, [&] { p.Click(270, 500); }, &Shot::Run));
        // Escape: the run pauses, and Escape on the pause screen resumes it.
        p.Key("Escape");
        ASSERT_TRUE(WaitFor(p, &Shot::Pause)) << "Escape did not pause the run";
        ASSERT_TRUE(Move(
            p, &Shot::Pause, [&] { p.Key("Escape"); }, &Shot::Run))
            << "Escape did not resume the run";
        // Looking away pauses it.
        ASSERT_TRUE(x.FocusAway());
        ASSERT_TRUE(WaitFor(p, &Shot::Pause)) << "losing the focus did not pause the run";

        // F11 both ways, with no window manager to do it.
        p.Key("F11");
        EXPECT_TRUE(p.WaitForSize(720, 1280)) << "no full screen";
        p.Key("F11");
        EXPECT_TRUE(p.WaitForSize(540, 960)) << "full screen did not come back to the window";
        EXPECT_EQ(p.Stop(), 0) << p.log();
        const std::string report = platform::Files::ReadAllText(dir + "/first.json").value_or("");
        EXPECT_NE(report.find("\"errors\": []"), std::string::npos) << report;
    }
    {
        // The next start opens the window as the player left it.
        Program p(x, dir, "second");
        ASSERT_FALSE(p.window().empty()) << p.log();
        EXPECT_TRUE(p.WaitForSize(540, 960)) << p.Size().first << "x" << p.Size().second;
        EXPECT_EQ(p.Stop(), 0) << p.log();
    }
}
