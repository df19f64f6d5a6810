#pragma once
// Watches the runs of a session for the report: when one starts and ends, its
// score, the gold it brought, how far it went, the missions it reached and
// what ended it; and how long the way from one run's end to the next run
// taking input was. The cause is read from the game's own debug log, which
// names every way a run can end.
#include <array>
#include <string>
#include <string_view>

#include "app/Report.h"

namespace app {

class RunTracker {
  public:
    explicit RunTracker(Report& report);
    ~RunTracker();
    RunTracker(const RunTracker&) = delete;
    RunTracker& operator=(const RunTracker&) = delete;

    // After each frame.
    void AfterFrame();
    int finished() const { return finished_; }

    // The report's name for a line of the game's debug log, or empty.
    static std::string_view CauseOf(std::string_view line);

  private:
    void Begin();
    void End();
    void NoteMissions();

    Report& report_;
    int sink_ = 0;
    bool inRun_ = false;
    int finished_ = 0;
    int goldAtStart_ = 0;
    float x_ = 0;
    std::string cause_;
    // Mission numbers are 1 to 15.
    std::array<bool, 16> met_{};
    int at_ = 0;         // the mission the player is in, 0 on a floor run
    long endedAt_ = -1;  // frame of the last run's end, until the next run takes input
};

}  // namespace app
