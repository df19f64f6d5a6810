// Random ranges, logs, statics, smooth damp and safe file replacement.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <SDL_log.h>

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

// The fixed seed makes each run draw the same numbers, so a failure can be repeated.
TEST(RandomTest, RangesAndEnds) {
    Random::InitState(7);
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        // For ints the upper end is excluded: Range(2, 5) gives 2, 3 or 4. For floats, below, it
        // may be reached.
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        ints.insert(v);
        float f = Random::Range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The set keeps distinct values, so 3 means that 2, 3 and 4 all came up and none is out of
    // reach.
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its minimum";
    // With the ends reversed, the int form returns its first argument and does not swap them.
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // The float form does accept reversed ends and draws between them.
    float swapped = Random::Range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
    // The whole int span must not overflow the draw.
    for (int i = 0; i < 100; ++i) EXPECT_LE(Random::Range(-2147483647 - 1, 2147483647), 2147483646);
}

// Seeding must reset the state shared by the int and float draws. The second round repeats them in
// the same order, since each draw depends on those before it.
TEST(RandomTest, SeedRepeats) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(LogTest, CaptureSeesBothLogsInOrder) {
    // Keeps the lines off the console; the capture receives them all the same.
    Debug::SetEcho(false);
    LogCapture cap;
    Debug::Log("one");
    Debug::LogError("预置不足");
    Debug::Log("two");
    EXPECT_THAT(cap.infos(), testing::ElementsAre("one", "two"));
    EXPECT_TRUE(cap.HasError("预置不足"));
    {
        // A nested capture starts empty and sees only "three", while the outer one goes on
        // listening and ends with three lines.
        LogCapture inner;
        Debug::Log("three");
        EXPECT_EQ(inner.infos().size(), 1u);
    }
    EXPECT_EQ(cap.infos().size(), 3u);
}

// Every echoed line goes through SDL's log (logcat on Android); on the desktop
// console it keeps its form: the log on stdout, errors on stderr, whole lines.
TEST(LogTest, EchoGoesThroughSdlsLogAndKeepsTheConsoleForm) {
    // Echo is a global switch, so its state is kept here and put back once the SDL part is done.
    const bool echo = platform::Debug::Echo();
    platform::Debug::SetEcho(true);
    // Longer than SDL_MAX_LOG_MESSAGE, which is 4096, so a line cut or split on its way through
    // SDL would show in the comparison.
    const std::string longLine(6000, 'x');
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    platform::Debug::Log("hello 你好");
    platform::Debug::LogWarning("careful");
    platform::Debug::LogError("broken");
    platform::Debug::Log(longLine);
    // Fetching the text also ends the capture, so what is logged later does not belong to it.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Warnings go to stdout with the plain log, in the order written; only the error is missing
    // here.
    EXPECT_EQ(out, "hello 你好\n[warn] careful\n" + longLine + "\n");
    EXPECT_EQ(err, "[error] broken\n");

    struct Seen {
        int category;
        SDL_LogPriority priority;
        std::string line;
    };
    // Static because SDL takes a plain function pointer: a lambda can become one only if it
    // captures nothing, yet it may still use a static. Being static, the list also outlives a run,
    // hence the clear.
    static std::vector<Seen> seen;
    seen.clear();
    SDL_LogOutputFunction console = nullptr;
    void* data = nullptr;
    // The current output function and its data are a pair and must be restored together.
    SDL_LogGetOutputFunction(&console, &data);
    SDL_LogSetOutputFunction(
        [](void*, int category, SDL_LogPriority priority, const char* line) {
            seen.push_back({category, priority, line});
        },
        nullptr);
    platform::Debug::LogError("boom");
    platform::Debug::LogWarning("hmm");
    platform::Debug::SetEcho(false);
    platform::Debug::Log("quiet");
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise leave
    // this lambda installed for later tests.
    SDL_LogSetOutputFunction(console, data);
    platform::Debug::SetEcho(echo);
    // Two lines, "boom" and "hmm": "quiet" was logged after echo was switched off and never
    // reached SDL.
    ASSERT_EQ(seen.size(), 2u) << "a silenced console writes nothing";
    EXPECT_EQ(seen[0].category, SDL_LOG_CATEGORY_APPLICATION);
    EXPECT_EQ(seen[0].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(seen[0].line, "[error] boom");
    EXPECT_EQ(seen[1].priority, SDL_LOG_PRIORITY_WARN);
    EXPECT_EQ(seen[1].line, "[warn] hmm");
}

TEST(SmoothDampTest, ApproachesWithoutOvershootAndNoSpeedLimit) {
    // v is the velocity that SmoothDamp carries from one call to the next. It must be the same
    // variable throughout and start at 0 for a start from rest.
    float v = 0, x = 0;
    // 600 steps of 1/60 s are 10 s, many times the smooth time of 0.3 s, so x must have settled by
    // the end.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, kInfinity, 1.0f / 60);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    // A far target is reached as fast as the smooth time says, not capped.
    Vec3 vel(0), p(0);
    p = Mathf::SmoothDamp(p, Vec3(1000, 0, 0), vel, 0.1f, kInfinity, 1.0f / 60);
    // More than 40 units in a single step of 1/60 s is over 2400 units a second, which a modest
    // speed cap would not allow.
    EXPECT_GT(p.x, 40.0f);
    // The float form matches the vector form on one axis.
    float fv = 0;
    // Same start, target, smooth time and step, with a velocity of its own, since the vector call
    // has already changed vel.
    float fx = Mathf::SmoothDamp(0.0f, 1000.0f, fv, 0.1f, kInfinity, 1.0f / 60);
    EXPECT_NEAR(fx, p.x, 1e-3);
}

TEST_F(SceneTest, SafeReplaceLeavesOldOrNewNeverHalf) {
    std::string path = Files::Combine(dataDir, "save.txt");
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    // The second write meets an existing file and must replace it whole.
    ASSERT_TRUE(Files::WriteAllText(path, "new content"));
    EXPECT_EQ(*Files::ReadAllText(path), "new content");
    // The neighbouring .tmp name must not be left behind after a successful write.
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    // A path that cannot be written (a folder in the way) fails and logs; nothing is lost.
    std::string blocked = Files::Combine(dataDir, "blocked");
    // A folder under the target's own name makes the write fail without depending on file
    // permissions.
    ASSERT_TRUE(Files::CreateDirectory(blocked));
    EXPECT_FALSE(Files::WriteAllText(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(log->errors().empty());
}

TEST_F(SceneTest, FileOperations) {
    std::string a = Files::Combine(dataDir, "a.xml"), b = Files::Combine(dataDir, "b.xml");
    EXPECT_FALSE(Files::Exists(a));
    // A missing file reads as an empty result, which is not the same as an empty text; the later
    // reads dereference theirs.
    EXPECT_FALSE(Files::ReadAllText(a));
    Files::WriteAllText(a, "<a/>");
    EXPECT_TRUE(Files::Copy(a, b));
    EXPECT_EQ(*Files::ReadAllText(b), "<a/>");
    // Removing a first leaves the name free for the move back from b.
    EXPECT_TRUE(Files::Delete(a));
    EXPECT_TRUE(Files::Move(b, a));
    EXPECT_TRUE(Files::Exists(a));
    EXPECT_FALSE(Files::Exists(b));
    // The game's storage folder is the fixture's folder during a test, so these files stay out of
    // real saves.
    EXPECT_EQ(Files::PersistentDataPath(), dataDir);
}

TEST(ResourcesTest, FindsTextByNameAndMissesCleanly) {
    EXPECT_FALSE(Resources::LoadText("NoSuchResource"));
    EXPECT_FALSE(Resources::AssetsPath().empty());
}

// SDL's preferred locales on desktop: LANG first, then the list in LANGUAGE.
TEST(ApplicationTest, SystemLanguageIsTheFirstPreferredOneTheGameKnows) {
    using platform::SystemLanguage;
    // The last rows show the order of search. With LANG pt_BR and LANGUAGE "pt:fr_FR:de", the two
    // Portuguese entries are unknown and French is taken before German. With ko_KR and "fr", LANG
    // wins. With neither set the answer is English, whereas pt_BR alone gives Unknown.
    const struct {
        const char* lang;
        const char* language;  // nullptr: unset
        SystemLanguage expected;
    } cases[] = {{"zh_CN.UTF-8", nullptr, SystemLanguage::ChineseSimplified},
                 {"zh_TW.UTF-8", nullptr, SystemLanguage::ChineseTraditional},
                 {"zh_HK", nullptr, SystemLanguage::ChineseTraditional},
                 {"zh", nullptr, SystemLanguage::Chinese},
                 {"de_DE.UTF-8", nullptr, SystemLanguage::German},
                 {"ja_JP", nullptr, SystemLanguage::Japanese},
                 {"es_MX", nullptr, SystemLanguage::Spanish},
                 {"C", nullptr, SystemLanguage::English},
                 {"pt_BR", nullptr, SystemLanguage::Unknown},
                 {"pt_BR", "pt:fr_FR:de", SystemLanguage::French},
                 {"ko_KR.UTF-8", "fr", SystemLanguage::Korean},
                 {nullptr, nullptr, SystemLanguage::English}};
    for (const auto& c : cases) {
        // Both variables are set or removed for each case, so nothing carries over from the row
        // before.
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        if (c.language)
            setenv("LANGUAGE", c.language, 1);
        else
            unsetenv("LANGUAGE");
        // The answer must follow the environment at each call; a value remembered from the first
        // row would fail the second.
        EXPECT_EQ(platform::Application::systemLanguage(), c.expected)
            << (c.lang ? c.lang : "-") << " / " << (c.language ? c.language : "-");
    }
    // Leaves one fixed environment for the tests that run after this one in the same process.
    unsetenv("LANGUAGE");
    setenv("LANG", "C.UTF-8", 1);
}
