#pragma once
// What the game may ask of the platform it runs on.
#include <string>
#include <string_view>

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
    // The first of the player's preferred languages that the game tells apart
    // (SDL's preferred locales: the system's settings on Android, LANG and
    // LANGUAGE on desktop); English when the system names none.
    static SystemLanguage systemLanguage();
    // A language code ("zh") with its country ("TW", or empty).
    static SystemLanguage LanguageOf(std::string_view language, std::string_view country);
    static void SetSystemLanguageOverride(SystemLanguage lang);
    // Lets a test play the game as another platform would (Android's buttons
    // and messages on a desktop build); Reset ends it.
    static void SetPlatformOverride(RuntimePlatform platform);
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
