#pragma once
// What the Android side calls by name on the scene object "Util": reward
// reports, always on the main thread (the Java bridge queues them).
#include <string_view>

#include "platform/core/Component.h"

class ReciveAndroidMsgUtil : public platform::Behaviour<ReciveAndroidMsgUtil> {
  public:
    // The recorded receiver, or the first one in the scene while none is.
    static ReciveAndroidMsgUtil* Instance();

    // rewardType is the text sent with the request, e.g. "Rewardaddcoin".
    void GetAndroidMsg(std::string_view rewardType);
    // The amount is the decimal tail after the last "m" (the whole text without one).
    void CustomReward(std::string_view rewardType);

    void Awake() override;
    void OnDestroy() override;

    static void Reset() { instance.reset(); }

  private:
    static inline platform::Ref<ReciveAndroidMsgUtil> instance;

  public:
    static constexpr auto kBindings = platform::BindingTable<ReciveAndroidMsgUtil>({
        platform::TextOp<&ReciveAndroidMsgUtil::GetAndroidMsg>("GetAndroidMsg"),
        platform::TextOp<&ReciveAndroidMsgUtil::CustomReward>("CustomReward"),
    });
};
