// Rendered sounds kept in the data folder: the next start reads exactly what
// was rendered, and an entry that is stale (the recipe or the synthesiser
// changed) or damaged on disk is never trusted: the sound is made again and
// the entry rewritten.
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "audio/SoundCache.h"
#include "platform/audio/Synth.h"
#include "platform/files/Files.h"
#include "support/SceneFixture.h"

using platform::AudioClipPtr;

namespace {

constexpr int kRate = platform::Synth::kSampleRate;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SoundCacheTest : public testing_support::SceneTest {};

TEST_F(SoundCacheTest, ASecondLoadReadsTheKeptRenderSampleForSample) {
    const std::string path = SoundCache::PathOf(GameSounds::kCoin);
    ASSERT_FALSE(platform::Files::Exists(path));
    const AudioClipPtr rendered = GameSounds::LoadOne(GameSounds::kCoin);
    ASSERT_NE(rendered, nullptr);
    ASSERT_TRUE(platform::Files::Exists(path));
    const std::string kept = ReadFile(path);

    const AudioClipPtr read = GameSounds::LoadOne(GameSounds::kCoin);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name(), GameSounds::kCoin);
    EXPECT_EQ(read->frequency(), rendered->frequency());
    EXPECT_EQ(read->channels(), 1);
    ASSERT_EQ(read->samples(), rendered->samples());
    EXPECT_EQ(std::memcmp(read->floatData().data(), rendered->floatData().data(),
                          rendered->floatData().size_bytes()),
              0);
    // Read, not written again.
    EXPECT_EQ(ReadFile(path), kept);
    EXPECT_TRUE(log->warnings().empty());
}

// A bank of recipes (the characters' sounds): each sound is kept on its own,
// named after the bank and the recipe, and read back as it was rendered.
TEST_F(SoundCacheTest, EverySoundOfABankIsKeptAndReadBack) {
    const std::vector<AudioClipPtr> rendered = GameSounds::LoadBank("models/CharacterSounds");
    ASSERT_FALSE(rendered.empty());
    std::vector<std::string> kept;
    for (const AudioClipPtr& clip : rendered) {
        const std::string path = SoundCache::PathOf("CharacterSounds-" + clip->name());
        ASSERT_TRUE(platform::Files::Exists(path)) << clip->name();
        kept.push_back(ReadFile(path));
    }
    const std::vector<AudioClipPtr> read = GameSounds::LoadBank("models/CharacterSounds");
    ASSERT_EQ(read.size(), rendered.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->name(), rendered[i]->name());
        ASSERT_EQ(read[i]->samples(), rendered[i]->samples()) << read[i]->name();
        EXPECT_EQ(std::memcmp(read[i]->floatData().data(), rendered[i]->floatData().data(),
                              rendered[i]->floatData().size_bytes()),
                  0)
            << read[i]->name();
        EXPECT_EQ(ReadFile(SoundCache::PathOf("CharacterSounds-" + read[i]->name())), kept[i]);
    }
    EXPECT_TRUE(log->warnings().empty());
    EXPECT_TRUE(GameSounds::LoadBank("models/NoSuchBank").empty());
    EXPECT_EQ(log->errors().size(), 1u);
}

TEST_F(SoundCacheTest, AKeyDependsOnTheRecipeAndTheRate) {
    const uint64_t key = SoundCache::KeyOf("<sound name=\"a\"/>", kRate);
    EXPECT_EQ(key, SoundCache::KeyOf("<sound name=\"a\"/>", kRate));
    EXPECT_NE(key, SoundCache::KeyOf("<sound name=\"b\"/>", kRate));
    EXPECT_NE(key, SoundCache::KeyOf("<sound name=\"a\"/>", 22050));
    EXPECT_TRUE(SoundCache::PathOf("../escape").empty());
    EXPECT_TRUE(SoundCache::PathOf("").empty());
}

// A stale entry is quietly made again; a damaged one says so. Either way the
// sound is the true render and the entry on disk is good again afterwards.
TEST_F(SoundCacheTest, AStaleOrDamagedEntryIsMadeAgainAndRewritten) {
    const AudioClipPtr truth = GameSounds::LoadOne(GameSounds::kTap);
    ASSERT_NE(truth, nullptr);
    const std::string path = SoundCache::PathOf(GameSounds::kTap);
    const std::string good = ReadFile(path);
    ASSERT_GT(good.size(), 40u);

    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"a sample flipped",
         [](std::string s) {
             s[s.size() / 2] ^= 0x40;
             return s;
         },
         true},
        {"cut short", [](const std::string& s) { return s.substr(0, s.size() - 7); }, true},
        {"header only", [](const std::string& s) { return s.substr(0, 20); }, true},
        {"empty", [](const std::string&) { return std::string(); }, true},
        {"zero-filled", [](const std::string& s) { return std::string(s.size(), '\0'); }, true},
        {"grown", [](const std::string& s) { return s + "tail"; }, true},
        {"key of another recipe",
         [](std::string s) {
             s[8] ^= 1;
             return s;
         },
         false},
        {"another format version",
         [](std::string s) {
             s[4] = 9;
             return s;
         },
         false},
        {"a huge length",
         [](std::string s) {
             s.replace(24, 8, 8, '\x7f');
             return s;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.spoil(good));
        log = std::make_unique<platform::LogCapture>();
        const AudioClipPtr clip = GameSounds::LoadOne(GameSounds::kTap);
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->samples(), truth->samples());
        EXPECT_EQ(std::memcmp(clip->floatData().data(), truth->floatData().data(),
                              truth->floatData().size_bytes()),
                  0);
        EXPECT_EQ(ReadFile(path), good);
        EXPECT_EQ(log->warnings().size(), c.warns ? 1u : 0u);
        EXPECT_TRUE(log->errors().empty());
    }
}

TEST_F(SoundCacheTest, ACacheThatCannotBeWrittenStillGivesTheSound) {
    // A file where the cache folder should be: nothing can be kept.
    WriteFile(platform::Files::Combine(dataDir, "cache"), "not a folder");
    const AudioClipPtr clip = GameSounds::LoadOne(GameSounds::kJump);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->samples(), 0);
    EXPECT_FALSE(platform::Files::Exists(SoundCache::PathOf(GameSounds::kJump)));
}

}  // namespace
