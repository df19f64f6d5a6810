#pragma once
// What the game may ask of the platform it runs on.
#include <string>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, Android };

// The languages the game tells apart; the rest read as Unknown.
enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Russian,
    Spanish,
    Unknown
};

class Application {
public:
    static RuntimePlatform platform();
    // From the locale on desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage systemLanguage();
    static void SetSystemLanguageOverride(SystemLanguage lang);
    static bool isPlaying() { return playing_; }
    static void SetPlaying(bool playing) { playing_ = playing; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset();

private:
    static inline bool playing_ = true;
    static inline bool quitRequested_ = false;
};

}  // namespace platform
