/*
 * Checks bounded and whole-file reading, and the removal of a leftover temporary, against real
 * files in the fixture's data folder. Input files are written with the standard library rather
 * than through the class under test, so a fault in its writer cannot hide one in its reader.
 */
#include "platform/files/Files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::Files;

class FilesTest : public testing_support::SceneTest {
  protected:
    std::string Put(const std::string& name, const std::string& text) const {
        std::string path = Files::Combine(dataDir, name);
        // The stream is an unnamed temporary, destroyed at the end of this statement, so the text
        // is flushed and the file closed before the caller reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(FilesTest, ReadAtMostStopsOneBytePastTheBound) {
    const std::string path = Put("ten", "0123456789");
    // The extra byte lets a caller tell a file over the bound from one that just fits: bound 4
    // gives five characters, bound 10 gives ten.
    EXPECT_EQ(Files::ReadAtMost(path, 4), "01234");
    EXPECT_EQ(Files::ReadAtMost(path, 9), "0123456789");
    EXPECT_EQ(Files::ReadAtMost(path, 10), "0123456789");
    EXPECT_EQ(Files::ReadAtMost(path, 0), "0");
    EXPECT_EQ(Files::ReadAllText(path), "0123456789");
    EXPECT_EQ(Files::ReadAtMost(Files::Combine(dataDir, "none"), 10), std::nullopt);
    // A folder is no file to read.
    EXPECT_EQ(Files::ReadAllText(dataDir), std::nullopt);
}

TEST_F(FilesTest, RemoveStaleTemporaryTakesOnlyTheTemporaryOfThatFile) {
    const std::string save = Put("savedata", "MUSIC:::1");
    Put("savedata.tmp", "MUSIC:::0|||GO");
    Put("photo.tmp", "not ours");
    EXPECT_TRUE(Files::RemoveStaleTemporary(save));
    EXPECT_FALSE(fs::exists(save + ".tmp"));
    EXPECT_EQ(Files::ReadAllText(save), "MUSIC:::1");
    EXPECT_TRUE(fs::exists(Files::Combine(dataDir, "photo.tmp")));
    EXPECT_THAT(log->warnings(), ::testing::Contains(::testing::HasSubstr("savedata.tmp")));
    EXPECT_FALSE(Files::RemoveStaleTemporary(save));
    // A folder of that name is not a temporary of ours.
    fs::create_directory(save + ".tmp");
    EXPECT_FALSE(Files::RemoveStaleTemporary(save));
    EXPECT_TRUE(fs::is_directory(save + ".tmp"));
}

}  // namespace
