#pragma once
// Tuning constants, run-time switches and the player's progress. The progress
// lives in memory and is mirrored in the one-line file "savedata" in the
// persistent data folder; every change rewrites that file whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/BuildSettings.h"

class MyConfiguration {
  public:
    MyConfiguration() = delete;

    // Tuning, fixed at build time.
    static constexpr float PLAYER_X_SPEED = 13.2f;
    static constexpr float UP_GIVEN_SPEED = 24.0f;
    static constexpr float FAST_DOWN_SPEED = 100.8f;
    static constexpr float SLOW_DOWN_SPEED = 23.0f;
    static constexpr float MAXIMUM_PRESS_TIME = 0.8f;
    static constexpr std::int32_t FIRST_SAFE_ROAD = 25;
    static constexpr std::int32_t MIN_SAFE_LENGTH = 11;
    static constexpr std::int32_t MAX_SAFE_LENGTH = 14;  // exclusive
    static constexpr std::int32_t SKIP_FRAMES = 5;
    static constexpr std::int32_t LOTTERY_GOLD = 1000;
    static constexpr std::int32_t GIFT_GOLD = 50;
    static constexpr std::int32_t VIDEO_GOLD = 100;
    static constexpr std::int32_t BUY_GOLD = 10000;
    static constexpr std::int32_t GET_FREE_GOLD_TIME = 300;
    static constexpr std::int32_t TRY_NEED_TIME = 10;

    // Declared with the tuning but read by nothing.
    static constexpr bool isDebug = false;
    static constexpr std::int32_t FPS_SET = 60;
    static constexpr std::int32_t FPS_IPHONE4 = 20;
    static constexpr float AUTO_RAISE_SPEED = 50.0f;
    static constexpr std::int32_t MAX_NO_ADS_TIME = 5;

    // Who the app is to the stores and to feedback mail: chosen per build.
    static constexpr std::string_view EMAIL_ADDRESS = PELLORA_EMAIL_ADDRESS;
    static constexpr std::string_view EMAIL_SUBJECT = "Feedback to Pellora";
    static constexpr std::string_view SID = PELLORA_SID;
    static constexpr std::string_view ANDROID_PACKAGENAME = PELLORA_ANDROID_PACKAGENAME;
    static constexpr std::string_view IOS_PACKAGENAME = PELLORA_IOS_PACKAGENAME;
    static constexpr std::string_view IOS_SCORE = PELLORA_IOS_SCORE;
    static constexpr std::string_view ANDROID_SCORE = PELLORA_ANDROID_SCORE;

    // Keys and separators of the progress file.
    static constexpr std::string_view MAX_SCORE_KEY = "MAX_SCORE";
    static constexpr std::string_view GOLD_KEY = "GOLD";
    static constexpr std::string_view MUSIC_KEY = "MUSIC";
    static constexpr std::string_view CONTINUE_TIMES = "CONTINUE";
    static constexpr std::string_view ISFIRST_KEY = "ISFIRST";
    static constexpr std::string_view ISFIRSTOVER_KEY = "ISFIRSTOVER";
    static constexpr std::string_view SPERATE1 = "|||";
    static constexpr std::string_view SPERATE2 = ":::";
    // Where a damaged progress file is kept, beside the file itself.
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";
    // A lottery draw paid for but not yet in the shop file: the drawn item's
    // name, stored with the gold that paid for it. Present only while pending.
    static constexpr std::string_view PENDING_DRAW_KEY = "PENDING_DRAW";
    // The player's settings beside the music switch. A switch is written only
    // when off and the language only once chosen, so a file without them (a
    // fresh one, or one of an earlier version) means effects and vibration on
    // and the system's language.
    static constexpr std::string_view SOUND_KEY = "SOUND";
    static constexpr std::string_view VIBRATE_KEY = "VIBRATE";
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";

    // Run-time values, not stored.
    static inline bool ENABLE_DOUBLE_JUMP = true;
    static inline bool ENABLE_LONG_JUMP = false;
    static inline std::int32_t FREE_GOLD = 50;
    static inline std::int32_t NOADS_TIMES = 0;
    static inline std::string SHARE_CONTEXT = "OMG! I got 0 points in #Pellora game. ";
    static inline std::string FILE_PATH;
    static inline bool isRead = false;

    // Progress in memory, one per key in file order; 0 until read.
    static inline std::int32_t saveMaxScore = 0;
    static inline std::int32_t saveGold = 0;
    static inline std::int32_t saveMusic = 0;
    static inline std::int32_t saveContinuTimes = 0;
    static inline std::int32_t saveIsFirst = 0;
    static inline std::int32_t saveIsFirstOver = 0;
    // The pending draw's item name; empty when none.
    static inline std::string savePendingDraw;
    // Sound effects and vibration: 1 on, 0 off. The language's code, empty
    // while the player has chosen none.
    static inline std::int32_t saveSound = 1;
    static inline std::int32_t saveVibrate = 1;
    static inline std::string saveLanguage;

    // Loads the progress file once per process; a missing file is created with defaults.
    static void ReadData();
    // Replaces the file with the six values in memory. It and every setter
    // read first, so an early call can never wipe the stored progress.
    static void SaveData();

    static bool GetIsFirst();
    static void SetIsFirst();
    // True and stored when num beats the best score.
    static bool SaveScore(int num);
    // The best score in memory only; the next write stores it.
    static void DebugScore(int num);
    static std::int32_t GetBestScore();
    static std::int32_t GetGold();
    static void SaveGold(int gold);
    // The music alone (the sound manager follows it); effects have their own switch.
    static void SetMusic(bool enable);
    static bool GetMusic();
    // Asking these must not create the file: without one they answer as a
    // first start would (music, effects and vibration on, no language chosen).
    static bool PlaysMusic();
    // The sound effects, apart from the music.
    static void SetSound(bool enable);
    static bool GetSound();
    static void SetVibrate(bool enable);
    static bool GetVibrate();
    // The player's language code ("EN", "CN"); empty while none is chosen.
    // Only codes of a table the game ships are stored.
    static void SetLanguage(std::string_view code);
    static std::string GetLanguage();
    static std::int32_t GetContinueTimes();
    static void AddContinueTimes();
    static void ClearContinueTimes();
    // True exactly once per installation.
    static bool IsFirstOver();

    // The lottery's payment: the gold left and the drawn item, in one write,
    // so a stop before the shop file holds the item cannot keep the payment
    // and lose the draw. False when not written (a name that the record
    // cannot hold is refused; the gold is still written).
    static bool SavePaidDraw(int gold, std::string_view itemName);
    // Reads; the pending draw's item name, empty when none.
    static std::string GetPendingDraw();
    // Once the shop file holds the draw; writes only when one was pending.
    static void ClearPendingDraw();

    // Reads the file when there is one or it was read; false when there is none.
    static bool ReadIfStored();

    // The file's one line for the given values, in the fixed record order.
    static std::string FormatRecords(std::int32_t maxScore, std::int32_t gold, std::int32_t music,
                                     std::int32_t continueTimes, std::int32_t isFirst,
                                     std::int32_t isFirstOver);
};
