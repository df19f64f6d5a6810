#pragma once
// The session summary written by --report, for scripts and CI.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct RunRecord {
    int score = 0;
    int gold = 0;
    int cells = 0;
    std::vector<int> missions;
    std::string death;
    int at = 0;  // the mission the run ended in (or just before); 0 on a floor run
};

class Report {
  public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Frame time of the game's own step, in microseconds.
    void AddFrameTime(double micros);
    void AddRun(RunRecord run) { runs_.push_back(std::move(run)); }
    void SetFrames(int frames) { frames_ = frames; }
    // From the start of the process to the end of its first frame.
    void SetStartupMs(double ms) { startupMs_ = ms; }
    double startupMs() const { return startupMs_; }
    // Where that time went, in the order the phases ran.
    void AddStartupPhase(std::string name, double ms) {
        startupPhases_.emplace_back(std::move(name), ms);
    }
    // Game seconds from the end of a run to the first step of the next one
    // that takes the player's input.
    void AddRestart(double seconds) { restarts_.push_back(seconds); }
    // The screens the session went through, and the characters that came to
    // rest in the shop's carousel, in order; endless sessions keep the first ones.
    void AddScreen(std::string name) { Keep(screens_, std::move(name)); }
    void AddShopItem(std::string name) { Keep(shopItems_, std::move(name)); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<RunRecord>& runs() const { return runs_; }
    const std::vector<double>& restarts() const { return restarts_; }

    std::string ToJson() const;
    bool Write(const std::string& path) const;

  private:
    static constexpr size_t kMaxListed = 1000;
    static void Keep(std::vector<std::string>& list, std::string name) {
        if (list.size() < kMaxListed) list.push_back(std::move(name));
    }

    int frames_ = 0;
    double startupMs_ = 0;
    std::vector<std::pair<std::string, double>> startupPhases_;
    int sink_ = 0;
    std::vector<double> restarts_;
    std::vector<double> frameTimes_;
    std::vector<RunRecord> runs_;
    std::vector<std::string> errors_;
    std::vector<std::string> screens_, shopItems_;
};

std::string JsonEscape(const std::string& s);
// Peak resident memory of this process in KiB (VmHWM); 0 where it cannot be read.
long PeakRssKb();

}  // namespace app
