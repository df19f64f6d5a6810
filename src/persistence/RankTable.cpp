/*
 * Keeps the best runs in memory and mirrors them in a file. The first call of Entries loads the
 * file, and Add goes through Entries before it inserts, so runs already stored are in the table
 * when Write replaces the file. Load skips lines it cannot parse and holds on to the text of a
 * damaged file, which Write puts aside before overwriting.
 */
#include "persistence/RankTable.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace {

std::vector<RankEntry> g_entries;
bool g_read = false;
// The text of a damaged file, to be put aside before the first write.
std::optional<std::string> g_damaged;

PELLORA_STATIC_RESET({ RankTable::Reset(); });

// Ten short lines; anything much bigger is not a ranks file.
constexpr std::size_t kMaxFileBytes = std::size_t{16} * 1024;
constexpr std::size_t kMaxNameBytes = 64;

// Tabs and line breaks separate fields and runs in the file, so inside a name they would break its
// line on the next load. The cut counts bytes and matches the limit ParseLine accepts.
std::string Clean(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, kMaxNameBytes))
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

std::optional<RankEntry> ParseLine(std::string_view line) {
    const std::size_t a = line.find('\t');
    // Without a first tab the second search is skipped, since npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
    if (b == std::string_view::npos) return std::nullopt;
    RankEntry e;
    const std::string_view score = line.substr(0, a);
    auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), e.score);
    if (ec != std::errc() || end != score.data() + score.size() || e.score <= 0)
        return std::nullopt;
    e.character = std::string(line.substr(a + 1, b - a - 1));
    e.date = std::string(line.substr(b + 1));
    // The date is checked by its length alone.
    if (e.date.size() != 10 || e.character.size() > kMaxNameBytes) return std::nullopt;
    return e;
}

// Looks at scores only, so equal scores count as ties and both the sort and the insertion keep the
// earlier run first.
bool Better(const RankEntry& x, const RankEntry& y) {
    return x.score > y.score;
}

void Load() {
    const std::string path = RankTable::Path();
    platform::Files::RemoveStaleTemporary(path);
    if (!platform::Files::Exists(path)) return;
    std::optional<std::string> text = platform::Files::ReadAtMost(path, kMaxFileBytes);
    if (!text) {
        platform::Debug::LogError("ranks: cannot read " + path + "; the table starts empty");
        return;
    }
    // Text over the limit counts as damaged, yet its lines are still parsed below.
    bool damaged = text->size() > kMaxFileBytes;
    bool foreign = false;
    std::string_view rest = *text;
    bool first = true;
    // A bad line costs that run only; a file without the header is not ours.
    while (!rest.empty() && !foreign) {
        std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            first = false;
            // A wrong header ends the loop, so none of the following lines is taken for a run.
            if (line != RankTable::HEADER) foreign = damaged = true;
            continue;
        }
        if (line.empty()) continue;
        if (std::optional<RankEntry> e = ParseLine(line))
            g_entries.push_back(std::move(*e));
        else
            damaged = true;
    }
    if (first) damaged = true;  // an emptied file
    std::stable_sort(g_entries.begin(), g_entries.end(), Better);
    if (g_entries.size() > RankTable::kMaxEntries) g_entries.resize(RankTable::kMaxEntries);
    if (damaged) {
        platform::Debug::LogError("ranks: " + path + " is damaged; " +
                                  std::to_string(g_entries.size()) + " runs kept");
        // The entries own copies of their strings and rest is no longer used, so the text can be
        // moved out.
        g_damaged = std::move(*text);
    }
}

bool Write() {
    const std::string path = RankTable::Path();
    if (g_damaged) {
        const std::string aside = path + std::string(RankTable::DAMAGED_SUFFIX);
        // The text is dropped only once it is stored; after a failed copy the next Write tries
        // again.
        if (platform::Files::WriteAllText(aside, *g_damaged)) {
            platform::Debug::LogWarning("ranks: damaged file kept as " + aside);
            g_damaged.reset();
        }
    }
    std::string text(RankTable::HEADER);
    text += '\n';
    for (const RankEntry& e : g_entries)
        text += std::to_string(e.score) + '\t' + e.character + '\t' + e.date + '\n';
    return platform::Files::WriteAllText(path, text);
}

}  // namespace

std::string RankTable::Path() {
    return platform::Files::Combine(platform::Files::PersistentDataPath(), FILE_NAME);
}

const std::vector<RankEntry>& RankTable::Entries() {
    if (!g_read) {
        // Set before loading, so a failed read is not repeated on each call.
        g_read = true;
        Load();
    }
    return g_entries;
}

int RankTable::Add(RankEntry entry) {
    Entries();
    if (entry.score <= 0) return -1;
    entry.character = Clean(entry.character);
    entry.date = Clean(entry.date);
    // Finds the place after equal scores: with 300, 200, 200, 100 in the table, a new 200 gets
    // place 3.
    auto at = std::upper_bound(g_entries.begin(), g_entries.end(), entry, Better);
    const int place = int(at - g_entries.begin());
    if (place >= int(kMaxEntries)) return -1;
    g_entries.insert(at, std::move(entry));
    // The insertion can bring the table to eleven; the last run then drops out.
    if (g_entries.size() > kMaxEntries) g_entries.resize(kMaxEntries);
    // A failed write is logged by Files; the table in memory still shows the run.
    Write();
    return place;
}

int RankTable::AddRun(std::int32_t score) {
    return Add({score, runCharacter, Today()});
}

std::string RankTable::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

// Clears memory only; the file stays, and the next Entries call reads it again.
void RankTable::Reset() {
    g_entries.clear();
    g_read = false;
    g_damaged.reset();
    runCharacter.clear();
}
