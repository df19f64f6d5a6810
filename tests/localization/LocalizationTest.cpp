/*
 * Drives the static text tables through real XML files: a test writes a table into a temporary
 * asset folder, picks a language and looks keys up. The first lookup or a change of language code
 * loads the file, so the table has to be on disk before either. Texts missing in the current
 * language come from the English table, and a key in neither gets a mark. Failed loads are judged
 * by the error count of the fixture's log and by the texts that still show. The last test reads
 * the shipped table instead.
 */
#include "localization/Localization.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/Files.h"
#include "platform/files/Resources.h"
#include "support/SceneFixture.h"

using platform::Files;
using platform::Resources;
using platform::SystemLanguage;

namespace {

// Follows the key in the text that replaces a repeated entry: "twice" reads "twice has been found
// multiple times...". The leading space belongs to the text.
const std::string kDuplicate = " has been found multiple times in the XML allowed only once!";

// Each case points the resources at a folder of its own holding the table under test.
class LocalizationTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The assets path is static state, so it is saved here and put back in TearDown; a later
        // test does not inherit this folder.
        savedAssets_ = Resources::AssetsPath();
        assets_ = testing_support::MakeTempDir("assets");
        Resources::SetAssetsPath(assets_);
    }
    void TearDown() override {
        Resources::SetAssetsPath(savedAssets_);
        SceneTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void WriteTable(std::string_view xml) {
        ASSERT_TRUE(Files::WriteAllText(Files::Combine(assets_, "LocalizationText.xml"), xml));
    }
    // Wraps the entries in the form the loader accepts: an XML declaration, then the root, then
    // one group as its first child.
    static std::string Table(std::string_view entries) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <Group>\n" +
               std::string(entries) + "\n  </Group>\n</Root>\n";
    }
    // Counts from the start of the test or from the last log->Clear().
    size_t ErrorCount() const { return log->errors().size(); }

    std::string assets_, savedAssets_;
};

const char* kEntries = R"(
    <TextKey name="hello"><EN>Hello</EN><CN>你好</CN></TextKey>
    <TextKey name="englishOnly"><EN>Only English</EN></TextKey>
    <TextKey name="emptyChinese"><EN>Not empty</EN><CN></CN></TextKey>
    <TextKey name="twice"><EN>first</EN><CN>一</CN></TextKey>
    <TextKey name="twice"><EN>second</EN><CN>二</CN></TextKey>
    <TextKey name="thrice"><EN>1</EN></TextKey><TextKey name="thrice"><EN>2</EN></TextKey>
    <TextKey name="thrice"><EN>3</EN></TextKey>
    <TextKey><EN>no name</EN></TextKey>
    <Other name="ignored"><EN>not an entry</EN></Other>
    <TextKey name="rich"><EN>a<![CDATA[<b>]]>c<i>d</i></EN><cn>lower case is no code</cn></TextKey>
    <x:TextKey xmlns:x="urn:t" name="prefixed"><x:CN>前缀</x:CN><EN>prefixed</EN></x:TextKey>)";

}  // namespace

TEST_F(LocalizationTest, LooksUpCurrentLanguageThenEnglishThenTheMissingMark) {
    WriteTable(Table(kEntries));
    Localization::SetLanguage("CN");
    struct Case {
        const char *key, *text;
    } cases[] = {
        {"hello", "你好"},
        {"englishOnly", "Only English"},
        {"emptyChinese", ""},  // an empty text is a text: no fallback
        {"prefixed", "前缀"},
        {"rich", "a<b>cd"},  // CDATA and nested text, no lower-case code
        {"abc", "abc No Text defined"},
        {"", " No Text defined"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::GetText(c.key), c.text) << c.key;
    // A repeat replaces the text with the mark; neither the first nor the second value survives.
    EXPECT_EQ(Localization::GetText("twice"), "twice" + kDuplicate);
    // This key has English texts only, so its mark comes through the fallback, and the third
    // occurrence does not append a second mark.
    EXPECT_EQ(Localization::GetText("thrice"), "thrice" + kDuplicate);
    EXPECT_EQ(Localization::Content().count("ignored"), 0u);
    // Eleven TextKey elements, less the nameless one and three repeats, leave seven keys: hello,
    // englishOnly, emptyChinese, twice, thrice, rich and prefixed.
    EXPECT_EQ(Localization::DefaultContent().size(), 7u) << "the nameless entry is skipped";
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(LocalizationTest, EnglishFillsBothTablesFromTheSameElements) {
    WriteTable(Table(kEntries));
    // English is in force although no SetLanguage call was made.
    EXPECT_EQ(Localization::GetLanguage(), "EN");
    EXPECT_EQ(Localization::GetText("hello"), "Hello");  // the first lookup loads
    EXPECT_EQ(Localization::GetText("emptyChinese"), "Not empty");
    EXPECT_EQ(Localization::GetText("twice"), "twice" + kDuplicate);
    // With English current both tables must agree entry by entry, duplicate marks included.
    EXPECT_EQ(Localization::Content(), Localization::DefaultContent());
}

TEST_F(LocalizationTest, SameCodeAgainDoesNotReloadANewCodeDoes) {
    WriteTable(Table(R"(<TextKey name="k"><EN>old</EN><CN>旧</CN></TextKey>)"));
    Localization::SetLanguage("CN");
    EXPECT_EQ(Localization::GetText("k"), "旧");
    // Rewriting the file makes a reload visible. CN set again still gives the old text, so the
    // file was not read; EN then gives "new", which only this second table holds.
    WriteTable(Table(R"(<TextKey name="k"><EN>new</EN><CN>新</CN></TextKey>)"));
    Localization::SetLanguage("CN");
    EXPECT_EQ(Localization::GetText("k"), "旧");
    Localization::SetLanguage("EN");
    EXPECT_EQ(Localization::GetText("k"), "new");
}

TEST_F(LocalizationTest, MissingOrDamagedTableLogsOnceAndKeepsWhatWasLoaded) {
    // Nothing loaded: the keys themselves show, and the failure is told once
    // however many labels ask (a screen of the game asks dozens of times).
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Localization::GetText("最高"), "最高");
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(log->HasError("LocalizationText"));
    // A table damaged from the start tells why, once, too.
    WriteTable("<?xml version=\"1.0\"?><Root><Group>");
    // The new code prompts a second attempt to load, which raises the count from one to two; the
    // hundred lookups that follow add nothing.
    Localization::SetLanguage("CN");
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Localization::GetText("hello"), "hello");
    EXPECT_EQ(ErrorCount(), 2u);

    WriteTable(Table(kEntries));
    Localization::SetLanguage("EN");
    Localization::SetLanguage("CN");
    ASSERT_EQ(Localization::GetText("hello"), "你好");
    // Once a table was read, a key it lacks is marked as such again.
    EXPECT_EQ(Localization::GetText("abc"), "abc No Text defined");

    const std::string good = Table(kEntries);
    const char* const commentBeforeGroup =
        "<?xml version=\"1.0\"?><Root><!-- c --><Group><TextKey name=\"hello\"><CN>x</CN></TextKey>"
        "</Group></Root>";
    // Each of these must be refused as a whole. Where a complete "hello" entry stands in a
    // handwritten case, its Chinese text is "x", so a table accepted by mistake would show in the
    // lookup below.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                                             // truncated
        std::string(64, '\0'),                                                       // zero-filled
        "",                                                                          // empty file
        "<Root><Group><TextKey name=\"hello\"><CN>x</CN></TextKey></Group></Root>",  // no
                                                                                     // declaration
        "<?xml version=\"1.0\"?><!-- c --><Root><Group/></Root>",  // comment before the root
        commentBeforeGroup,                                        // comment before the group
        "<?xml version=\"1.0\"?><Root>text<Group/></Root>",        // text before the group
    };
    for (const std::string& xml : damaged) {
        WriteTable(good);
        // Going through EN to CN forces a change of code whichever one the previous round left,
        // since setting the current code again would not reload. It ends with the good Chinese
        // texts loaded, so there is something to keep.
        Localization::SetLanguage("EN");
        Localization::SetLanguage("CN");
        WriteTable(xml);
        // Drops earlier messages, so the count below covers the damaged table alone: two switches,
        // one error.
        log->Clear();
        Localization::SetLanguage("EN");
        Localization::SetLanguage("CN");
        EXPECT_EQ(ErrorCount(), 1u) << xml;
        EXPECT_EQ(Localization::GetText("hello"), "你好") << "kept after: " << xml;
        // The key has no Chinese text, so this shows that the English table was kept too.
        EXPECT_EQ(Localization::GetText("englishOnly"), "Only English");
    }
}

TEST_F(LocalizationTest, OnlyTheFirstGroupIsRead) {
    WriteTable(
        "<?xml version=\"1.0\"?><Root><A><TextKey name=\"a\"><EN>A</EN></TextKey></A>"
        "<B><TextKey name=\"b\"><EN>B</EN></TextKey></B></Root>");
    // The group is chosen by its position and not by its name: A comes first and is read, B is
    // passed over and its key counts as undefined.
    EXPECT_EQ(Localization::GetText("a"), "A");
    EXPECT_EQ(Localization::GetText("b"), "b No Text defined");
}

TEST_F(LocalizationTest, SystemLanguagesMapToCodes) {
    WriteTable(Table(kEntries));
    struct Case {
        SystemLanguage lang;
        const char* code;
    } cases[] = {{SystemLanguage::Chinese, "CN"},
                 {SystemLanguage::ChineseSimplified, "CN"},
                 {SystemLanguage::ChineseTraditional, "EN"},
                 {SystemLanguage::English, "EN"},
                 {SystemLanguage::French, "FR"},
                 {SystemLanguage::German, "GE"},
                 {SystemLanguage::Italian, "IT"},
                 {SystemLanguage::Japanese, "JP"},
                 {SystemLanguage::Korean, "KR"},
                 {SystemLanguage::Russian, "RU"},
                 {SystemLanguage::Spanish, "SP"},
                 {SystemLanguage::Unknown, "EN"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::LanguageEnumToString(c.lang), c.code);
        // The table has no texts for codes such as FR or JP, yet the code still becomes the
        // current language.
        Localization::SetLanguage(c.lang);
        EXPECT_EQ(Localization::Language(), c.code);
    }
}

// The shipped table: every key the screens ask for, in both languages.
TEST_F(LocalizationTest, ShippedTableHoldsEveryKeyInChineseAndEnglish) {
    // Replaces the temporary folder set in SetUp before the first load; TearDown restores the
    // saved path as usual.
    Resources::SetAssetsPath(PELLORA_SOURCE_ASSETS);
    const char* keys[] = {"最高",         "新纪录",       "抽取新角色",       "还差",
                          "金币可以抽奖", "免费获得金币", "看视频赠送金币",   "后免费获得金币",
                          "我得了",       "分",           "ShopShareContent", "Comment",
                          "cube_Name",    "cube_Desc",    "snail_Name",       "snail_Desc",
                          "pig2_Name",    "pig2_Desc",    "random_Name",      "random_Desc"};
    for (const char* lang : {"CN", "EN"}) {
        Localization::SetLanguage(lang);
        // The message calls front() only when the assertion fails, and then the list holds at
        // least one error.
        ASSERT_EQ(ErrorCount(), 0u) << log->errors().front();
        for (const char* key : keys) {
            // Searches the current table directly, because GetText would fall back to English and
            // hide a missing Chinese entry.
            auto it = Localization::Content().find(key);
            ASSERT_NE(it, Localization::Content().end()) << lang << " " << key;
            EXPECT_FALSE(it->second.empty()) << lang << " " << key;
            // A key given twice in the file would be present and not empty, but hold the duplicate
            // mark.
            EXPECT_EQ(it->second.find(kDuplicate), std::string::npos) << key;
        }
    }
    // Every entry has both texts, so no Chinese screen shows English by accident.
    Localization::SetLanguage("CN");
    EXPECT_EQ(Localization::Content().size(), Localization::DefaultContent().size());
}
