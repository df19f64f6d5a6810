/*
 * Sends the game's texts to the Android helper and keeps the actions that wait for a reward. A
 * request registers its action under a key and sends that same key; when the receiver reports the
 * key back, DispatchRewardEvent looks it up, runs the action and removes it. Custom rewards go by
 * a separate path, with a single handler that takes an amount and stays registered. The registry,
 * the Java object and the handlers are static, so they belong to the class and not to one
 * component.
 */
#include "bridge/SendMsgAndroidUtil.h"

#include <stdexcept>

#include "bridge/ReciveAndroidMsgUtil.h"
#include "bridge/SpaceKey.h"
#include "platform/bridge/AndroidJavaObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({ SendMsgAndroidUtil::Reset(); });

void SendMsgAndroidUtil::Reset() {
    instance.reset();
    javaObj.reset();
    actDict.clear();
    custRewardAct = nullptr;
    diagnosticSink = nullptr;
}

SendMsgAndroidUtil* SendMsgAndroidUtil::Instance() {
    // A bridge that is already being destroyed counts as absent, so a call made during teardown
    // builds a new one.
    if (SendMsgAndroidUtil* live = instance.get(); live && !live->isDestroying()) return live;
    platform::GameObject* util = platform::GameObject::Create(std::string(kReceiverObjectName));
    if (!util) throw std::logic_error("SendMsgAndroidUtil: there is no scene to hold Util");
    // The engine keeps one scene for the whole run, so "Util" outlives every
    // screen without being marked.
    util->AddComponent<SendMsgAndroidUtil>();
    util->AddComponent<ReciveAndroidMsgUtil>();
    // Awake records the instance, not this method, so it must have run by now for the result to be
    // the new bridge.
    return instance.get();
}

// Also when the scene data places the bridge itself: the first one is the bridge.
void SendMsgAndroidUtil::Awake() {
    // A second bridge stops here, before the shared registry is cleared, so actions already
    // waiting under the first one are kept.
    if (SendMsgAndroidUtil* live = instance.get(); live && live != this && !live->isDestroying())
        return;
    instance = this;
    actDict.clear();
    javaObj.reset();
    try {
        javaObj = std::make_shared<platform::AndroidJavaObject>(std::string(JavaClassStr));
    } catch (const std::exception&) {
        // javaObj stays empty after a failure, which turns each later Send into a no-op while
        // registration and dispatch go on working.
        Log("JavaObject异常", true);
    }
}

void SendMsgAndroidUtil::OnDestroy() {
    // A surplus bridge that goes away must not clear the record of the one in use.
    if (instance.get() == this) instance.reset();
}

void SendMsgAndroidUtil::Send(std::string_view text) {
    if (!javaObj) return;
    try {
        javaObj->Call(methodNameStr, text);
    } catch (const platform::AndroidJavaException&) {
        // The bridge has logged it; the Android side failing must not end the
        // button press that sent it.
    }
}

void SendMsgAndroidUtil::NotifyMessage(std::string_view msg) {
    Send("Msg" + std::string(msg));
}
void SendMsgAndroidUtil::NotifyGameOver() {
    Send("NotifyGameOver");
}
void SendMsgAndroidUtil::Vibrate(int milliseconds) {
    Send("Vibrate" + std::to_string(milliseconds));
}
void SendMsgAndroidUtil::NotifyGameWin() {
    Send("NotifyGameWin");
}
void SendMsgAndroidUtil::ClickOpenSettingBtn(bool isOpen) {
    Send(isOpen ? "OpenSetting" : "CloseSetting");
}
void SendMsgAndroidUtil::ClickPauseBtn(bool isPause) {
    Send(isPause ? "PauseGame" : "ContinueGame");
}
void SendMsgAndroidUtil::ClickSelectBtn(std::string_view btnName) {
    Send("Click" + std::string(btnName));
}

void SendMsgAndroidUtil::ClickOpenUIBtn(std::string_view uiName, bool isOpen) {
    Send((isOpen ? "Open" : "Close") + std::string(uiName));
}

void SendMsgAndroidUtil::LoadScene(std::string_view scenceName) {
    Send("Load" + std::string(scenceName));
}

void SendMsgAndroidUtil::ClickWatchAdBtn(std::string_view adType, AdAction act) {
    if (adType.empty()) {
        Log("广告类型为空!", true);
        return;
    }
    // "addcoin" becomes "Rewardaddcoin". The action is registered before the request goes out, so
    // an answer finds it in place, and the answer must repeat this text exactly to match.
    const std::string key = "Reward" + std::string(adType);
    AddAdListener(key, std::move(act));
    Send(key);
}

void SendMsgAndroidUtil::AddCustomAdReward(std::function<void(int)> act) {
    if (!act) {
        Log("添加的事件为空!", true);
        return;
    }
    // There is one slot, so a later handler replaces the earlier one.
    custRewardAct = std::move(act);
    Send("Please use \"CustomReward\" to add custom rewards.");
}

void SendMsgAndroidUtil::AddAdListener(const std::string& str, AdAction act) {
    auto it = actDict.find(str);
    if (it == actDict.end()) {
        actDict.emplace(str, std::move(act));
        return;
    }
    // Registering the same action again, as a second press of one button may do, changes nothing
    // and skips the replacement message below.
    if (it->second.SameAs(act)) return;
    it->second = std::move(act);
    Log("请注意你替换了委托!", true);
}

void SendMsgAndroidUtil::RemoveAdListener(const std::string& str) {
    auto it = actDict.find(str);
    if (it == actDict.end()) {
        Log("不存在" + str + "的委托!", true);
        return;
    }
    it->second = nullptr;
    actDict.erase(it);
}

bool SendMsgAndroidUtil::CheckRegister(const std::string& key) const {
    return actDict.contains(key);
}

void SendMsgAndroidUtil::DispatchRewardEvent(const std::string& str) {
    auto it = actDict.find(str);
    if (it == actDict.end()) {
        platform::Debug::LogError("参数异常或未注册Action:" + str);
        return;
    }
    // An entry can be present and yet empty, for instance when the object whose method it calls
    // has been destroyed since it was registered.
    if (!it->second) {
        Log("事件为空:" + str, true);
        return;
    }
    // Copied out first: the entry may change while the action runs.
    const AdAction act = it->second;
    act();
    RemoveAdListener(str);
    Log("分发广告奖励! " + str);
}

void SendMsgAndroidUtil::DispatchCustomAdReward(int num) {
    if (!custRewardAct) {
        Log("没有注册Action!", true);
        return;
    }
    // Runs from a copy, so a handler that registers a successor does not destroy the function
    // being executed.
    const auto act = custRewardAct;
    act(num);
    Log("分发自定义奖励!");
}

void SendMsgAndroidUtil::Log(std::string_view str, bool /*Erro*/) {
    // With no sink the text is dropped before the tagged string is built.
    if (!diagnosticSink) return;
    diagnosticSink("<color=yellow>" + std::string(str) + "</color>");
}

void SendMsgAndroidUtil::SetDiagnosticSink(std::function<void(std::string_view)> sink) {
    diagnosticSink = std::move(sink);
}

void SendMsgAndroidUtil::Update() {
    // A desktop shortcut for trying out custom rewards.
    if (bridge_input::SpaceKeyDown()) DispatchCustomAdReward(100);
}
