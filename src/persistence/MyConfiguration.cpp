#include "persistence/MyConfiguration.h"

#include <optional>

#include "persistence/ProgressRecords.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"

namespace {

// A damaged file is kept aside before the first write replaces it: either its
// text (it could be read) or the file itself (it could not).
std::optional<std::string> g_damagedText;
bool g_moveAsideUnreadable = false;

PELLORA_STATIC_RESET({
    MyConfiguration::ENABLE_DOUBLE_JUMP = true;
    MyConfiguration::ENABLE_LONG_JUMP = false;
    MyConfiguration::FREE_GOLD = 50;
    MyConfiguration::NOADS_TIMES = 0;
    MyConfiguration::SHARE_CONTEXT = "OMG! I got 0 points in #Pellora game. ";
    MyConfiguration::FILE_PATH.clear();
    MyConfiguration::isRead = false;
    MyConfiguration::saveMaxScore = 0;
    MyConfiguration::saveGold = 0;
    MyConfiguration::saveMusic = 0;
    MyConfiguration::saveContinuTimes = 0;
    MyConfiguration::saveIsFirst = 0;
    MyConfiguration::saveIsFirstOver = 0;
    MyConfiguration::savePendingDraw.clear();
    MyConfiguration::saveSound = 1;
    MyConfiguration::saveVibrate = 1;
    MyConfiguration::saveLanguage.clear();
    g_damagedText.reset();
    g_moveAsideUnreadable = false;
});

std::int32_t* ValueFor(std::string_view key) {
    if (key == MyConfiguration::MAX_SCORE_KEY) return &MyConfiguration::saveMaxScore;
    if (key == MyConfiguration::GOLD_KEY) return &MyConfiguration::saveGold;
    if (key == MyConfiguration::MUSIC_KEY) return &MyConfiguration::saveMusic;
    if (key == MyConfiguration::CONTINUE_TIMES) return &MyConfiguration::saveContinuTimes;
    if (key == MyConfiguration::ISFIRST_KEY) return &MyConfiguration::saveIsFirst;
    if (key == MyConfiguration::ISFIRSTOVER_KEY) return &MyConfiguration::saveIsFirstOver;
    if (key == MyConfiguration::SOUND_KEY) return &MyConfiguration::saveSound;
    if (key == MyConfiguration::VIBRATE_KEY) return &MyConfiguration::saveVibrate;
    return nullptr;
}

std::string DamagedPath() {
    return MyConfiguration::FILE_PATH + std::string(MyConfiguration::DAMAGED_SUFFIX);
}

// A zero-filled or foreign file can hold thousands of bad records: name the
// first few, count the rest.
constexpr int kBadRecordsNamed = 5;

// Larger than any progress file can be (one is under a hundred bytes), yet far
// above what a later version could add; a bigger file is not read into memory.
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024;
// Some editors put one in front of a UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsShippedLanguage(std::string_view code) {
    return code == "EN" || code == "CN";
}

bool HasNoRecords(std::string_view text) {
    for (char c : text)
        if (c != '|' && c != ' ' && (c < '\t' || c > '\r')) return false;
    return true;
}

// Play never makes these negative; say so, but keep what the file holds: the
// settings panel may have put it there, and no behaviour breaks on it.
void WarnIfNegative(const ProgressRecord& r, std::int32_t value) {
    if (value >= 0) return;
    if (r.key != MyConfiguration::MAX_SCORE_KEY && r.key != MyConfiguration::GOLD_KEY) return;
    platform::Debug::LogWarning("savedata: record \"" + ShortForLog(r.text) +
                                "\" is below 0, which play never stores; kept as it is");
}

// records is the file's text without its byte-order mark; original is all of it.
void LoadText(std::string_view records, const std::string& original) {
    int bad = 0;
    auto reportBad = [&](const ProgressRecord& r, const char* why) {
        if (++bad <= kBadRecordsNamed)
            platform::Debug::LogError("savedata: record \"" + ShortForLog(r.text) + "\" " + why +
                                      "; skipped");
    };
    for (const ProgressRecord& r : SplitProgressRecords(records)) {
        if (!r.hasValue) {
            reportBad(r, "has no value");
            continue;
        }
        if (r.key == MyConfiguration::PENDING_DRAW_KEY) {
            MyConfiguration::savePendingDraw = std::string(r.value);
            continue;
        }
        if (r.key == MyConfiguration::LANGUAGE_KEY) {
            if (IsShippedLanguage(r.value)) {
                MyConfiguration::saveLanguage = std::string(r.value);
            } else {
                // Not damage worth keeping aside: the system's language is used.
                platform::Debug::LogWarning("savedata: record \"" + ShortForLog(r.text) +
                                            "\" names no language of the game; ignored");
            }
            continue;
        }
        std::int32_t* target = ValueFor(r.key);
        if (!target) continue;  // other keys are not ours
        std::optional<std::int32_t> v = ParseInt32(r.value);
        if (!v) {
            reportBad(r, "has a value that is not an int32");
            continue;
        }
        WarnIfNegative(r, *v);
        *target = *v;
    }
    if (bad > kBadRecordsNamed)
        platform::Debug::LogError("savedata: " + std::to_string(bad - kBadRecordsNamed) +
                                  " more bad records skipped");
    if (bad > 0) g_damagedText = original;
}

// Puts the damaged original beside the file before it is replaced.
void KeepDamagedAside() {
    bool kept = false;
    if (g_damagedText) {
        kept = platform::Files::WriteAllText(DamagedPath(), *g_damagedText);
        if (kept) g_damagedText.reset();
    } else if (g_moveAsideUnreadable) {
        kept = platform::Files::Move(MyConfiguration::FILE_PATH, DamagedPath());
        if (kept) g_moveAsideUnreadable = false;
    }
    if (kept) platform::Debug::LogWarning("savedata: damaged file kept as " + DamagedPath());
}

bool Write() {
    KeepDamagedAside();
    std::string line = MyConfiguration::FormatRecords(
        MyConfiguration::saveMaxScore, MyConfiguration::saveGold, MyConfiguration::saveMusic,
        MyConfiguration::saveContinuTimes, MyConfiguration::saveIsFirst,
        MyConfiguration::saveIsFirstOver);
    if (!MyConfiguration::savePendingDraw.empty()) {
        line += MyConfiguration::SPERATE1;
        line += MyConfiguration::PENDING_DRAW_KEY;
        line += MyConfiguration::SPERATE2;
        line += MyConfiguration::savePendingDraw;
    }
    auto add = [&line](std::string_view key, std::string_view value) {
        line += MyConfiguration::SPERATE1;
        line += key;
        line += MyConfiguration::SPERATE2;
        line += value;
    };
    if (MyConfiguration::saveSound != 1)
        add(MyConfiguration::SOUND_KEY, std::to_string(MyConfiguration::saveSound));
    if (MyConfiguration::saveVibrate != 1)
        add(MyConfiguration::VIBRATE_KEY, std::to_string(MyConfiguration::saveVibrate));
    if (!MyConfiguration::saveLanguage.empty())
        add(MyConfiguration::LANGUAGE_KEY, MyConfiguration::saveLanguage);
    // A failed write logs and leaves the old file; memory keeps the new values
    // and the next write tries again.
    return platform::Files::WriteAllText(MyConfiguration::FILE_PATH, line);
}

// A first start: music on, everything else 0.
void SetFreshProgress() {
    MyConfiguration::saveMaxScore = 0;
    MyConfiguration::saveGold = 0;
    MyConfiguration::saveMusic = 1;
    MyConfiguration::saveContinuTimes = 0;
    MyConfiguration::saveIsFirst = 0;
    MyConfiguration::saveIsFirstOver = 0;
    MyConfiguration::saveSound = 1;
    MyConfiguration::saveVibrate = 1;
    MyConfiguration::saveLanguage.clear();
}

// The file is no progress file at all: kept aside whole, and play starts as
// on a first start.
void StartAfresh(const std::string& why) {
    platform::Debug::LogError("savedata: " + MyConfiguration::FILE_PATH + " " + why +
                              "; starting from defaults");
    SetFreshProgress();
    g_moveAsideUnreadable = true;
    Write();
}

void LoadFile() {
    std::optional<std::string> text =
        platform::Files::ReadAtMost(MyConfiguration::FILE_PATH, kMaxFileBytes);
    if (!text) {
        // Play goes on with fresh values; the unreadable file is kept for the player.
        platform::Debug::LogError("savedata: cannot read " + MyConfiguration::FILE_PATH +
                                  "; starting from defaults until it is replaced");
        SetFreshProgress();
        g_moveAsideUnreadable = true;
        return;
    }
    if (text->size() > kMaxFileBytes) {
        StartAfresh("is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::string_view records = *text;
    if (records.starts_with(kByteOrderMark)) records.remove_prefix(kByteOrderMark.size());
    // An emptied file is what a write lost to a power cut leaves on some disks.
    if (HasNoRecords(records)) {
        StartAfresh("holds no records");
        return;
    }
    LoadText(records, *text);
    KeepDamagedAside();
}

}  // namespace

void MyConfiguration::ReadData() {
    if (isRead) return;
    FILE_PATH = platform::Files::Combine(platform::Files::PersistentDataPath(), "savedata");
    platform::Files::RemoveStaleTemporary(FILE_PATH);
    platform::Files::RemoveStaleTemporary(DamagedPath());
    if (platform::Files::Exists(FILE_PATH)) {
        LoadFile();
    } else {
        SetFreshProgress();
        Write();
    }
    isRead = true;
}

std::string MyConfiguration::FormatRecords(std::int32_t maxScore, std::int32_t gold,
                                           std::int32_t music, std::int32_t continueTimes,
                                           std::int32_t isFirst, std::int32_t isFirstOver) {
    const std::pair<std::string_view, std::int32_t> records[] = {
        {MAX_SCORE_KEY, maxScore},       {GOLD_KEY, gold},       {MUSIC_KEY, music},
        {CONTINUE_TIMES, continueTimes}, {ISFIRST_KEY, isFirst}, {ISFIRSTOVER_KEY, isFirstOver},
    };
    std::string line;
    line.reserve(96);
    for (const auto& [key, value] : records) {
        if (!line.empty()) line += SPERATE1;
        line += key;
        line += SPERATE2;
        line += std::to_string(value);
    }
    return line;
}

void MyConfiguration::SaveData() {
    // Never replace a file that was not read: its progress would turn into zeros.
    ReadData();
    Write();
}

bool MyConfiguration::GetIsFirst() {
    ReadData();
    return saveIsFirst == 0;
}

void MyConfiguration::SetIsFirst() {
    ReadData();
    saveIsFirst = 1;
    SaveData();
}

bool MyConfiguration::SaveScore(int num) {
    ReadData();
    if (saveMaxScore >= num) return false;
    saveMaxScore = num;
    SaveData();
    return true;
}

void MyConfiguration::DebugScore(int num) {
    ReadData();
    saveMaxScore = num;
}

std::int32_t MyConfiguration::GetBestScore() {
    ReadData();
    return saveMaxScore;
}

std::int32_t MyConfiguration::GetGold() {
    ReadData();
    return saveGold;
}

void MyConfiguration::SaveGold(int gold) {
    ReadData();
    saveGold = gold;
    SaveData();
}

void MyConfiguration::SetMusic(bool enable) {
    ReadData();
    saveMusic = enable ? 1 : 0;
    SaveData();
}

bool MyConfiguration::GetMusic() {
    ReadData();
    return saveMusic == 1;
}

bool MyConfiguration::ReadIfStored() {
    if (!isRead && !platform::Files::Exists(
                       platform::Files::Combine(platform::Files::PersistentDataPath(), "savedata")))
        return false;
    ReadData();
    return true;
}

bool MyConfiguration::PlaysMusic() {
    return ReadIfStored() ? GetMusic() : true;
}

void MyConfiguration::SetSound(bool enable) {
    ReadData();
    saveSound = enable ? 1 : 0;
    SaveData();
}

bool MyConfiguration::GetSound() {
    if (!ReadIfStored()) return true;
    return saveSound != 0;
}

void MyConfiguration::SetVibrate(bool enable) {
    ReadData();
    saveVibrate = enable ? 1 : 0;
    SaveData();
}

bool MyConfiguration::GetVibrate() {
    if (!ReadIfStored()) return true;
    return saveVibrate != 0;
}

void MyConfiguration::SetLanguage(std::string_view code) {
    ReadData();
    if (!IsShippedLanguage(code)) {
        platform::Debug::LogError("savedata: \"" + ShortForLog(code) +
                                  "\" is no language of the game; not stored");
        return;
    }
    if (saveLanguage == code) return;
    saveLanguage = std::string(code);
    SaveData();
}

std::string MyConfiguration::GetLanguage() {
    if (!ReadIfStored()) return {};
    return saveLanguage;
}

std::int32_t MyConfiguration::GetContinueTimes() {
    ReadData();
    return saveContinuTimes;
}

void MyConfiguration::AddContinueTimes() {
    ReadData();
    NOADS_TIMES += 1;
    saveContinuTimes += 1;
    SaveData();
}

void MyConfiguration::ClearContinueTimes() {
    ReadData();
    saveContinuTimes = 0;
    SaveData();
}

bool MyConfiguration::IsFirstOver() {
    ReadData();
    const std::int32_t before = saveIsFirstOver;
    saveIsFirstOver = 1;
    SaveData();
    return before == 0;
}

bool MyConfiguration::SavePaidDraw(int gold, std::string_view itemName) {
    ReadData();
    saveGold = gold;
    // The record has no escapes: a name holding a separator would not read back.
    if (itemName.empty() || itemName.find_first_of("|:") != std::string_view::npos) {
        platform::Debug::LogError("savedata: cannot record the lottery draw \"" +
                                  ShortForLog(itemName) + "\"");
        Write();
        return false;
    }
    savePendingDraw = std::string(itemName);
    return Write();
}

std::string MyConfiguration::GetPendingDraw() {
    // Asking must not create the file: with none there is nothing pending.
    if (!isRead && !platform::Files::Exists(
                       platform::Files::Combine(platform::Files::PersistentDataPath(), "savedata")))
        return {};
    ReadData();
    return savePendingDraw;
}

void MyConfiguration::ClearPendingDraw() {
    ReadData();
    if (savePendingDraw.empty()) return;
    savePendingDraw.clear();
    Write();
}
