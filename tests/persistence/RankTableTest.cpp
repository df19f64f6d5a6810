/*
 * Drives the static rank table through a real file in the test's data directory: runs are added,
 * the file is read back as text, and a simulated restart makes the table load it anew. The fixture
 * supplies the path, the raw reads and writes and the restart. The damage cases put a broken file
 * in place before the table is first read, so loading, logging and the later rewrite can be
 * checked in turn.
 */
#include "persistence/RankTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Statics.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

class RankTableTest : public testing_support::SceneTest {
  protected:
    std::string Path() const { return dataDir + "/ranks"; }
    // Binary mode keeps the bytes on disk equal to the text given, line ends included; the damage
    // test later compares the file kept aside with that text exactly.
    void Put(std::string_view text) const {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    std::string Get(const std::string& path) const {
        return platform::Files::ReadAllText(path).value_or("<missing>");
    }
    // The data path is set again after the reset, so the next access loads the same directory. The
    // log is left alone here, and the damage test counts on that.
    void Restart() {
        platform::Statics::ResetAll();
        platform::Files::SetPersistentDataPath(dataDir);
    }
    std::vector<int> Scores() const {
        std::vector<int> out;
        for (const RankEntry& e : RankTable::Entries()) out.push_back(e.score);
        return out;
    }
};

TEST_F(RankTableTest, BestFirstCappedAtTenAndKeptAcrossStarts) {
    EXPECT_TRUE(RankTable::Entries().empty());
    EXPECT_FALSE(fs::exists(Path())) << "reading an empty table writes nothing";
    const int scores[] = {5, 12, 3, 12, 40, 1, 7, 9, 22, 8, 2, 6};
    // Ten scores fill the table with 1 in last place; then 2 pushes out the 1 and 6 pushes out the
    // 2.
    for (int s : scores) RankTable::Add({s, "pig", "2026-12-24"});
    EXPECT_EQ(Scores(), (std::vector<int>{40, 22, 12, 12, 9, 8, 7, 6, 5, 3}));

    // A tie goes after the earlier run of that score; a run below the ten is not kept.
    EXPECT_EQ(RankTable::Add({12, "ninja", "2026-12-25"}), 4);
    EXPECT_EQ(RankTable::Entries()[2].character, "pig");
    EXPECT_EQ(RankTable::Entries()[4].character, "ninja");
    // The third 12 pushed the 3 out, so tenth place is now held by 5 and a 4 misses the table.
    EXPECT_EQ(RankTable::Add({4, "robot", "2026-12-25"}), -1);
    EXPECT_EQ(RankTable::Add({0, "robot", "2026-12-25"}), -1) << "a run without points";
    EXPECT_EQ(RankTable::Add({41, "robot", "2026-12-25"}), 0);
    ASSERT_EQ(RankTable::Entries().size(), RankTable::kMaxEntries);

    const std::vector<RankEntry> before = RankTable::Entries();
    Restart();
    EXPECT_EQ(RankTable::Entries(), before);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(RankTableTest, TheRunsCharacterAndTodayGoWithTheScore) {
    RankTable::runCharacter = "ninja\tx";
    EXPECT_EQ(RankTable::AddRun(17), 0);
    const RankEntry& e = RankTable::Entries().front();
    EXPECT_EQ(e.character, "ninja x") << "a tab would break the line apart";
    EXPECT_EQ(e.date, RankTable::Today());
    EXPECT_EQ(e.date.size(), 10u);
    EXPECT_EQ(Get(Path()), std::string(RankTable::HEADER) + "\n17\tninja x\t" + e.date + "\n");
}

struct DamageCase {
    const char* name;
    const char* text;
    std::vector<int> kept;
};

class RankTableDamageTest : public RankTableTest,
                            public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RankTableDamageTest, IsLoggedKeptAsideAndTheGoodRunsStay) {
    Put(GetParam().text);
    EXPECT_EQ(Scores(), GetParam().kept);
    EXPECT_FALSE(log->errors().empty());
    EXPECT_FALSE(fs::exists(Path() + ".damaged")) << "kept aside only when replaced";

    RankTable::Add({3, "pig", "2026-12-24"});
    EXPECT_EQ(Get(Path() + ".damaged"), GetParam().text);
    // Counted after the rewrite and compared after the restart: an error from reading the new file
    // would raise the number.
    const size_t errors = log->errors().size();
    Restart();
    const std::vector<int> after = Scores();
    EXPECT_NE(std::find(after.begin(), after.end(), 3), after.end());
    // With ten runs kept, the added 3 goes in behind the old 3 and pushes out the 2, so the size
    // stays ten; with two kept it becomes three.
    EXPECT_EQ(after.size(), std::min(GetParam().kept.size() + 1, RankTable::kMaxEntries));
    EXPECT_EQ(log->errors().size(), errors) << "the rewritten file reads clean";
}

// The last case has eleven good lines in rising order and one bad line: the good ones are sorted,
// and the run of 1 falls off the end.
INSTANTIATE_TEST_SUITE_P(
    Files, RankTableDamageTest,
    ::testing::Values(
        DamageCase{"BadLine",
                   "PELLORA_RANKS 1\n9\tpig\t2026-01-02\nnonsense\n4\tcat\t2026-01-01\n",
                   {9, 4}},
        DamageCase{"NotANumber", "PELLORA_RANKS 1\n9x\tpig\t2026-01-02\n", {}},
        DamageCase{"NoHeader", "9\tpig\t2026-01-02\n", {}}, DamageCase{"Emptied", "", {}},
        DamageCase{"OutOfOrderAndTooMany",
                   "PELLORA_RANKS 1\n1\ta\t2026-01-01\n2\ta\t2026-01-01\n3\ta\t2026-01-01\n"
                   "4\ta\t2026-01-01\n5\ta\t2026-01-01\n6\ta\t2026-01-01\n7\ta\t2026-01-01\n"
                   "8\ta\t2026-01-01\n9\ta\t2026-01-01\n10\ta\t2026-01-01\n11\ta\t2026-01-01\n"
                   "bad\n",
                   {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
