#pragma once
// Searches the presses that carry the real player through the forced mission:
// a depth-first search over jump starts, hold lengths and double-jump timings
// on the real Game scene. A state is saved by forking the process, so every
// branch goes on from the exact scene (colliders, moving blocks, the frame
// counter) without stepping the run again from its start; a shared table of
// the decision states already explored keeps each one to a single search.
#include <cstdint>
#include <string>
#include <vector>

namespace fairness {

class CourseRun;

// One press: held from `start` for `hold` frames; a one-frame tap at
// `doubleAt` (-1: none) while in the air gives the double jump.
struct Press {
    int start = 0;
    int hold = 1;
    int doubleAt = -1;
};

struct SearchSettings {
    // Hold lengths to try. Without the long jump every hold rises the same,
    // so one frame is enough.
    std::vector<int> holds{1};
    // Jump starts and double taps are tried every this many frames; a coarse
    // pass finds most ways at a fraction of the cost, and a fine one follows
    // when it does not.
    std::vector<int> startSteps{2, 1};
    std::vector<int> doubleSteps{3, 1};
    // Frames stepped over all branches before the search gives up undecided.
    std::int64_t frameBudget = 3'000'000;
};

struct SearchResult {
    bool found = false;
    bool budgetSpent = false;  // gave up before it knew
    std::vector<Press> way;
    std::int64_t frames = 0;  // stepped over all branches
    std::int64_t states = 0;  // decision states explored
    int crashes = 0;          // branches that ended abnormally or never ran
    int passes = 0;           // coarse, then fine
};

// From the run's first frame (run just started).
SearchResult FindWay(CourseRun& run, const SearchSettings& settings);

// Plays the presses on a run just started; the frame it was cleared, or -1.
int Replay(CourseRun& run, const std::vector<Press>& way);

// "12, 40 d55, 71+3" : start frames, holds beyond one frame, double taps.
std::string Describe(const std::vector<Press>& way);

}  // namespace fairness
