/*
 * Takes reward messages from the Android side and hands them to SendMsgAndroidUtil, which holds
 * the actions to run. A reward name passes through unchanged, while a custom reward is first cut
 * down to a number and checked. Text that fails a check is logged and nothing is dispatched.
 */
#include "bridge/ReciveAndroidMsgUtil.h"

#include <charconv>
#include <string>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({ ReciveAndroidMsgUtil::Reset(); });

ReciveAndroidMsgUtil* ReciveAndroidMsgUtil::Instance() {
    if (ReciveAndroidMsgUtil* live = instance.get(); live && !live->isDestroying()) return live;
    platform::Scene* scene = platform::Scene::Current();
    instance = scene ? scene->FindObjectOfType<ReciveAndroidMsgUtil>() : nullptr;
    return instance.get();
}

void ReciveAndroidMsgUtil::Awake() {
    if (!instance) instance = this;
    // The Android side's calls are delivered by this scene from now on.
    platform::JavaBridge::Attach(gameObject().scene());
}

void ReciveAndroidMsgUtil::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ReciveAndroidMsgUtil::GetAndroidMsg(std::string_view rewardType) {
    SendMsgAndroidUtil::Instance()->DispatchRewardEvent(std::string(rewardType));
}

void ReciveAndroidMsgUtil::CustomReward(std::string_view rewardType) {
    const size_t m = rewardType.rfind('m');
    // "gem25" gives the tail "25" and a bare "25" is kept whole, while "gem" leaves nothing and is
    // refused below.
    const std::string_view tail =
        m == std::string_view::npos ? rewardType : rewardType.substr(m + 1);
    if (tail.empty()) {
        platform::Debug::LogError("未添加数量!");
        return;
    }
    // Decimal only, within 32 bits: a message from outside is never trusted.
    std::string_view digits = tail;
    // from_chars accepts a minus but no plus, so one plus is stripped here; the digit test then
    // stops "+-1" from being read as -1.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9')
            digits = {};  // "+-1", "+"
    }
    int amount = 0;
    bool parsed = false;
    if (!digits.empty()) {
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), amount);
        // Demanding that end reaches the last character refuses "12x", which from_chars alone
        // would read as 12.
        parsed = ec == std::errc() && end == digits.data() + digits.size();
    }
    if (!parsed) {
        platform::Debug::LogError("数量格式错误:" + std::string(tail));
        return;
    }
    // "0" and "-5" parse correctly, so they have to be turned away here.
    if (amount < 1) {
        platform::Debug::LogError("数量异常:" + std::to_string(amount));
        return;
    }
    SendMsgAndroidUtil::Instance()->DispatchCustomAdReward(amount);
}
