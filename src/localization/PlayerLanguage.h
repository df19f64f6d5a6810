#pragma once
// The language the game shows: the one the player chose in the settings, else
// the system's. The game ships Chinese and English: any Chinese locale reads
// Chinese (simplified characters read better than English to those players),
// every other one English.
#include <string_view>

#include "platform/core/Application.h"

class PlayerLanguage {
  public:
    PlayerLanguage() = delete;

    static constexpr std::string_view kChinese = "CN";
    static constexpr std::string_view kEnglish = "EN";

    // storedCode is the player's choice ("CN", "EN"), empty or unknown for none.
    static platform::SystemLanguage Choose(std::string_view storedCode,
                                           platform::SystemLanguage system);
    static bool IsChinese(platform::SystemLanguage language);
    // "CN" for Chinese of any kind, else "EN".
    static std::string_view CodeOf(platform::SystemLanguage language);
};
