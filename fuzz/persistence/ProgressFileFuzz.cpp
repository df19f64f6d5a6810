// Any bytes as the progress file "savedata". The record splitter keeps every
// piece inside the text; the game's own line reads back as the same records;
// and a start from the file reads sane values, never loses the original (a
// damaged file is kept aside byte for byte) and writes a file that reads back
// as the same progress.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "persistence/MyConfiguration.h"
#include "persistence/ProgressRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace fs = std::filesystem;

namespace {

using Progress = std::array<std::int32_t, 6>;

fs::path g_dir;

void RemoveDataDir() {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
}

// A folder of this process's own, in memory where the system has one: every
// input is written and read back there, and its fsyncs cost nothing.
fs::path MakeDataDir() {
    std::error_code ec;
    fs::path base = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("pellora-fuzz-progress-" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    if (ec) std::abort();
    return dir;
}

void ClearDataDir() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove_all(entry.path(), ec);
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Inside(std::string_view part, std::string_view text) {
    return part.empty() ||
           (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

void CheckRecords(std::string_view text) {
    for (const ProgressRecord& r : SplitProgressRecords(text)) {
        if (r.text.empty() || !Inside(r.text, text) || !Inside(r.key, r.text) ||
            !Inside(r.value, r.text))
            std::abort();
        if (r.text.find('|') != std::string_view::npos ||
            r.key.find(':') != std::string_view::npos ||
            r.value.find(':') != std::string_view::npos)
            std::abort();
        if (!r.hasValue && !r.value.empty()) std::abort();
        if (std::optional<std::int32_t> v = ParseInt32(r.value))
            if (ParseInt32(std::to_string(*v)) != v) std::abort();
    }
}

// Six values taken from the input's first bytes: the game's line for them
// splits into the six records, in order, with the same values.
void CheckRoundTrip(const uint8_t* data, size_t size) {
    Progress values{};
    std::memcpy(values.data(), data, std::min(size, sizeof values));
    const std::string line = MyConfiguration::FormatRecords(values[0], values[1], values[2],
                                                            values[3], values[4], values[5]);
    const std::string_view keys[] = {
        MyConfiguration::MAX_SCORE_KEY, MyConfiguration::GOLD_KEY,
        MyConfiguration::MUSIC_KEY,     MyConfiguration::CONTINUE_TIMES,
        MyConfiguration::ISFIRST_KEY,   MyConfiguration::ISFIRSTOVER_KEY,
    };
    const auto records = SplitProgressRecords(line);
    if (records.size() != values.size()) std::abort();
    for (size_t i = 0; i < values.size(); ++i) {
        const ProgressRecord& r = records[i];
        if (r.key != keys[i] || !r.hasValue || ParseInt32(r.value) != values[i]) std::abort();
    }
}

Progress StartFromDisk() {
    platform::Statics::ResetAll();
    platform::Files::SetPersistentDataPath(g_dir.string());
    MyConfiguration::ReadData();
    return {MyConfiguration::saveMaxScore, MyConfiguration::saveGold,
            MyConfiguration::saveMusic,    MyConfiguration::saveContinuTimes,
            MyConfiguration::saveIsFirst,  MyConfiguration::saveIsFirstOver};
}

void CheckStart(std::string_view bytes) {
    ClearDataDir();
    const fs::path file = g_dir / "savedata";
    const fs::path damaged = g_dir / ("savedata" + std::string(MyConfiguration::DAMAGED_SUFFIX));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) std::abort();
    }
    const Progress read = StartFromDisk();
    MyConfiguration::SaveData();
    // Whatever was set aside is the player's original, not a rewrite of it.
    if (std::optional<std::string> kept = ReadFile(damaged); kept && *kept != bytes) std::abort();
    std::error_code ec;
    fs::remove(damaged, ec);
    // The file the game wrote reads back as the progress it was written from.
    if (!ReadFile(file) || StartFromDisk() != read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetEcho(false);
    g_dir = MakeDataDir();
    std::atexit(RemoveDataDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRecords(bytes);
    CheckRoundTrip(data, size);
    CheckStart(bytes);
    return 0;
}
