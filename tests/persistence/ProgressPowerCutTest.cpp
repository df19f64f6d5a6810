// Every save of the progress file under power cuts: after a cut behind any of
// its writes the file reads whole and holds the progress before the save or
// after it, and once the save has returned it holds the new progress.
#include <gmock/gmock.h>

#include <optional>
#include <set>

#include "persistence/MyConfiguration.h"
#include "platform/core/Statics.h"
#include "platform/files/FileBackend.h"
#include "platform/files/Files.h"
#include "support/PowerCutDisk.h"
#include "support/SceneFixture.h"

namespace {

using MC = MyConfiguration;
using testing_support::CutPowerAtEveryWrite;
using testing_support::PowerCut;
using testing_support::PowerCutDisk;
using Text = std::optional<std::string>;

const std::string kFresh = MC::FormatRecords(0, 0, 1, 0, 0, 0);
const std::string kStored = MC::FormatRecords(40, 500, 1, 2, 1, 1);
const std::string kDamaged = "MAX_SCORE:::12a|||GOLD:::7|||MUSIC:::1";

struct SaveCase {
    const char* name;
    Text start;              // savedata before the save; nullopt: a first start
    void (*save)();          // what the game does, from its first read on
    std::set<Text> between;  // what savedata may hold after a cut inside the save
    std::string after;       // what it holds once the save has returned
    Text damaged;            // what savedata.damaged holds then; nullopt: none
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressPowerCutTest : public testing_support::SceneTest,
                             public ::testing::WithParamInterface<SaveCase> {
  protected:
    std::string Path() const { return dataDir + "/savedata"; }

    // A new process after the power came back.
    void Restart() {
        platform::Statics::ResetAll();
        platform::Files::SetPersistentDataPath(dataDir);
        log->Clear();
    }

    std::string Check(const SaveCase& c, PowerCut cut) {
        const Text text = platform::Files::ReadAllText(Path());
        const Text damaged = platform::Files::ReadAllText(Path() + ".damaged");
        if (cut.saveReturned ? text != c.after : (text != c.after && !c.between.count(text)))
            return "savedata holds \"" + text.value_or("<none>") + "\"";
        if (damaged && damaged != c.damaged) return "savedata.damaged holds \"" + *damaged + "\"";
        if (cut.saveReturned && damaged != c.damaged) return "the damaged file was not kept";
        // The file as it is must also read as the store wrote it.
        if (text == c.after) {
            MC::ReadData();
            const std::string read =
                MC::FormatRecords(MC::saveMaxScore, MC::saveGold, MC::saveMusic,
                                  MC::saveContinuTimes, MC::saveIsFirst, MC::saveIsFirstOver);
            if (read != c.after) return "savedata reads as \"" + read + "\"";
            if (!log->errors().empty()) return "reading it logged " + log->errors().front();
        }
        return "";
    }

    PowerCutDisk disk;
    platform::ScopedFileBackend onDisk{disk};
};

TEST_P(ProgressPowerCutTest, TheFileHoldsTheOldOrTheNewProgressAfterEveryCut) {
    const SaveCase& c = GetParam();
    for (PowerCutDisk::Loss loss : {PowerCutDisk::Loss::Unflushed, PowerCutDisk::Loss::Torn}) {
        SCOPED_TRACE(loss == PowerCutDisk::Loss::Torn ? "torn data" : "unflushed data lost");
        disk.loss = loss;
        if (c.start) disk.PutDurable(Path(), *c.start);
        EXPECT_THAT(
            CutPowerAtEveryWrite(
                disk, [this] { Restart(); }, c.save, [&](PowerCut cut) { return Check(c, cut); }),
            ::testing::IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ProgressPowerCutTest,
    ::testing::Values(
        SaveCase{"FirstStart",
                 std::nullopt,
                 [] { MC::ReadData(); },
                 {std::nullopt},
                 kFresh,
                 std::nullopt},
        SaveCase{"SaveGold",
                 kStored,
                 [] { MC::SaveGold(650); },
                 {kStored},
                 MC::FormatRecords(40, 650, 1, 2, 1, 1),
                 std::nullopt},
        SaveCase{"NewBestAndFinishedRun",
                 kStored,
                 [] {
                     MC::SaveScore(41);
                     MC::AddContinueTimes();
                 },
                 {kStored, MC::FormatRecords(41, 500, 1, 2, 1, 1)},
                 MC::FormatRecords(41, 500, 1, 3, 1, 1),
                 std::nullopt},
        // The damaged original goes aside before the first write replaces it.
        SaveCase{"AfterADamagedFile",
                 kDamaged,
                 [] { MC::SaveGold(8); },
                 {kDamaged},
                 MC::FormatRecords(0, 8, 1, 0, 0, 0),
                 kDamaged},
        // An emptied file goes aside and the fresh one is written at once.
        SaveCase{"AfterAnEmptiedFile", "", [] { MC::ReadData(); }, {"", std::nullopt}, kFresh, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
