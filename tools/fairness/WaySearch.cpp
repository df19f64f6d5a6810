#include "WaySearch.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>

#include <fmt/format.h>

#include "CourseRun.h"

namespace fairness {

namespace {

constexpr int kMaxPresses = 256;
constexpr std::size_t kTableSize = 1u << 20;
constexpr int kProbeLimit = 64;
// No run of a mission lasts this long; a guard against a stuck one.
constexpr int kFrameLimit = 20000;
// Falling this far below the ground's top face, nothing is left to land on:
// the run is lost before the fall reaches the death line.
constexpr float kLostBelow = -1.0f;

// What the branches share: the way, once found, and the states explored.
struct Shared {
    std::atomic<int> found{0};
    std::atomic<int> crashes{0};
    std::atomic<std::int64_t> frames{0};
    std::atomic<std::int64_t> states{0};
    int count = 0;
    Press way[kMaxPresses];
    std::atomic<std::uint64_t> table[kTableSize];
};

class Search {
  public:
    Search(CourseRun& run, const SearchSettings& s, Shared& shared, int startStep, int doubleStep)
        : run_(run),
          settings_(s),
          shared_(shared),
          startStep_(startStep),
          doubleStep_(doubleStep) {}

    // The run is at a decision: no jump under way, the finger up.
    bool Explore() {
        for (;;) {
            if (!run_.alive() || Spent() || run_.frame() > kFrameLimit) return false;
            if (run_.cleared()) return Found();
            if (!FirstVisit(run_.State().Key())) return false;
            shared_.states.fetch_add(1, std::memory_order_relaxed);
            if (run_.frame() % startStep_ == 0)
                for (int hold : settings_.holds)
                    if (InChild([&] { return Jump(hold); })) return true;
            Step(false);
        }
    }

    bool Spent() const {
        return shared_.frames.load(std::memory_order_relaxed) > settings_.frameBudget;
    }

  private:
    void Step(bool held) {
        run_.Step(held);
        shared_.frames.fetch_add(1, std::memory_order_relaxed);
    }

    bool Jump(int hold) {
        if (way_.size() >= kMaxPresses) return false;
        way_.push_back({run_.frame(), hold, -1});
        bool started = false;
        for (int i = 0; i < hold; ++i) {
            Step(true);
            if (!run_.alive()) return false;
            started = started || run_.inJump();
        }
        // A press that started nothing (the HUD not up yet) is no jump; the
        // same frames without it are searched anyway.
        if (!started) return false;
        // The release, which opens the double jump.
        Step(false);
        return Air();
    }

    // In the air after the release: the plain fall first, then a double tap
    // at each frame it is still open.
    bool Air() {
        if (InChild([&] { return Fall(); })) return true;
        for (int air = 0;; ++air) {
            if (!run_.alive() || !run_.inJump() || Lost() || Spent()) return false;
            if (air % doubleStep_ == 0 && run_.doubleOpen() && InChild([&] {
                    way_.back().doubleAt = run_.frame();
                    Step(true);
                    Step(false);
                    return Fall();
                }))
                return true;
            Step(false);
        }
    }

    bool Fall() {
        while (run_.alive() && run_.inJump() && !Lost()) Step(false);
        return !Lost() && Explore();
    }

    bool Lost() const { return run_.y() < kLostBelow; }

    bool Found() {
        if (shared_.found.exchange(1) == 0) {
            shared_.count = int(way_.size());
            for (std::size_t i = 0; i < way_.size(); ++i) shared_.way[i] = way_[i];
        }
        return true;
    }

    // The branch goes on in a copy of this process; this one stays as it was.
    template <typename F>
    bool InChild(F&& branch) {
        if (shared_.found.load()) return true;
        const pid_t pid = fork();
        if (pid < 0) {
            // A branch not searched: the answer can no longer be "no way".
            shared_.crashes.fetch_add(1);
            return false;
        }
        if (pid == 0) _exit(branch() ? 0 : 1);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        if (!WIFEXITED(status)) shared_.crashes.fetch_add(1);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && shared_.found.load();
    }

    bool FirstVisit(std::uint64_t key) {
        std::size_t i = std::size_t(key) & (kTableSize - 1);
        for (int probe = 0; probe < kProbeLimit; ++probe, i = (i + 1) & (kTableSize - 1)) {
            std::uint64_t seen = 0;
            if (shared_.table[i].compare_exchange_strong(seen, key)) return true;
            if (seen == key) return false;
        }
        return true;  // a full neighbourhood: search it again rather than miss a way
    }

    CourseRun& run_;
    const SearchSettings& settings_;
    Shared& shared_;
    int startStep_, doubleStep_;
    std::vector<Press> way_;
};

}  // namespace

SearchResult FindWay(CourseRun& run, const SearchSettings& settings) {
    void* mem =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    SearchResult result;
    if (mem == MAP_FAILED) return result;
    auto* shared = new (mem) Shared;
    bool spent = false;
    for (std::size_t pass = 0; pass < settings.startSteps.size() && !shared->found && !spent;
         ++pass) {
        for (auto& slot : shared->table) slot.store(0, std::memory_order_relaxed);
        Search search(
            run, settings, *shared, std::max(1, settings.startSteps[pass]),
            std::max(1, settings.doubleSteps[std::min(pass, settings.doubleSteps.size() - 1)]));
        // Each pass runs in a child, so this run stays at its start.
        const pid_t pid = fork();
        if (pid == 0) _exit(search.Explore() ? 0 : 1);
        int status = 0;
        if (pid > 0)
            while (waitpid(pid, &status, 0) < 0) {
            }
        if (pid < 0 || !WIFEXITED(status)) shared->crashes.fetch_add(1);
        spent = search.Spent();
        ++result.passes;
    }
    result.found = shared->found.load() != 0;
    result.budgetSpent = !result.found && spent;
    result.way.assign(shared->way, shared->way + (result.found ? shared->count : 0));
    result.frames = shared->frames.load();
    result.states = shared->states.load();
    result.crashes = shared->crashes.load();
    shared->~Shared();
    munmap(mem, sizeof(Shared));
    return result;
}

int Replay(CourseRun& run, const std::vector<Press>& way) {
    int last = 0;
    for (const Press& p : way) last = std::max({last, p.start + p.hold, p.doubleAt + 1});
    while (run.alive() && run.frame() <= last + 2000) {
        const int f = run.frame();
        bool held = false;
        for (const Press& p : way)
            held = held || (f >= p.start && f < p.start + p.hold) || f == p.doubleAt;
        run.Step(held);
        if (run.cleared()) return run.frame();
    }
    return -1;
}

std::string Describe(const std::vector<Press>& way) {
    std::string s;
    for (const Press& p : way) {
        if (!s.empty()) s += ", ";
        s += std::to_string(p.start);
        if (p.hold != 1) s += fmt::format("+{}", p.hold);
        if (p.doubleAt >= 0) s += fmt::format(" d{}", p.doubleAt);
    }
    return s.empty() ? "no press" : s;
}

}  // namespace fairness
