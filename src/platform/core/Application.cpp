/*
 * Tells the game its platform and language and holds its playing and quit flags. Both answers look
 * first at an override kept in this file, then fall back to the build target or to SDL's preferred
 * locales. Reset clears the overrides and restores the flags together, so no setting made through
 * this class outlives it.
 */
#include "platform/core/Application.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Statics.h"

namespace platform {
namespace {
std::optional<SystemLanguage> g_override;
std::optional<RuntimePlatform> g_platform;
}  // namespace

PELLORA_STATIC_RESET({ Application::Reset(); });

void Application::Reset() {
    playing_ = true;
    quitRequested_ = false;
    g_override.reset();
    g_platform.reset();
}

RuntimePlatform Application::platform() {
    if (g_platform) return *g_platform;
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::SetSystemLanguageOverride(SystemLanguage lang) {
    g_override = lang;
}

void Application::SetPlatformOverride(RuntimePlatform platform) {
    g_platform = platform;
}

// Codes are compared exactly, and the country counts for zh alone: "zh" with "TW" gives
// ChineseTraditional, "zh" with an empty country gives plain Chinese, "pt" gives Unknown.
SystemLanguage Application::LanguageOf(std::string_view language, std::string_view country) {
    if (language == "C" || language == "POSIX") return SystemLanguage::English;
    if (language == "zh") {
        if (country == "TW" || country == "HK" || country == "MO")
            return SystemLanguage::ChineseTraditional;
        if (country == "CN" || country == "SG") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static constexpr std::pair<std::string_view, SystemLanguage> kByCode[] = {
        {"en", SystemLanguage::English},  {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},   {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
    };
    for (const auto& [code, lang] : kByCode)
        if (language == code) return lang;
    return SystemLanguage::Unknown;
}

// The player's languages in their order of preference (Android's settings; the
// locale variables on desktop): the first one the game tells apart wins.
SystemLanguage Application::systemLanguage() {
    if (g_override) return *g_override;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::English;
    // Tells an empty list, which gives English, from a list with no known language, which gives
    // Unknown. With "pt" then "en" the loop goes on to English.
    bool any = false;
    SystemLanguage found = SystemLanguage::Unknown;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        any = true;
        // SDL leaves country null when a locale has none, and a string_view must not be built from
        // null.
        found = LanguageOf(l->language, l->country ? l->country : "");
        if (found != SystemLanguage::Unknown) break;
    }
    SDL_free(locales);
    return any ? found : SystemLanguage::English;
}

}  // namespace platform
