// Any call from the Android side, delivered as the Java bridge delivers it: a
// reward runs only for the exact key it was registered under, once; a custom
// reward pays only a positive amount that the message spelled out; anything
// else is logged and changes nothing.
//
// Input: "object\0op\0text" names everything; with fewer than two NULs the
// first byte picks "GetAndroidMsg" or "CustomReward" on "Util" and the rest
// is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/AdAction.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

struct Reward {
    std::string key;
    int paid = 0;
};

std::vector<Reward> g_rewards;
std::vector<int> g_amounts;

struct Call {
    std::string object, op, text;
};

Call Decode(std::string_view in) {
    const size_t a = in.find('\0');
    const size_t b = a == std::string_view::npos ? a : in.find('\0', a + 1);
    if (b != std::string_view::npos)
        return {std::string(in.substr(0, a)), std::string(in.substr(a + 1, b - a - 1)),
                std::string(in.substr(b + 1))};
    if (in.empty()) return {"Util", "GetAndroidMsg", ""};
    const char* op = (static_cast<unsigned char>(in[0]) & 1) ? "CustomReward" : "GetAndroidMsg";
    return {"Util", op, std::string(in.substr(1))};
}

SendMsgAndroidUtil* Setup() {
    platform::Debug::SetEcho(false);
    // Kept for the whole run and never torn down: the engine's object registry
    // may already be gone when statics are destroyed at exit.
    static platform::Scene* scene = new platform::Scene;
    (void)scene;
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    util->AddCustomAdReward([](int n) { g_amounts.push_back(n); });
    g_rewards = {{"Rewardaddcoin"}, {"Rewardrevive"}, {"Rewardm5"}, {"Reward"}};
    return util;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SendMsgAndroidUtil* util = Setup();
    // Registered afresh for every call: a paid reward is dropped from the registry.
    for (Reward& r : g_rewards) {
        r.paid = 0;
        util->AddAdListener(r.key, AdAction::Function([&r] { ++r.paid; }, &r));
    }
    g_amounts.clear();

    const Call call = Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::JavaBridge::SendToScene(call.object, call.op, call.text);
    platform::JavaBridge::DeliverDue(0);
    if (platform::JavaBridge::PendingCount() != 0) std::abort();

    const bool toUtil = call.object == "Util";
    for (const Reward& r : g_rewards) {
        const bool expected = toUtil && call.op == "GetAndroidMsg" && call.text == r.key;
        if (r.paid != (expected ? 1 : 0)) std::abort();
        if (util->CheckRegister(r.key) == expected) std::abort();
    }
    if (!g_amounts.empty()) {
        const std::string amount = std::to_string(g_amounts[0]);
        const std::string_view text = call.text;
        if (g_amounts.size() != 1 || !toUtil || call.op != "CustomReward" || g_amounts[0] < 1 ||
            !text.ends_with(amount))
            std::abort();
    }
    return 0;
}
