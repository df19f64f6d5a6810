// Which language a first start shows for the system's locale, and that a
// stored choice outlasts it.
#include "localization/PlayerLanguage.h"

#include <gtest/gtest.h>

namespace {

using platform::Application;
using platform::SystemLanguage;

TEST(PlayerLanguageTest, AnyChineseLocaleIsChineseEveryOtherEnglish) {
    const struct {
        const char* language;
        const char* country;
        std::string_view code;
    } cases[] = {
        {"zh", "CN", "CN"}, {"zh", "SG", "CN"}, {"zh", "TW", "CN"}, {"zh", "HK", "CN"},
        {"zh", "", "CN"},   {"en", "US", "EN"}, {"en", "GB", "EN"}, {"fr", "FR", "EN"},
        {"ja", "JP", "EN"}, {"C", "", "EN"},    {"xx", "", "EN"},
    };
    for (const auto& c : cases) {
        // Follows the path of a first start: the locale becomes a system language, an empty stored
        // code leaves the choice to it, and the result is turned into a table code.
        const SystemLanguage system = Application::LanguageOf(c.language, c.country);
        const SystemLanguage shown = PlayerLanguage::Choose("", system);
        EXPECT_EQ(PlayerLanguage::CodeOf(shown), c.code) << c.language << "_" << c.country;
    }
}

TEST(PlayerLanguageTest, TheStoredChoiceWinsOverTheSystem) {
    // Both pairs set the stored code against a system language that would give the other result,
    // so following the system would fail here.
    EXPECT_EQ(PlayerLanguage::Choose("EN", SystemLanguage::ChineseSimplified),
              SystemLanguage::English);
    EXPECT_EQ(PlayerLanguage::Choose("CN", SystemLanguage::German), SystemLanguage::Chinese);
    // Anything else stored is no choice at all.
    EXPECT_EQ(PlayerLanguage::Choose("JP", SystemLanguage::ChineseTraditional),
              SystemLanguage::Chinese);
    // Stored codes are case-sensitive: had "cn" been accepted the result would be Chinese, but it
    // is ignored and the English system decides.
    EXPECT_EQ(PlayerLanguage::Choose("cn", SystemLanguage::English), SystemLanguage::English);
}

}  // namespace
