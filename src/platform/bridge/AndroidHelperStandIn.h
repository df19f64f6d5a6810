#pragma once
// The desktop stand-in of the Android helper: logs every message, and plays a
// "Reward…" request as a rewarded video that is always watched to the end, so
// the reward comes back to GetAndroidMsg on "Util" with the very same text.
#include "platform/bridge/JavaBridge.h"

namespace platform {

class AndroidHelperStandIn : public AndroidStandIn {
  public:
    static constexpr std::string_view kMethod = "invoke";
    static constexpr std::string_view kRewardPrefix = "Reward";
    static constexpr std::string_view kReceiverObject = "Util";
    static constexpr std::string_view kRewardOp = "GetAndroidMsg";

    void Call(std::string_view method, std::string_view text) override;
};

}  // namespace platform
