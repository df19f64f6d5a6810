// Pellora: the program. Parses the command line, makes the scene, and runs the
// frame loop in a window or headless at fixed steps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "app/Bot.h"
#include "app/DemoScene.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/ReplaySession.h"
#include "app/Report.h"
#include "app/RunTracker.h"
#include "app/ScreenTracker.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "diagnostics/NxDebug.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Texture2D.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/StepClock.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "platform/window/EngineInput.h"
#include "platform/window/Window.h"
#include "scene/GameScene.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr float kFixedStep = float(platform::StepClock::kStep);

double Micros(clock_type::time_point a, clock_type::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Taken while the program loads, before main: where the start-up figure begins.
const clock_type::time_point kProcessStart = clock_type::now();

double MillisSinceStart() {
    return Micros(kProcessStart, clock_type::now()) / 1000;
}

// The phases of the start, each from the end of the one before, for the report.
class StartupPhases {
  public:
    explicit StartupPhases(app::Report& report) : report_(report) {}
    void End(const char* name) { End(name, MillisSinceStart()); }
    // A phase that ran on another thread beside the ones here.
    void Beside(const char* name, double ms) { report_.AddStartupPhase(name, ms); }
    // A part of the phase under way, measured elsewhere.
    void Add(const char* name, double ms) {
        report_.AddStartupPhase(name, ms);
        last_ += ms;
    }
    // The first frame ends where the report's start-up figure was taken.
    void EndFirstFrame() {
        if (report_.startupMs() > last_) End("first_frame", report_.startupMs());
    }

  private:
    void End(const char* name, double at) {
        report_.AddStartupPhase(name, at - last_);
        last_ = at;
    }
    app::Report& report_;
    double last_ = 0;
};

int RunHeadless(const app::Options& opt, platform::Scene& scene, platform::Window& window,
                app::Report& report, app::Session& session) {
    // Without a frame limit a headless session would never end: 10 minutes of
    // play, or, when the bot plays a number of runs, as long as they take (a
    // run ends by the game's rules; the bound only guards against a stuck one:
    // an hour of play a run).
    int limit =
        opt.frames.value_or(opt.bot && opt.runs > 0 ? std::min(opt.runs, 5000) * 216000 : 36000);
    // A replay ends where its recording ended.
    if (session.replay)
        limit = std::min(opt.frames.value_or(session.replay->steps()), session.replay->steps());
    // Nobody sees the frames in between; the screen is drawn only for the last
    // one, and only when it is to be written.
    platform::RenderBackend& renderer = window.renderer();
    renderer.setDrawScreen(false);
    int frame = 0;
    for (; frame < limit && !platform::Application::quitRequested(); ++frame) {
        if (frame == limit - 1 && !opt.screenshot.empty()) renderer.setDrawScreen(true);
        session.BeforeFrame(scene);
        auto t0 = clock_type::now();
        scene.Step(kFixedStep);
        report.AddFrameTime(Micros(t0, clock_type::now()));
        report.SetFrames(frame + 1);
        if (frame == 0) report.SetStartupMs(MillisSinceStart());
        if (!session.AfterFrame(scene)) {
            // The last frame is the one to show.
            if (!opt.screenshot.empty()) {
                renderer.setDrawScreen(true);
                renderer.RenderScene(scene);
            }
            break;
        }
    }
    renderer.setDrawScreen(true);
    return 0;
}

int RunWindow(const app::Options& opt, platform::Scene& scene, platform::Window& window,
              app::Report& report, app::Session& session) {
    const int limit = opt.frames.value_or(-1);
    int requestedW = platform::Screen::requestedWidth(),
        requestedH = platform::Screen::requestedHeight();
    app::FrameLoop loop(scene, session, &report);
    auto last = clock_type::now();
    bool shown = false;
    while (window.PumpEvents(scene)) {
        // The game asked for another resolution: take its aspect.
        if (platform::Screen::requestedWidth() != requestedW ||
            platform::Screen::requestedHeight() != requestedH) {
            requestedW = platform::Screen::requestedWidth();
            requestedH = platform::Screen::requestedHeight();
            window.UpdateLayout();
        }
        const auto now = clock_type::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // The last frame is read before the swap, while the back buffer holds it.
        if (!loop.DisplayFrame(real, limit)) return 0;
        window.Present();
        if (!shown) report.SetStartupMs(MillisSinceStart());
        shown = true;
    }
    // Ended by the player: the back buffer is stale after the swap, draw it again.
    if (!opt.screenshot.empty()) window.renderer().RenderScene(scene);
    return 0;
}

// The screen as a PNG. Without GL the picture is blank, but of the screen's size.
bool WriteScreenshot(const std::string& path) {
    platform::Texture2D shot(platform::Screen::width(), platform::Screen::height(),
                             platform::TextureFormat::RGB24);
    platform::RenderTexture::setActive(nullptr);
    shot.ReadPixels(platform::Rect(0, 0, float(shot.width()), float(shot.height())), 0, 0);
    const std::vector<uint8_t> png = shot.EncodeToPNG();
    return !png.empty() && platform::Files::WriteAllBytes(path, png);
}

// The recording to play, or a message that says why it cannot be played.
std::optional<app::Replay> LoadReplay(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A real session's recording is far below this; a larger file is not one.
    constexpr uintmax_t kMaxBytes = 256u << 20;
    std::optional<std::string> text;
    if (!ec && size <= kMaxBytes) text = platform::Files::ReadAllText(path);
    if (!text) {
        std::fprintf(stderr, "cannot replay %s: %s\n", path.c_str(),
                     ec || (!text && size <= kMaxBytes) ? "it cannot be read" : "it is too large");
        return std::nullopt;
    }
    auto parsed = app::ParseReplay(*text, app::GameVersion());
    if (auto* why = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "cannot replay %s: %s\n", path.c_str(), why->c_str());
        return std::nullopt;
    }
    return std::get<app::Replay>(std::move(parsed));
}

// A folder of its own for a replay's saves, so that playing a recording never
// touches the player's own.
std::string MakeReplayFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pellora-replay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    if (auto code = app::ParseOptions(argc, argv, opt)) return *code;
    platform::Debug::SetEchoLevel(opt.verbose ? platform::LogLevel::Info
                                              : platform::LogLevel::Warning);
    // Whoever follows the verbose console (a person, a test) sees each line as it comes.
    if (opt.verbose) std::setvbuf(stdout, nullptr, _IOLBF, 0);

    std::optional<app::ReplayPlayer> replay;
    std::string replayFolder;  // made here, removed at the end
    if (!opt.replay.empty()) {
        auto loaded = LoadReplay(opt.replay);
        if (!loaded) return 1;
        opt.seed = loaded->seed;
        if (opt.dataDir.empty()) {
            opt.dataDir = replayFolder = MakeReplayFolder();
            if (replayFolder.empty()) {
                std::fprintf(stderr, "cannot replay %s: no temporary folder\n", opt.replay.c_str());
                return 1;
            }
        }
        replay.emplace(std::move(*loaded));
    }
    if (opt.seed) platform::Random::InitState(*opt.seed);
    // What the session cannot do without is checked before a window opens.
    const char* envData = std::getenv("PELLORA_DATA_DIR");
    if (!opt.dataDir.empty() || (envData && *envData)) {
        const std::string folder = opt.dataDir.empty() ? envData : opt.dataDir;
        if (auto problem = app::DataFolderProblem(folder)) return app::CannotRun(*problem);
        platform::Files::SetPersistentDataPath(folder);
    } else if (auto problem = app::DataFolderProblem(platform::Files::PersistentDataPath())) {
        return app::CannotRun(*problem);
    }
    if (auto problem = platform::Resources::Problem()) return app::CannotRun(*problem);
    if (auto problem = app::FontProblem()) return app::CannotRun(*problem);
    if (replay && !replay->WriteSaves(platform::Files::PersistentDataPath())) {
        std::fprintf(stderr, "cannot replay %s: its saves cannot be written\n", opt.replay.c_str());
        return 1;
    }

    app::Report report;
    StartupPhases phases(report);
    phases.End("checks");
    platform::Window window;
    platform::EngineInput input;
    platform::WindowOptions wo;
    wo.headless = opt.headless;
    wo.rememberPlacement = !opt.headless;
    if (opt.headless) {
        // Headless, the screen is the design resolution itself.
        wo.width = platform::Screen::width();
        wo.height = platform::Screen::height();
    }
    // Headless, GL (a software rasteriser without a display) is woken only for
    // a picture: nobody sees the other frames, and it costs far more time and
    // memory than the game itself.
    const bool needsGl = !opt.headless || !opt.screenshot.empty();
    // A recording keeps the seed and the saves as they are before the game
    // reads them, and the screen as the window makes it.
    std::unique_ptr<app::ReplayRecorder> recorder;
    if (!opt.record.empty())
        recorder = std::make_unique<app::ReplayRecorder>(platform::Files::PersistentDataPath());
    // A replay takes no other input.
    if (replay)
        window.SetInputFeed(&*replay);
    else if (recorder)
        window.SetInputFeed(recorder.get());
    else
        window.SetInputFeed(&input);
    // Sound in the window; headless runs keep the silent backend that tests read.
    // Open before the scene is made: its clips are converted for the device as they load.
    if (!opt.headless) app::OpenAudioQuietly(opt.verbose);
    phases.End("audio");

    int code = 0;
    bool shotWritten = true, noWindow = false;
    {
        platform::Scene scene;
        app::Session session;
        if (replay) session.replay = &*replay;
        std::unique_ptr<app::Bot> bot;
        std::unique_ptr<app::RunTracker> runs;
        std::unique_ptr<app::ScreenTracker> screens;
        auto build = [&] {
            if (opt.demo) {
                app::BuildDemoScene(scene);
                return;
            }
            scene::BuildGameScene(scene);
            if (opt.bot || replay || !opt.report.empty()) {
                runs = std::make_unique<app::RunTracker>(report);
                session.runs = runs.get();
            }
            if (opt.bot || opt.verbose || !opt.report.empty()) {
                screens = std::make_unique<app::ScreenTracker>(report);
                session.screens = screens.get();
            }
            // The game's own log, silent in play, names the cause of every
            // death for the report (and its error lines become the report's);
            // its info lines reach the console only with --verbose.
            if (!opt.report.empty() || opt.verbose) NxDebug::Enable = true;
            if (opt.bot) {
                bot = std::make_unique<app::Bot>();
                session.bot = bot.get();
                session.runLimit = opt.runs;
            }
        };
        if (needsGl) {
            // The game's own start (its saves, its sounds, the scene) is made on
            // a worker while the drivers load here: each takes a good part of
            // the start, and they share nothing until the renderer is attached.
            platform::Window::SetHints(wo);
            double sceneMs = 0;
            std::thread builder([&] {
                const auto t0 = clock_type::now();
                build();
                sceneMs = Micros(t0, clock_type::now()) / 1000;
                platform::Window::EndOtherThread();
            });
            const bool opened = window.OpenDetached(wo);
            if (opened) {
                const platform::Window::OpenTimes& t = window.openTimes();
                phases.Add("video", t.video);
                phases.Add("window", t.window);
                phases.Add("gl_context", t.context);
                phases.Add("renderer", t.renderer);
            }
            phases.End("window_setup");  // the rest of opening it
            builder.join();
            phases.Beside("scene", sceneMs);
            phases.End("scene_wait");  // what the scene took longer than the window
            window.Attach();
            noWindow = !opened && !opt.headless;
        } else {
            build();
            phases.End("scene");
        }
        // The screen's size is known once the window is attached.
        if (recorder) recorder->TakeScreen();
        phases.End("attach");
        if (!noWindow) {
            code = opt.headless ? RunHeadless(opt, scene, window, report, session)
                                : RunWindow(opt, scene, window, report, session);
            phases.EndFirstFrame();
            if (!opt.screenshot.empty()) shotWritten = WriteScreenshot(opt.screenshot);
        }
    }
    platform::Audio::CloseDevice();
    window.SetInputFeed(nullptr);
    window.Close();
    if (!replayFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder, ec);
    }
    if (noWindow) {
        std::fprintf(stderr,
                     "pellora: could not open a window with OpenGL ES 3.0; try --headless\n");
        return 1;
    }
    if (recorder && !recorder->Write(opt.record)) {
        std::fprintf(stderr, "could not write the recording to %s\n", opt.record.c_str());
        return 1;
    }
    if (!shotWritten) {
        std::fprintf(stderr, "could not write the screenshot to %s\n", opt.screenshot.c_str());
        return 1;
    }
    if (!opt.report.empty() && !report.Write(opt.report)) {
        std::fprintf(stderr, "could not write the report to %s\n", opt.report.c_str());
        return 1;
    }
    return code;
}
