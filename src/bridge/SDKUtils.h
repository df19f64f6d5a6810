#pragma once
// Hook points where an outside SDK (analytics, rating prompt, adverts, toasts)
// attaches. The game calls them at the right moments; none of them does
// anything yet and nothing relies on their effect.
#include <functional>
#include <string_view>

class SDKUtils {
  public:
    // Command words of the hooks.
    static constexpr std::string_view SEPERATOR = ",";
    static constexpr std::string_view EVENT = "EVENT";
    static constexpr std::string_view TOAST = "TOAST";
    static constexpr std::string_view IRATE = "IRATE";
    static constexpr std::string_view PUSH = "PUSH";
    static constexpr std::string_view BACK = "BACK";
    static constexpr std::string_view MENU = "MENU";
    static constexpr std::string_view BANNER = "BANNER";

    SDKUtils();
    ~SDKUtils();
    SDKUtils(const SDKUtils&) = delete;
    SDKUtils& operator=(const SDKUtils&) = delete;
    static SDKUtils* GetInstance();

    // An analytics event such as "RESTART_CLICK[OVER_PANEL]".
    static void LogEvent(std::string_view v);
    static void ShowIRate();
    static void ShowPushAds();
    // The back key went down (Escape on desktop, the back button on Android).
    static void BackPress();
    // Where the game's back navigation, or an SDK, takes the back key; empty: none.
    static void SetBackPressHandler(std::function<void()> handler);
    static void MenuPress();
    static void ShowToast(std::string_view str);
    static void InitBanner();

    static void Reset();

  private:
    static inline SDKUtils* mInstance = nullptr;
    static inline std::function<void()> mBackPressHandler;
};
