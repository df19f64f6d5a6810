#pragma once
// The player's ten best runs on this device, best first, in the file "ranks"
// in the persistent data folder: a header line, then one run a line, score,
// character and date apart by tabs. Every change rewrites the file whole with
// the safe write; a file that cannot be read as such is kept aside as
// "ranks.damaged" and what could be read of it is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RankEntry {
    std::int32_t score = 0;
    std::string character;  // the shop item's Name, shown by its display name
    std::string date;       // YYYY-MM-DD, the device's local date
    bool operator==(const RankEntry&) const = default;
};

class RankTable {
  public:
    RankTable() = delete;

    static constexpr std::size_t kMaxEntries = 10;
    static constexpr std::string_view FILE_NAME = "ranks";
    static constexpr std::string_view HEADER = "PELLORA_RANKS 1";
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";

    // The character of the run under way, set when the player's model is chosen.
    static inline std::string runCharacter;

    // Read from the file once per process; best first.
    static const std::vector<RankEntry>& Entries();
    // Puts a finished run in its place (after earlier runs of the same score)
    // and writes; its place from 0, or -1 when it does not make the ten (a run
    // without points never does).
    static int Add(RankEntry entry);
    // The run that just ended, with the run's character and today's date.
    static int AddRun(std::int32_t score);
    static std::string Today();
    static std::string Path();

    static void Reset();
};
