/*
 * Settles which of the two shipped languages to show: a recognised stored code wins outright,
 * otherwise the system language decides through the same Chinese test that CodeOf uses.
 */
#include "localization/PlayerLanguage.h"

using platform::SystemLanguage;

bool PlayerLanguage::IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

std::string_view PlayerLanguage::CodeOf(SystemLanguage language) {
    return IsChinese(language) ? kChinese : kEnglish;
}

SystemLanguage PlayerLanguage::Choose(std::string_view storedCode, SystemLanguage system) {
    // The match is exact, so "cn" counts as no choice.
    if (storedCode == kChinese) return SystemLanguage::Chinese;
    if (storedCode == kEnglish) return SystemLanguage::English;
    return IsChinese(system) ? SystemLanguage::Chinese : SystemLanguage::English;
}
