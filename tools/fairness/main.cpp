// fairness: for each mission and seed, searches the presses that carry the
// real player through the mission forced right after the start floor, then
// plays them again on a fresh Game scene to confirm. Prints one line per
// mission and seed, and exits non-zero when any of them has no way through.
//
//   fairness --seeds 5                   every mission, seeds 1 to 5
//   fairness --missions 5,13 --first-seed 40 --seeds 20 --jobs 4
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "CourseRun.h"
#include "WaySearch.h"
#include "persistence/MyConfiguration.h"
#include "platform/files/Files.h"

namespace {

struct Job {
    int mission = 0;
    std::uint64_t seed = 0;
};

struct Options {
    std::vector<int> missions;
    std::uint64_t firstSeed = 1;
    int seeds = 3;
    int jobs = 2;
    bool doubleJump = true;
    bool longJump = false;
    std::int64_t budget = fairness::SearchSettings{}.frameBudget;
};

// The line of one job: status first, so a script can read it.
std::string RunJob(const Job& job, const Options& opt) {
    namespace fs = std::filesystem;
    // Each job keeps the progress file its deaths write to itself.
    std::string tmpl = (fs::temp_directory_path() / "pellora-fairness-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        return fmt::format("error      mission {:>2} seed {:>4}: no temporary folder", job.mission,
                           job.seed);
    platform::Files::SetPersistentDataPath(tmpl);
    // A fresh scene resets every static, the jump switches too: set them after.
    auto start = [&](fairness::CourseRun& run) {
        MyConfiguration::ENABLE_DOUBLE_JUMP = opt.doubleJump;
        MyConfiguration::ENABLE_LONG_JUMP = opt.longJump;
        run.Start(job.mission, job.seed);
    };

    fairness::SearchSettings settings;
    settings.frameBudget = opt.budget;
    if (opt.longJump) settings.holds = {1, 4, 8, 12, 18, 24, 32, 40, 48};
    const auto t0 = std::chrono::steady_clock::now();
    fairness::SearchResult found;
    int first = 0, end = 0;
    {
        fairness::CourseRun run;
        start(run);
        found = fairness::FindWay(run, settings);
    }
    // "no way" only when every branch was searched to its end.
    std::string status = found.found                              ? "cleared"
                         : found.budgetSpent || found.crashes > 0 ? "undecided"
                                                                  : "no way";
    int clearedAt = -1;
    if (found.found) {
        // Played again from a fresh scene, with nothing but the presses.
        fairness::CourseRun replay;
        start(replay);
        clearedAt = fairness::Replay(replay, found.way);
        first = replay.missionFirst();
        end = replay.missionEnd();
        if (clearedAt < 0) status = "unconfirmed";
    } else {
        fairness::CourseRun probe;
        start(probe);
        fairness::Replay(probe, {});
        first = probe.missionFirst();
        end = probe.missionEnd();
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    fs::remove_all(tmpl);
    return fmt::format(
        "{:<11} mission {:>2} seed {:>4}  cells {:>3}-{:<3} {:>8} frames {:>6} states "
        "{:>5.1f} s{}  presses: {}",
        status, job.mission, job.seed, first, end - 1, found.frames, found.states, secs,
        found.crashes ? fmt::format(" ({} branches crashed)", found.crashes) : "",
        found.found ? fairness::Describe(found.way) : "-");
}

}  // namespace

int main(int argc, char** argv) try {
    Options opt;
    std::string missions = "1-15";
    CLI::App cli{"Searches a way through every forced mission for a range of seeds"};
    cli.add_option("--missions", missions, "Missions: a list and ranges, e.g. 1-15 or 5,13");
    cli.add_option("--first-seed", opt.firstSeed, "First seed");
    cli.add_option("--seeds", opt.seeds, "Seeds to try from the first")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--jobs", opt.jobs, "Searches at once")->check(CLI::Range(1, 256));
    bool noDouble = false;
    cli.add_flag("--no-double-jump", noDouble, "Play without the double jump");
    cli.add_flag("--long-jump", opt.longJump, "Play with the long jump (hold lengths searched)");
    cli.add_option("--budget", opt.budget, "Frames a search may step before it gives up")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
        opt.doubleJump = !noDouble;
        for (const auto& part : CLI::detail::split(missions, ',')) {
            const auto dash = part.find('-');
            const int a = std::stoi(part.substr(0, dash));
            const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
            for (int m = a; m <= b; ++m) opt.missions.push_back(m);
        }
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    } catch (const std::exception&) {
        std::fprintf(stderr, "fairness: bad mission list \"%s\"\n", missions.c_str());
        return 2;
    }

    std::vector<Job> jobs;
    for (int m : opt.missions)
        for (int s = 0; s < opt.seeds; ++s) jobs.push_back({m, opt.firstSeed + std::uint64_t(s)});

    // Each job in a process of its own, a few at once; its line comes back
    // through a pipe.
    std::map<pid_t, std::pair<std::size_t, int>> running;
    std::vector<std::string> lines(jobs.size());
    std::size_t next = 0;
    int bad = 0;
    auto reap = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) return;
        auto [index, fd] = it->second;
        std::string line;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) line.append(buf, std::size_t(n));
        close(fd);
        if (!WIFEXITED(status) || line.empty())
            line = fmt::format("crashed     mission {:>2} seed {:>4}", jobs[index].mission,
                               jobs[index].seed);
        if (line.rfind("cleared", 0) != 0) ++bad;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        lines[index] = line;
        running.erase(it);
    };
    while (next < jobs.size() || !running.empty()) {
        if (next < jobs.size() && int(running.size()) < opt.jobs) {
            int fds[2];
            if (pipe(fds) != 0) return 2;
            std::fflush(stdout);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const std::string line = RunJob(jobs[next], opt);
                (void)!write(fds[1], line.data(), line.size());
                _exit(0);
            }
            close(fds[1]);
            running[pid] = {next++, fds[0]};
            continue;
        }
        reap();
    }
    std::printf("%zu searched, %zu cleared, %d without a confirmed way\n", jobs.size(),
                jobs.size() - std::size_t(bad), bad);
    return bad ? 1 : 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "fairness: %s\n", e.what());
    return 1;
}
