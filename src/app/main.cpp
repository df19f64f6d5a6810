// Pellora: the program. Parses the command line, makes the scene, and runs the
// frame loop in a window or headless at fixed steps.
#include <chrono>
#include <cstdio>

#include "app/Options.h"
#include "app/Report.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/files/Files.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

int RunHeadless(const app::Options& opt, platform::Scene& scene, app::Report& report) {
    using clock = std::chrono::steady_clock;
    // Without a frame limit a headless session would never end: 10 minutes of play.
    const int limit = opt.frames.value_or(36000);
    int frame = 0;
    for (; frame < limit && !platform::Application::quitRequested(); ++frame) {
        auto t0 = clock::now();
        scene.Step(kFixedStep);
        auto t1 = clock::now();
        report.AddFrameTime(std::chrono::duration<double, std::micro>(t1 - t0).count());
        report.SetFrames(frame + 1);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    if (auto code = app::ParseOptions(argc, argv, opt)) return *code;

    if (opt.seed) platform::Random::InitState(*opt.seed);
    if (!opt.dataDir.empty()) platform::Files::SetPersistentDataPath(opt.dataDir);

    app::Report report;
    int code = 0;
    {
        platform::Scene scene;
        code = RunHeadless(opt, scene, report);
    }
    if (!opt.report.empty() && !report.Write(opt.report)) {
        std::fprintf(stderr, "could not write the report to %s\n", opt.report.c_str());
        return 1;
    }
    return code;
}
