#include "platform/bridge/AndroidHelperStandIn.h"

#include <string>

#include "platform/bridge/AndroidJavaObject.h"
#include "platform/core/Log.h"

namespace platform {

void AndroidHelperStandIn::Call(std::string_view method, std::string_view text) {
    if (method != kMethod)
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + std::string(method) +
                                   "(String) in " + std::string(JavaBridge::kHelperClass));
    Debug::Log("[Android] " + std::string(method) + ": " + std::string(text));
    // The video is always watched to the end here: the reward comes back with
    // the exact text of its request, as the real helper does.
    if (text.starts_with(kRewardPrefix))
        JavaBridge::SendToScene(std::string(kReceiverObject), std::string(kRewardOp),
                                std::string(text), JavaBridge::SimulatedVideoSeconds());
}

}  // namespace platform
