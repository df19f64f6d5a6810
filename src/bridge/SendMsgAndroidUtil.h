#pragma once
// The game's messages to the Android side, and the registry of actions waiting
// for rewarded videos. Every message is one text handed to the helper's
// "invoke"; its prefix says what it is. Off Android, or when the helper could
// not be made, nothing is sent and everything else works as usual.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/AdAction.h"
#include "platform/core/Component.h"

namespace platform {
class AndroidJavaObject;
}

class SendMsgAndroidUtil : public platform::Behaviour<SendMsgAndroidUtil> {
  public:
    static constexpr std::string_view JavaClassStr = PELLORA_ANDROID_HELPER_CLASS;
    static constexpr std::string_view methodNameStr = "invoke";
    static constexpr std::string_view kReceiverObjectName = "Util";

    // Made on first use, on a scene object "Util" with the receiver beside it.
    static SendMsgAndroidUtil* Instance();

    void NotifyMessage(std::string_view msg);
    void NotifyGameOver();
    // Asks the phone for a buzz of that length ("Vibrate60").
    void Vibrate(int milliseconds);
    void NotifyGameWin();
    void ClickOpenSettingBtn(bool isOpen);
    void ClickPauseBtn(bool isPause);
    void ClickSelectBtn(std::string_view btnName);
    void ClickOpenUIBtn(std::string_view uiName, bool isOpen);
    // Registers act under "Reward" + adType and asks for the video.
    void ClickWatchAdBtn(std::string_view adType, AdAction act);
    void AddCustomAdReward(std::function<void(int)> act);
    void LoadScene(std::string_view scenceName);

    void AddAdListener(const std::string& str, AdAction act);
    void RemoveAdListener(const std::string& str);
    bool CheckRegister(const std::string& key) const;
    // Runs the key's action once and drops it; a key no longer registered gives nothing.
    void DispatchRewardEvent(const std::string& str);
    void DispatchCustomAdReward(int num);

    // Developer diagnostics, wrapped in a colour tag and shown nowhere unless a
    // sink is set (a debug overlay, a test).
    static void Log(std::string_view str, bool Erro = false);
    static void SetDiagnosticSink(std::function<void(std::string_view)> sink);

    // Whether a Java object was made (false off Android unless a stand-in exists).
    static bool HasJavaObject() { return bool(javaObj); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reset();

  private:
    void Send(std::string_view text);

    static inline platform::Ref<SendMsgAndroidUtil> instance;
    static inline std::shared_ptr<platform::AndroidJavaObject> javaObj;
    static inline std::map<std::string, AdAction, std::less<>> actDict;
    static inline std::function<void(int)> custRewardAct;
    static inline std::function<void(std::string_view)> diagnosticSink;
};
