#include "persistence/MyConfiguration.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/ProgressRecords.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Statics.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;
using MC = MyConfiguration;

constexpr const char* kFresh =
    "MAX_SCORE:::0|||GOLD:::0|||MUSIC:::1|||CONTINUE:::0|||ISFIRST:::0|||ISFIRSTOVER:::0";

class ProgressStoreTest : public testing_support::SceneTest {
  protected:
    std::string Path() const { return dataDir + "/savedata"; }
    std::string DamagedPath() const { return Path() + ".damaged"; }

    void Put(const std::string& path, std::string_view text) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    std::string Get(const std::string& path) const {
        return platform::Files::ReadAllText(path).value_or("<missing>");
    }
    // A new process on the same device: every static fresh, the files kept.
    void Restart() {
        platform::Statics::ResetAll();
        platform::Files::SetPersistentDataPath(dataDir);
    }
};

TEST_F(ProgressStoreTest, FirstStartWritesTheFreshFile) {
    EXPECT_TRUE(MC::GetIsFirst());
    EXPECT_EQ(MC::FILE_PATH, Path());
    EXPECT_EQ(Get(Path()), kFresh);
    EXPECT_TRUE(MC::GetMusic());
    EXPECT_EQ(MC::GetGold(), 0);
    EXPECT_EQ(MC::GetBestScore(), 0);
    EXPECT_FALSE(fs::exists(DamagedPath()));
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(ProgressStoreTest, EverySetterWritesAndAReadAfterRestartGivesItBack) {
    MC::ReadData();
    EXPECT_TRUE(MC::SaveScore(77));
    MC::SaveGold(1234);
    MC::SetMusic(false);
    MC::AddContinueTimes();
    MC::AddContinueTimes();
    MC::AddContinueTimes();
    MC::SetIsFirst();
    EXPECT_TRUE(MC::IsFirstOver());
    EXPECT_EQ(MC::NOADS_TIMES, 3);
    EXPECT_EQ(
        Get(Path()),
        "MAX_SCORE:::77|||GOLD:::1234|||MUSIC:::0|||CONTINUE:::3|||ISFIRST:::1|||ISFIRSTOVER:::1");

    Restart();
    EXPECT_EQ(MC::GetBestScore(), 77);
    EXPECT_EQ(MC::GetGold(), 1234);
    EXPECT_FALSE(MC::GetMusic());
    EXPECT_EQ(MC::GetContinueTimes(), 3);
    EXPECT_FALSE(MC::GetIsFirst());
    EXPECT_FALSE(MC::IsFirstOver());
    // The no-ads counter lives in memory only.
    EXPECT_EQ(MC::NOADS_TIMES, 0);

    MC::ClearContinueTimes();
    Restart();
    EXPECT_EQ(MC::GetContinueTimes(), 0);
    EXPECT_EQ(MC::GetGold(), 1234);
}

TEST_F(ProgressStoreTest, SaveScoreWritesOnlyANewBest) {
    Put(Path(), "MAX_SCORE:::10");
    EXPECT_EQ(MC::GetBestScore(), 10);
    // A marker on disk shows whether the store wrote again.
    Put(Path(), "marker");
    EXPECT_FALSE(MC::SaveScore(10));
    EXPECT_FALSE(MC::SaveScore(-3));
    EXPECT_EQ(Get(Path()), "marker");
    EXPECT_EQ(MC::GetBestScore(), 10);

    EXPECT_TRUE(MC::SaveScore(11));
    EXPECT_EQ(MC::GetBestScore(), 11);
    EXPECT_EQ(
        Get(Path()),
        "MAX_SCORE:::11|||GOLD:::0|||MUSIC:::0|||CONTINUE:::0|||ISFIRST:::0|||ISFIRSTOVER:::0");
}

TEST_F(ProgressStoreTest, IsFirstOverIsTrueOnceAndRewritesEveryCall) {
    EXPECT_TRUE(MC::IsFirstOver());
    for (int i = 0; i < 2; ++i) {
        Put(Path(), "marker");
        EXPECT_FALSE(MC::IsFirstOver());
        EXPECT_NE(Get(Path()), "marker");
    }
    Restart();
    EXPECT_FALSE(MC::IsFirstOver());
}

TEST_F(ProgressStoreTest, SetMusicStoresTheSwitchAndLeavesTheEffectsAudible) {
    MC::ReadData();
    MC::SetMusic(false);
    // The music alone goes quiet (the sound manager follows the switch).
    EXPECT_EQ(platform::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(MC::GetMusic());
    EXPECT_TRUE(MC::GetSound());
    EXPECT_NE(Get(Path()).find("|MUSIC:::0|"), std::string::npos);
    MC::SetMusic(true);
    EXPECT_NE(Get(Path()).find("|MUSIC:::1|"), std::string::npos);
}

// Effects, vibration and the language are stored beside the six records, and
// only when they differ from a first start, so earlier files read as before.
TEST_F(ProgressStoreTest, PlayerSettingsAreStoredAndReadBack) {
    MC::ReadData();
    EXPECT_TRUE(MC::GetSound());
    EXPECT_TRUE(MC::GetVibrate());
    EXPECT_EQ(MC::GetLanguage(), "");
    MC::SetSound(false);
    MC::SetVibrate(false);
    MC::SetLanguage("EN");
    EXPECT_EQ(Get(Path()), std::string(kFresh) + "|||SOUND:::0|||VIBRATE:::0|||LANGUAGE:::EN");

    Restart();
    EXPECT_FALSE(MC::GetSound());
    EXPECT_FALSE(MC::GetVibrate());
    EXPECT_TRUE(MC::GetMusic()) << "the music switch is its own";
    EXPECT_EQ(MC::GetLanguage(), "EN");

    MC::SetSound(true);
    MC::SetVibrate(true);
    MC::SetLanguage("CN");
    EXPECT_EQ(Get(Path()), std::string(kFresh) + "|||LANGUAGE:::CN");
    MC::SetLanguage("JP");  // no table of the game: refused
    EXPECT_EQ(MC::GetLanguage(), "CN");
    EXPECT_EQ(log->errors().size(), 1u);
}

TEST_F(ProgressStoreTest, AnEarlierFileOrAForeignLanguageKeepsTheDefaults) {
    Put(Path(), "MAX_SCORE:::5|||MUSIC:::0|||LANGUAGE:::xx");
    EXPECT_TRUE(MC::GetSound()) << "a file without the record means effects on";
    EXPECT_TRUE(MC::GetVibrate());
    EXPECT_FALSE(MC::GetMusic());
    EXPECT_EQ(MC::GetLanguage(), "") << "an unknown code leaves the system's language";
    EXPECT_EQ(MC::GetBestScore(), 5);
}

// The game reads at start before any setter runs; one that comes earlier must
// still leave the rest of the stored progress alone.
TEST_F(ProgressStoreTest, ASetterBeforeAnyReadKeepsTheStoredProgress) {
    Put(Path(), MC::FormatRecords(40, 500, 1, 2, 1, 1));
    MC::SaveGold(600);
    EXPECT_EQ(MC::GetGold(), 600);
    EXPECT_EQ(Get(Path()), MC::FormatRecords(40, 600, 1, 2, 1, 1));
}

// The lottery's payment and its draw go into one write, and the record stays
// through other writes until the shop file holds the draw.
TEST_F(ProgressStoreTest, APaidDrawIsStoredWithItsGoldUntilCleared) {
    EXPECT_EQ(MC::GetPendingDraw(), "");
    EXPECT_FALSE(fs::exists(Path())) << "asking creates no file";

    MC::SaveGold(1500);
    EXPECT_TRUE(MC::SavePaidDraw(500, "chick"));
    const std::string paid = MC::FormatRecords(0, 500, 1, 0, 0, 0) + "|||PENDING_DRAW:::chick";
    EXPECT_EQ(Get(Path()), paid);
    MC::AddContinueTimes();
    EXPECT_EQ(Get(Path()), MC::FormatRecords(0, 500, 1, 1, 0, 0) + "|||PENDING_DRAW:::chick");

    Restart();
    EXPECT_EQ(MC::GetPendingDraw(), "chick");
    EXPECT_EQ(MC::GetGold(), 500);
    MC::ClearPendingDraw();
    EXPECT_EQ(Get(Path()), MC::FormatRecords(0, 500, 1, 1, 0, 0));
    Put(Path(), "marker");
    MC::ClearPendingDraw();
    EXPECT_EQ(Get(Path()), "marker") << "nothing pending, nothing written";

    // A name the record cannot hold is refused; the gold is stored all the same.
    Put(Path(), MC::FormatRecords(0, 500, 1, 1, 0, 0));
    for (const char* name : {"", "a|b", "a:b"}) {
        SCOPED_TRACE(name);
        Restart();
        log->Clear();
        EXPECT_FALSE(MC::SavePaidDraw(400, name));
        EXPECT_EQ(Get(Path()), MC::FormatRecords(0, 400, 1, 1, 0, 0));
        EXPECT_TRUE(log->HasError("savedata: cannot record the lottery draw"));
    }
}

TEST_F(ProgressStoreTest, DebugScoreShowsAtOnceAndIsStoredByTheNextWrite) {
    MC::SaveScore(50);
    MC::DebugScore(5);
    EXPECT_EQ(MC::GetBestScore(), 5);
    EXPECT_TRUE(MC::SaveScore(6));  // compared with the in-memory value
    MC::DebugScore(200);
    EXPECT_NE(Get(Path()).find("MAX_SCORE:::6|"), std::string::npos);
    MC::SaveGold(1);
    Restart();
    EXPECT_EQ(MC::GetBestScore(), 200);
}

struct ReadCase {
    const char* name;
    const char* file;
    int best, gold, continues;
    bool music, first, firstOver;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressReadTest : public ProgressStoreTest,
                         public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProgressReadTest, ReadsTheValuesAndKeepsTheFile) {
    const ReadCase& c = GetParam();
    Put(Path(), c.file);
    EXPECT_EQ(MC::GetBestScore(), c.best);
    EXPECT_EQ(MC::GetGold(), c.gold);
    EXPECT_EQ(MC::GetContinueTimes(), c.continues);
    EXPECT_EQ(MC::GetMusic(), c.music);
    EXPECT_EQ(MC::GetIsFirst(), c.first);
    // Reading an existing good file writes nothing and keeps nothing aside.
    EXPECT_EQ(Get(Path()), c.file);
    EXPECT_FALSE(fs::exists(DamagedPath()));
    EXPECT_TRUE(log->errors().empty()) << log->errors().front();
    EXPECT_EQ(MC::IsFirstOver(), c.firstOver);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProgressReadTest,
    ::testing::Values(
        ReadCase{
            "OtherOrderAndForeignKeys",
            "ISFIRSTOVER:::1|||FOO:::x|||GOLD:::42|||MUSIC:::1|||MAX_SCORE:::9|||ISFIRST:::1|||"
            "CONTINUE:::4",
            9, 42, 4, true, false, false},
        ReadCase{"LastOfTwiceGivenKeyWins", "GOLD:::1|||GOLD:::2|||MUSIC:::1", 0, 2, 0, true, true,
                 true},
        ReadCase{"SignsAndWhiteSpace", "GOLD::: +15 |||MAX_SCORE:::-3|||MUSIC:::\t1\n", -3, 15, 0,
                 true, true, true},
        ReadCase{"LimitsOfInt32", "GOLD:::2147483647|||MAX_SCORE:::-2147483648", -2147483647 - 1,
                 2147483647, 0, false, true, true},
        // GetMusic asks for exactly 1.
        ReadCase{"MusicTwoIsOff", "MUSIC:::2", 0, 0, 0, false, true, true},
        // An existing file without a music record means off, unlike a missing file.
        ReadCase{"AbsentRecordsAreZero", "GOLD:::3", 0, 3, 0, false, true, true},
        ReadCase{"KeysAreCaseSensitive", "gold:::3|||Music:::1", 0, 0, 0, false, true, true},
        ReadCase{"EmptyPiecesBetweenBarsAreSkipped", "||||||GOLD:::8||||MUSIC:::1|", 0, 8, 0, true,
                 true, true},
        // An editor's UTF-8 byte-order mark must not hide the first record.
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFMAX_SCORE:::42|||GOLD:::5|||MUSIC:::1", 42, 5, 0,
                 true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::string file;
    const char* badRecordInLog;  // nullptr: only the summary line is checked
    int gold;                    // the good record survives
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFileTest : public ProgressStoreTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, GoodRecordsStayAndTheFileIsKeptAside) {
    const DamagedCase& c = GetParam();
    Put(Path(), c.file);
    EXPECT_EQ(MC::GetGold(), c.gold);
    EXPECT_EQ(MC::GetBestScore(), 0);
    if (c.badRecordInLog) {
        EXPECT_TRUE(log->HasError(c.badRecordInLog));
    }
    EXPECT_THAT(log->warnings(), ::testing::Contains(::testing::HasSubstr("savedata.damaged")));
    EXPECT_EQ(Get(DamagedPath()), c.file);

    // The next write replaces the damaged file; the copy aside stays.
    MC::SaveGold(c.gold + 1);
    EXPECT_EQ(Get(Path()), MC::FormatRecords(0, c.gold + 1, 1, 0, 0, 0));
    EXPECT_EQ(Get(DamagedPath()), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"RecordWithoutValue", "MAX_SCORE|||GOLD:::7|||MUSIC:::1",
                    "\"MAX_SCORE\" has no value", 7},
        DamagedCase{"SingleColon", "GOLD:::7|||MUSIC:::1|||MAX_SCORE:5",
                    "\"MAX_SCORE:5\" has no value", 7},
        DamagedCase{"NotANumber", "MAX_SCORE:::12a|||GOLD:::7|||MUSIC:::1",
                    "\"MAX_SCORE:::12a\" has a value", 7},
        DamagedCase{"EmptyValue",
                    "GOLD:::7|||MUSIC:::1|||MAX_SCORE:::", "\"MAX_SCORE:::\" has a value", 7},
        DamagedCase{"Overflow", "MAX_SCORE:::2147483648|||GOLD:::7|||MUSIC:::1", "2147483648", 7},
        DamagedCase{"CutShort", "MUSIC:::1|||GOLD:::7|||MAX_SC", "\"MAX_SC\" has no value", 7},
        DamagedCase{"ZeroFilled", std::string(64, '\0') + "|||GOLD:::7|||MUSIC:::1", "\"????", 7},
        // Thousands of bad records: a few named, the rest counted.
        DamagedCase{"ManyBadRecords",
                    [] {
                        std::string s = "GOLD:::7|||MUSIC:::1";
                        for (int i = 0; i < 2000; ++i) s += "|||x";
                        return s;
                    }(),
                    "1995 more bad records", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStoreTest, ManyBadRecordsGiveAFewLinesNotThousands) {
    std::string s = "GOLD:::7";
    for (int i = 0; i < 2000; ++i) s += "|||x";
    Put(Path(), s);
    MC::ReadData();
    EXPECT_LT(log->errors().size(), 10u);
}

// No records at all is no progress file: what a lost write leaves on some disks.
TEST_F(ProgressStoreTest, AFileWithoutRecordsIsKeptAsideAndPlayStartsFresh) {
    for (const std::string file : {"", "\n", "|||  |||", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(ShortForLog(file));
        fs::remove(DamagedPath());
        Put(Path(), file);
        Restart();
        log->Clear();
        EXPECT_TRUE(MC::GetMusic());
        EXPECT_TRUE(MC::GetIsFirst());
        EXPECT_TRUE(log->HasError("holds no records"));
        EXPECT_THAT(log->warnings(), ::testing::Contains(::testing::HasSubstr("savedata.damaged")));
        EXPECT_EQ(Get(DamagedPath()), file);
        EXPECT_EQ(Get(Path()), kFresh);
    }
}

// A file far larger than progress can be is not read into memory; it is kept
// aside whole, as any other file the store cannot use.
TEST_F(ProgressStoreTest, AnOversizedFileIsKeptAsideUnread) {
    std::string big = MC::FormatRecords(5, 6, 1, 0, 1, 1);
    std::string foreign = big;
    while (foreign.size() < size_t{16} * 1024) foreign += "|||LATER_KEY:::1";
    Put(Path(), foreign);
    EXPECT_EQ(MC::GetGold(), 6);  // well above a real file is still read
    EXPECT_TRUE(log->errors().empty());

    while (big.size() < size_t{1024} * 1024) big += "|||UNKNOWN_RECORD:::12345";
    Put(Path(), big);
    Restart();
    EXPECT_EQ(MC::GetGold(), 0);
    EXPECT_TRUE(MC::GetMusic());
    EXPECT_TRUE(log->HasError("is larger than"));
    EXPECT_EQ(Get(Path()), kFresh);
    EXPECT_EQ(fs::file_size(DamagedPath()), big.size());
}

// Play never makes these negative, but the settings panel can: say so, keep the value.
TEST_F(ProgressStoreTest, NegativeGoldOrBestScoreIsLoggedAndKept) {
    const std::string file = "MAX_SCORE:::-1|||GOLD:::-250|||MUSIC:::1|||CONTINUE:::-2";
    Put(Path(), file);
    EXPECT_EQ(MC::GetBestScore(), -1);
    EXPECT_EQ(MC::GetGold(), -250);
    EXPECT_THAT(log->warnings(), ::testing::Contains(::testing::HasSubstr("\"GOLD:::-250\"")));
    EXPECT_THAT(log->warnings(), ::testing::Contains(::testing::HasSubstr("\"MAX_SCORE:::-1\"")));
    EXPECT_EQ(log->warnings().size(), 2u);
    EXPECT_TRUE(log->errors().empty());
    EXPECT_EQ(Get(Path()), file);
    EXPECT_FALSE(fs::exists(DamagedPath()));
}

// A save that a crash cut short leaves its temporary; the next start clears it
// and reads the file, which the rename never replaced.
TEST_F(ProgressStoreTest, AStartRemovesTheTemporariesOfACrashedSave) {
    Put(Path(), MC::FormatRecords(9, 90, 1, 0, 1, 1));
    Put(Path() + ".tmp", "MAX_SCORE:::10|||GO");
    Put(DamagedPath() + ".tmp", "MAX");
    EXPECT_EQ(MC::GetBestScore(), 9);
    EXPECT_FALSE(fs::exists(Path() + ".tmp"));
    EXPECT_FALSE(fs::exists(DamagedPath() + ".tmp"));
    EXPECT_TRUE(log->errors().empty());
}

// Root ignores permission bits, so the case also blocks the temporary file's name.
TEST_F(ProgressStoreTest, AFailedWriteKeepsTheOldFileAndTheNextWriteStoresMemory) {
    MC::SaveGold(100);
    const std::string before = Get(Path());
    fs::create_directory(Path() + ".tmp");
    ASSERT_EQ(::chmod(dataDir.c_str(), 0555), 0);

    MC::SaveGold(250);
    EXPECT_EQ(Get(Path()), before);
    EXPECT_FALSE(log->errors().empty());
    EXPECT_EQ(MC::GetGold(), 250);

    ASSERT_EQ(::chmod(dataDir.c_str(), 0755), 0);
    fs::remove(Path() + ".tmp");
    MC::AddContinueTimes();
    Restart();
    EXPECT_EQ(MC::GetGold(), 250);
    EXPECT_EQ(MC::GetContinueTimes(), 1);
}

TEST_F(ProgressStoreTest, AFailedFirstWriteStillStartsWithDefaults) {
    fs::create_directory(Path() + ".tmp");
    EXPECT_TRUE(MC::GetIsFirst());
    EXPECT_TRUE(MC::GetMusic());
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_FALSE(log->errors().empty());
}

TEST(ParseInt32, AcceptsDecimalInt32Only) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-7", -7},
        {" \t9\r\n", 9},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"", {}},
        {"  ", {}},
        {"+", {}},
        {"-", {}},
        {"+-5", {}},
        {"-+5", {}},
        {"1 2", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"12a", {}},
        {"3.0", {}},
        {"\xEF\xBC\x95", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
