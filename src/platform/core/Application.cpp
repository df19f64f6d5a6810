#include "platform/core/Application.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Statics.h"

namespace platform {
namespace {
std::optional<SystemLanguage> g_override;
}

PELLORA_STATIC_RESET({ Application::Reset(); });

void Application::Reset() {
    playing_ = true;
    quitRequested_ = false;
    g_override.reset();
}

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::SetSystemLanguageOverride(SystemLanguage lang) { g_override = lang; }

SystemLanguage Application::systemLanguage() {
    if (g_override) return *g_override;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string_view s(v);
        if (s == "C" || s == "POSIX" || s.starts_with("C.")) return SystemLanguage::English;
        if (s.starts_with("zh_TW") || s.starts_with("zh_HK")) return SystemLanguage::ChineseTraditional;
        if (s.starts_with("zh_CN") || s.starts_with("zh_SG")) return SystemLanguage::ChineseSimplified;
        if (s.starts_with("zh")) return SystemLanguage::Chinese;
        static constexpr std::pair<std::string_view, SystemLanguage> kByPrefix[] = {
            {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},
            {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian},
            {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
            {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
        };
        for (const auto& [prefix, lang] : kByPrefix)
            if (s.starts_with(prefix)) return lang;
        return SystemLanguage::Unknown;
    }
    return SystemLanguage::English;
}

}  // namespace platform
