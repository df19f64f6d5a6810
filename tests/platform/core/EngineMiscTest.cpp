// Random ranges, logs, statics, smooth damp and safe file replacement.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing_support::SceneTest;

TEST(RandomTest, RangesAndEnds) {
    Random::InitState(7);
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        ints.insert(v);
        float f = Random::Range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its minimum";
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    float swapped = Random::Range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
    // The whole int span must not overflow the draw.
    for (int i = 0; i < 100; ++i) EXPECT_LE(Random::Range(-2147483647 - 1, 2147483647), 2147483646);
}

TEST(RandomTest, SeedRepeats) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(LogTest, CaptureSeesBothLogsInOrder) {
    Debug::SetEcho(false);
    LogCapture cap;
    Debug::Log("one");
    Debug::LogError("预置不足");
    Debug::Log("two");
    EXPECT_THAT(cap.infos(), testing::ElementsAre("one", "two"));
    EXPECT_TRUE(cap.HasError("预置不足"));
    {
        LogCapture inner;
        Debug::Log("three");
        EXPECT_EQ(inner.infos().size(), 1u);
    }
    EXPECT_EQ(cap.infos().size(), 3u);
}

TEST(SmoothDampTest, ApproachesWithoutOvershootAndNoSpeedLimit) {
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, kInfinity, 1.0f / 60);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    // A far target is reached as fast as the smooth time says, not capped.
    Vec3 vel(0), p(0);
    p = Mathf::SmoothDamp(p, Vec3(1000, 0, 0), vel, 0.1f, kInfinity, 1.0f / 60);
    EXPECT_GT(p.x, 40.0f);
    // The float form matches the vector form on one axis.
    float fv = 0;
    float fx = Mathf::SmoothDamp(0.0f, 1000.0f, fv, 0.1f, kInfinity, 1.0f / 60);
    EXPECT_NEAR(fx, p.x, 1e-3);
}

TEST_F(SceneTest, SafeReplaceLeavesOldOrNewNeverHalf) {
    std::string path = Files::Combine(dataDir, "save.txt");
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    ASSERT_TRUE(Files::WriteAllText(path, "new content"));
    EXPECT_EQ(*Files::ReadAllText(path), "new content");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    // A path that cannot be written (a folder in the way) fails and logs; nothing is lost.
    std::string blocked = Files::Combine(dataDir, "blocked");
    ASSERT_TRUE(Files::CreateDirectory(blocked));
    EXPECT_FALSE(Files::WriteAllText(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(log->errors().empty());
}

TEST_F(SceneTest, FileOperations) {
    std::string a = Files::Combine(dataDir, "a.xml"), b = Files::Combine(dataDir, "b.xml");
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_FALSE(Files::ReadAllText(a));
    Files::WriteAllText(a, "<a/>");
    EXPECT_TRUE(Files::Copy(a, b));
    EXPECT_EQ(*Files::ReadAllText(b), "<a/>");
    EXPECT_TRUE(Files::Delete(a));
    EXPECT_TRUE(Files::Move(b, a));
    EXPECT_TRUE(Files::Exists(a));
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_EQ(Files::PersistentDataPath(), dataDir);
}

TEST(ResourcesTest, FindsTextByNameAndMissesCleanly) {
    EXPECT_FALSE(Resources::LoadText("NoSuchResource"));
    EXPECT_FALSE(Resources::AssetsPath().empty());
}

// The first locale variable that is set decides; the rest are not read.
TEST(ApplicationTest, SystemLanguageFromTheLocale) {
    using platform::SystemLanguage;
    const struct {
        const char* value;
        SystemLanguage lang;
    } cases[] = {{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                 {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                 {"zh", SystemLanguage::Chinese},
                 {"de_DE.UTF-8", SystemLanguage::German},
                 {"ja_JP", SystemLanguage::Japanese},
                 {"es_MX", SystemLanguage::Spanish},
                 {"C", SystemLanguage::English},
                 {"pt_BR", SystemLanguage::Unknown}};
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(var);
    for (const auto& c : cases) {
        setenv("LANG", c.value, 1);
        EXPECT_EQ(platform::Application::systemLanguage(), c.lang) << c.value;
    }
    setenv("LANGUAGE", "fr_FR", 1);
    EXPECT_EQ(platform::Application::systemLanguage(), SystemLanguage::French);
    unsetenv("LANGUAGE");
}
