// The safe write under power cuts: whatever write it falls after, the file is
// the old one or the new one, and once the write has returned it is the new one.
// The same trials must fail a writer that leaves out a step.
#include <gmock/gmock.h>

#include "platform/files/FileBackend.h"
#include "platform/files/Files.h"
#include "support/PowerCutDisk.h"
#include "support/SceneFixture.h"

namespace {

using platform::Files;
using testing_support::CutPowerAtEveryWrite;
using testing_support::PowerCut;
using testing_support::PowerCutDisk;

constexpr const char* kOld = "MAX_SCORE:::7|||GOLD:::120";
constexpr const char* kNew = "MAX_SCORE:::8|||GOLD:::135|||MUSIC:::1";

class PowerCutTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();  // the data folder is made on the disk in memory
        path = Files::Combine(dataDir, "savedata");
    }

    // The file must read whole as the old or the new text, and as the new one
    // once the write has returned.
    std::string OldOrNew(PowerCut cut) const {
        const std::string text = Files::ReadAllText(path).value_or("<missing>");
        if (text == kNew || (text == kOld && !cut.saveReturned)) return "";
        return "the file holds \"" + text + "\"";
    }

    std::vector<std::string> Trials(const std::function<void()>& save) {
        return CutPowerAtEveryWrite(
            disk, [] {}, save, [this](PowerCut cut) { return OldOrNew(cut); });
    }

    PowerCutDisk disk;
    platform::ScopedFileBackend onDisk{disk};
    std::string path;
};

TEST_F(PowerCutTest, SafeWriteLeavesTheOldOrTheNewFileAfterEveryStep) {
    for (PowerCutDisk::Loss loss : {PowerCutDisk::Loss::Unflushed, PowerCutDisk::Loss::Torn}) {
        disk.loss = loss;
        disk.PutDurable(path, kOld);
        EXPECT_THAT(Trials([this] { Files::WriteAllText(path, kNew); }), ::testing::IsEmpty());
    }
}

TEST_F(PowerCutTest, MoveIsOnTheDiskWhenItReturns) {
    const std::string from = Files::Combine(dataDir, "next");
    disk.PutDurable(path, kOld);
    disk.PutDurable(from, kNew);
    EXPECT_THAT(Trials([&] { Files::Move(from, path); }), ::testing::IsEmpty());
}

// A model that lets every writer pass proves nothing: each of these leaves out
// one step of the safe write, and the trials must find the cut that shows it.
TEST_F(PowerCutTest, TheTrialsCatchAWriterThatLeavesOutAStep) {
    struct Fault {
        const char* name;
        void (*set)(PowerCutDisk&);
        bool inPlace;  // writes over the file itself, with no temporary
    };
    const Fault faults[] = {
        {"no fsync of the folder", [](PowerCutDisk& d) { d.ignoreFolderSyncs = true; }, false},
        {"no fsync of the file", [](PowerCutDisk& d) { d.ignoreFileSyncs = true; }, false},
        {"no temporary file", [](PowerCutDisk& d) { d.loss = PowerCutDisk::Loss::Torn; }, true},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        disk.Restore({});
        disk.loss = PowerCutDisk::Loss::Unflushed;
        disk.ignoreFileSyncs = disk.ignoreFolderSyncs = false;
        Files::SetPersistentDataPath(dataDir);
        disk.PutDurable(path, kOld);
        f.set(disk);
        auto inPlace = [this] {
            platform::FileBackend& io = Files::Backend();
            int fd = -1;
            ASSERT_EQ(io.OpenForWrite(path, fd), 0);
            const std::string text = kNew;
            io.Write(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            io.Sync(fd);
            io.Close(fd);
        };
        auto safe = [this] { Files::WriteAllText(path, kNew); };
        EXPECT_THAT(f.inPlace ? Trials(inPlace) : Trials(safe),
                    ::testing::Not(::testing::IsEmpty()));
    }
}

}  // namespace
