// The window's layout and event handling, on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderBackend.h"
#include "platform/camera/RenderTexture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/files/Files.h"
#include "platform/input/Input.h"
#include "platform/window/EngineInput.h"
#include "platform/window/Letterbox.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"
#include "support/SceneFixture.h"

using namespace platform;

// The smaller of the scales ww / 1080 and wh / 1920 is used, so the whole design fits, and what is
// left over is split into two equal bars. For 1000x960 the scales are 0.926 and 0.5; 0.5 gives
// 540x960 with (1000 - 540) / 2 = 230 on the left. 1920x1080 gives a width of 607.5, expected as
// 608. A window without width must still yield an area of 1x1.
TEST(LetterboxTest, FitsTheDesignAndCentresIt) {
    struct Case {
        int ww, wh;
        RectInt area;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the same shape
        {1000, 960, {230, 0, 540, 960}},    // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor in full screen
        {0, 500, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Letterbox(c.ww, c.wh, 1080, 1920), c.area) << c.ww << "x" << c.wh;
}

namespace {

// Holds the calls in the order they came, so one comparison of the vector checks content, order
// and the absence of extra calls.
struct Recorded {
    std::vector<std::string> lines;
};

// Takes the place of the engine's input: the window calls it from HandleEvent and the call becomes
// a text line such as "down 45,80". It keeps a reference, so the Recorded passed in must outlive
// it.
class RecordingFeed : public InputFeed {
  public:
    explicit RecordingFeed(Recorded& r) : r_(r) {}
    void PointerDown(float x, float y) override { Add("down", x, y); }
    void PointerUp(float x, float y) override { Add("up", x, y); }
    void PointerMove(float x, float y) override { Add("move", x, y); }
    void TouchDown(int64_t id, float x, float y) override {
        // The id becomes part of the tag, so finger 4 gives "touch4 225,400". The temporary string
        // lives until Add has returned, which keeps the c_str() pointer valid.
        Add(("touch" + std::to_string(id)).c_str(), x, y);
    }
    void TouchUp(int64_t id, float x, float y) override {
        Add(("lift" + std::to_string(id)).c_str(), x, y);
    }
    // A finger's move leaves no line, so comparing the lines would not reveal one.
    void TouchMove(int64_t, float, float) override {}
    void KeyDown(SDL_Keycode k) override {
        r_.lines.push_back("key " + std::string(SDL_GetKeyName(k)));
    }
    void KeyUp(SDL_Keycode k) override {
        r_.lines.push_back("keyup " + std::string(SDL_GetKeyName(k)));
    }

  private:
    // Rounds to the nearest pixel, so small float errors in the mapping from window to screen do
    // not change the text.
    void Add(const char* what, float x, float y) {
        r_.lines.push_back(std::string(what) + " " + std::to_string(int(std::lround(x))) + "," +
                           std::to_string(int(std::lround(y))));
    }
    Recorded& r_;
};

// Sits on a scene object, so a notice arrives here through the scene handed to HandleEvent. Pause
// and focus share one list, which lets a test check their order to each other too.
class AppNotices : public Behaviour<AppNotices> {
  public:
    void OnApplicationPause(bool p) override { lines.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { lines.push_back(f ? "focus" : "blur"); }
    std::vector<std::string> lines;
};

// Gives a test a scene and an open 600x800 window that reports to rec through feed. The shape is
// not 9:16, so there are bars left and right, and window coordinates differ from screen
// coordinates.
class WindowTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A real (not headless) window, so the letterbox applies, on the offscreen driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.width = 600;
        o.height = 800;
        // A skip in SetUp keeps the test body from running, but gtest still calls TearDown, so
        // Close then runs on a window that did not open.
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen video here";
        window.SetInputFeed(&feed);
    }
    void TearDown() override {
        // The window was given the address of feed and is closed while feed and the scene still
        // exist.
        window.Close();
        // The variable belongs to the whole process; left set, it would choose the driver for
        // later tests as well.
        unsetenv("SDL_VIDEODRIVER");
        SceneTest::TearDown();
    }
    // A left button event in window pixels, counted from the top left as SDL does.
    // SDL_TOUCH_MOUSEID in which marks a mouse event that SDL made out of a touch.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    SDL_Event WindowEvent(Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        return e;
    }

    Window window;
    // Must stay declared before feed: members are built in order of declaration, and feed binds a
    // reference to rec.
    Recorded rec;
    RecordingFeed feed{rec};
};

// Opens no window in its set-up, because its test looks at the engine's state before one is
// attached.
class DetachedWindowTest : public testing_support::SceneTest {};

}  // namespace

// The scales are 600 / 1080 = 0.556 and 800 / 1920 = 0.417. The smaller gives 450x800, and (600 -
// 450) / 2 = 75 is the left bar. Screen has to report this area and not the 600x800 of the window.
TEST_F(WindowTest, ScreenIsTheLetterboxedArea) {
    EXPECT_EQ(window.screenArea(), (RectInt{75, 0, 450, 800}));
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
}

// The press is at window (120, 720). Taking off the left bar gives 120 - 75 = 45, and turning the
// y axis round gives 800 - 720 = 80. The recording is compared as a whole at the end, so an event
// that should have been dropped fails the test just like a missing one.
TEST_F(WindowTest, PointerAndKeysReachTheFeedInScreenPixels) {
    // Window coordinates run from the top left; the game's from the bottom left of its area.
    EXPECT_TRUE(window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 75 + 45, 800 - 80), *scene));
    EXPECT_TRUE(window.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 75 + 45, 800 - 80), *scene));
    // The copy SDL makes of a touch is dropped: one tap, one press.
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_TOUCH_MOUSEID), *scene);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window. Half of 600x800 is (300, 400), which
    // becomes 300 - 75 = 225 and 800 - 400 = 400.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    window.HandleEvent(finger, *scene);
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 4;
    window.HandleEvent(finger, *scene);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    window.HandleEvent(key, *scene);
    key.key.repeat = 1;  // held keys repeat; the game sees one press
    window.HandleEvent(key, *scene);
    // repeat is still 1 here, yet the release must reach the feed: the repeat filter may drop
    // presses but not releases.
    key.type = SDL_KEYUP;
    window.HandleEvent(key, *scene);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"down 45,80", "up 45,80", "touch4 225,400",
                                                   "lift4 225,400", "key Space", "keyup Space"}));
}

TEST_F(WindowTest, WindowEventsBecomeAppNotices) {
    AppNotices* n = GameObject::Create("N")->AddComponent<AppNotices>();
    // Losing the focus gives "blur" alone; "pause" comes with the minimising that follows.
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), *scene);
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *scene);
    // The window is minimised already, so this one must add no second "pause".
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *scene);
    // Minimised, every sound holds; the game's own pause is its own business.
    EXPECT_TRUE(AudioListener::suspended());
    EXPECT_FALSE(AudioListener::pause());
    // The game pauses while the sounds are suspended. Restoring must lift the suspension and leave
    // this pause alone, which is why held() stays true below.
    AudioListener::setPause(true);
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), *scene);
    EXPECT_FALSE(AudioListener::suspended());
    EXPECT_TRUE(AudioListener::held()) << "back from the taskbar, the pause screen stays silent";
    AudioListener::setPause(false);
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED),
                       *scene);  // not minimized: no second resume
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), *scene);
    EXPECT_EQ(n->lines, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result tells the caller to leave its event loop.
    EXPECT_FALSE(window.HandleEvent(quit, *scene));
}

// Android reports one trip to the background with its app events and the
// window's hide and minimise, and the way back likewise: the game hears one of each.
TEST_F(WindowTest, EachLifeCycleChangeReachesTheGameOnce) {
    AppNotices* n = GameObject::Create("N")->AddComponent<AppNotices>();
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // Two trips show that the way back clears the background state: if it stayed set, the second
    // pause would be swallowed. A trip sends four events out and four back and must add just one
    // "pause" and one "resume".
    for (int trip = 0; trip < 2; ++trip) {
        window.HandleEvent(app(SDL_APP_WILLENTERBACKGROUND), *scene);
        window.HandleEvent(app(SDL_APP_DIDENTERBACKGROUND), *scene);
        window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN), *scene);
        window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *scene);
        window.HandleEvent(app(SDL_APP_WILLENTERFOREGROUND), *scene);
        window.HandleEvent(app(SDL_APP_DIDENTERFOREGROUND), *scene);
        window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN), *scene);
        window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), *scene);
    }
    EXPECT_EQ(n->lines, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
    EXPECT_TRUE(window.hasGl()) << "the same context came back";

    // Ending the app: the game gets its pause (where it stores what it holds), once,
    // and the loop stops.
    n->lines.clear();
    // Low memory adds no notice, so the list below holds the pause from terminating and nothing
    // else. The repeated terminating event still returns false but does not pause again.
    window.HandleEvent(app(SDL_APP_LOWMEMORY), *scene);
    EXPECT_FALSE(window.HandleEvent(app(SDL_APP_TERMINATING), *scene));
    EXPECT_FALSE(window.HandleEvent(app(SDL_APP_TERMINATING), *scene));
    EXPECT_EQ(n->lines, (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(WindowTest, PortraitIsTheOnlyWayTheScreenTurns) {
    // SetUp does no more than open the window, so the hint has to be in place once Open returns.
    // SDL_GetHint gives null for a hint without a value, hence this assert first.
    ASSERT_NE(SDL_GetHint(SDL_HINT_ORIENTATIONS), nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait PortraitUpsideDown");
}

// A lost context (SDL makes a new one and says so) gets a renderer of its own,
// and render textures made under the old one are made again before they draw.
TEST_F(WindowTest, LostGlContextGetsItsGlObjectsMadeAgain) {
    // Open can succeed without a GL context, and then there is none to lose.
    if (!window.hasGl()) GTEST_SKIP() << "no GL here";
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{1, 0, 0, 1};
    RenderTexture target(8, 8, 24);
    camera->setTargetTexture(&target);
    // Renders the camera into the target and reads back one pixel at (4, 4) of the 8x8 texture.
    // The limits of 200 and 40 ask for a clear red without asking for exact values.
    auto redAt = [&] {
        camera->Render();
        uint8_t px[4] = {};
        EXPECT_TRUE(window.renderer().ReadPixels(&target, 4, 4, 1, 1, px));
        return px[0] > 200 && px[1] < 40 && px[2] < 40;
    };
    // Shows that drawing works before the reset. It also makes sure that the target has been drawn
    // to under the old context, otherwise the second check would prove nothing about remaking it.
    ASSERT_TRUE(redAt());

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(window.HandleEvent(reset, *scene));
    ASSERT_TRUE(window.hasGl());
    // Both must name the same renderer after the reset, or code that goes through Current() would
    // keep using the old one.
    EXPECT_EQ(GlRenderer::Current(), window.gl());
    EXPECT_TRUE(log->HasInfo("GL context lost"));
    camera->backgroundColor = Color{1, 0, 0, 1};
    EXPECT_TRUE(redAt()) << "the old target's framebuffer is not used again";
    EXPECT_TRUE(log->errors().empty());
    // target is destroyed at the end of this body, while the camera stays in the scene until
    // TearDown, so the camera has to let go of it here.
    camera->setTargetTexture(nullptr);
}

// Opened in two halves, the window leaves the engine alone until it is
// attached: a scene made in between (on another thread, in the program) finds
// the null back end and the screen as they were, and is drawn once attached.
TEST_F(DetachedWindowTest, SceneMadeBeforeTheRendererIsAttachedIsDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.width = 600;
    o.height = 800;
    // Taken before the window exists, to show below that OpenDetached leaves the screen size
    // alone.
    const int w = Screen::width(), h = Screen::height();
    Window window;
    Window::SetHints(o);
    const bool opened = window.OpenDetached(o);
    // Done before the check that follows, because GTEST_SKIP returns at once and would leave the
    // variable set for later tests.
    unsetenv("SDL_VIDEODRIVER");
    if (!opened || !window.hasGl()) GTEST_SKIP() << "no offscreen GL here";
    EXPECT_EQ(&RenderBackend::Current(), &RenderBackend::Null());
    EXPECT_EQ(GlRenderer::Current(), nullptr);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);

    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{1, 0, 0, 1};
    // This is the step that hands the engine over: Current() goes from null to the window's
    // renderer, and the screen becomes the 450x800 area of a 600x800 window.
    window.Attach();
    EXPECT_EQ(GlRenderer::Current(), window.gl());
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    Frames(1);
    uint8_t px[4] = {};
    // No texture is passed, so the pixel comes from the screen itself; (225, 400) is the middle of
    // 450x800.
    EXPECT_TRUE(window.renderer().ReadPixels(nullptr, 225, 400, 1, 1, px));
    EXPECT_GT(px[0], 200);
    EXPECT_LT(px[1], 40);
    // Closed while the scene still exists, in the same order as in WindowTest::TearDown.
    window.Close();
}

// One press event is sent twice: the first turns full screen on, the second turns it off. Its
// repeat field is 0, so both count as fresh presses.
TEST_F(WindowTest, F11SwitchesFullScreenAndIsNoGameKey) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    window.HandleEvent(key, *scene);
    EXPECT_TRUE(window.fullscreen());
    window.HandleEvent(key, *scene);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_TRUE(rec.lines.empty());
}

TEST_F(WindowTest, EngineInputSeesPressesAndTheBackKey) {
    EngineInput engine;
    // Replaces the recording feed from SetUp, so the events now reach the state that Input reads.
    window.SetInputFeed(&engine);
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 75 + 45, 800 - 80), *scene);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The key SDL reports for Android's back button; EngineInput has to turn it into Escape.
    key.key.keysym.sym = SDLK_AC_BACK;
    window.HandleEvent(key, *scene);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 45);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 80);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// In the first row 80 % of 1040 is 832 and 832 * 9 / 16 = 468, so x = (1920 - 468) / 2 = 726 and y
// = 40 + (1040 - 832) / 2 = 144. At 400x1600 that rule would need a width of 720, so 90 % of the
// width, 360, decides and the height is 640. In the last row the least size of 180x320 wins over
// the screen, and centring gives y = (200 - 320) / 2 = -60.
TEST(WindowPlacementTest, FirstWindowIsPortraitAndFitsTheScreen) {
    struct Case {
        RectInt usable;
        WindowPlacement want;
    } cases[] = {
        // 80 % of the usable height, 9:16, centred in the usable area (a top panel of 40 px).
        {{0, 40, 1920, 1040}, {726, 144, 468, 832, false}},
        {{0, 0, 720, 1280}, {72, 128, 576, 1024, false}},
        // A second screen to the right.
        {{1920, 0, 2560, 1440}, {2876, 144, 648, 1152, false}},
        // A narrow screen: the width rules.
        {{0, 0, 400, 1600}, {20, 480, 360, 640, false}},
        // A tiny one: never smaller than a usable window.
        {{0, 0, 300, 200}, {60, -60, 180, 320, false}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = WindowPlacement::FirstFor(c.usable);
        EXPECT_EQ(p, c.want) << c.usable.width << "x" << c.usable.height << " gives " << p.ToText();
    }
}

TEST(WindowPlacementTest, SavedPlaceIsKeptOnlyWhileItFitsAScreen) {
    // The second screen spans x 1920 to 3200. A saved x of 3000 with a width of 400 still shows
    // 200 pixels and is kept; 3400 lies past the edge and is dropped.
    const std::vector<RectInt> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const std::vector<RectInt> usable{{0, 40, 1920, 1040}, {1920, 0, 1280, 1024}};
    const WindowPlacement first = WindowPlacement::FirstFor(usable[0]);
    struct Case {
        const char* what;
        WindowPlacement saved;
        bool kept;
    } cases[] = {
        {"on the first screen", {100, 100, 500, 900, false}, true},
        {"on the second screen, full screen", {2000, 50, 400, 700, true}, true},
        {"half off the right edge", {3000, 100, 400, 700, false}, true},
        {"on a screen since unplugged", {3400, 100, 400, 700, false}, false},
        {"above every screen", {100, -2000, 500, 900, false}, false},
        {"taller than any screen", {100, 0, 900, 1600, false}, false},
        {"too small to play in", {100, 100, 50, 80, false}, false},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = WindowPlacement::Choose(c.saved, screens, usable);
        if (c.kept) {
            EXPECT_EQ(p, c.saved) << c.what;
        } else {
            // A dropped placement loses its position and size, but the choice of full screen is
            // carried over.
            WindowPlacement want = first;
            want.fullscreen = c.saved.fullscreen;
            EXPECT_EQ(p, want) << c.what;
        }
    }
    // Without a saved placement the result is the same first window, on the first screen's usable
    // area.
    EXPECT_EQ(WindowPlacement::Choose(std::nullopt, screens, usable), first);
}

TEST(WindowPlacementTest, FileRoundTripsAndABrokenOneIsRefused) {
    const std::string dir = testing_support::MakeTempDir("placement");
    const std::string path = dir + "/window.txt";
    // The negative x and the full screen flag would show a sign or a flag lost on the way through
    // the file.
    const WindowPlacement p{-30, 75, 540, 960, true};
    ASSERT_TRUE(p.Save(path));
    // Load returns an optional, and an empty one does not equal p, so a failed read fails here
    // too.
    EXPECT_EQ(WindowPlacement::Load(path), p);
    const struct {
        const char* text;
        bool ok;
    } texts[] = {
        {"x 1\ny 2\nwidth 3\nheight 4\nfullscreen 0", true},
        {"", false},
        {"x 1\ny 2\nwidth 3\nheight 4\n", false},  // cut short
        {"x 1\ny 2\nwidth three\nheight 4\nfullscreen 0\n", false},
    };
    // A missing newline at the end is accepted. A missing field or a value that is not a number
    // refuses the whole text, so no half-filled placement comes out.
    for (const auto& t : texts)
        EXPECT_EQ(WindowPlacement::Parse(t.text).has_value(), t.ok) << t.text;
    ASSERT_TRUE(Files::WriteAllText(path, "x 1\ny garbage\n"));
    EXPECT_FALSE(WindowPlacement::Load(path));
    EXPECT_FALSE(WindowPlacement::Load(dir + "/none.txt"));
}
