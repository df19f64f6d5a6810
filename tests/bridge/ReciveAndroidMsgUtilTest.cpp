/*
 * Checks how a reward text from the Android side becomes a number, and how the receiver is found.
 * A text is sent by name to the Util object, and the amount parsed from it comes out at the action
 * registered with SendMsgAndroidUtil, or a single error line is logged and the action is not
 * called.
 */
#include "bridge/ReciveAndroidMsgUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

namespace {
class ReceiverTest : public testing_support::SceneTest {};
}  // namespace

// In "gem7m12" the last m stands before 12, so the amount is 12 and the 7 is ignored. One leading
// plus is accepted, but spaces, trailing letters and numbers too big for an int are format errors.
TEST_F(ReceiverTest, CustomRewardTakesTheAmountAfterTheLastM) {
    struct Case {
        const char* text;
        std::optional<int> amount;  // none: nothing dispatched
        const char* error;          // expected error line, or empty
    } cases[] = {
        {"num50", 50, ""},
        {"25", 25, ""},
        {"mm3", 3, ""},
        {"gem7m12", 12, ""},
        {"m+4", 4, ""},
        {"num", std::nullopt, "未添加数量!"},
        {"", std::nullopt, "未添加数量!"},
        {"m0", std::nullopt, "数量异常:0"},
        {"m-5", std::nullopt, "数量异常:-5"},
        {"m12x", std::nullopt, "数量格式错误:12x"},
        {"m 5", std::nullopt, "数量格式错误: 5"},
        {"m99999999999", std::nullopt, "数量格式错误:99999999999"},
        {"m+-1", std::nullopt, "数量格式错误:+-1"},
        {"coins", std::nullopt, "数量格式错误:coins"},  // no m in it: the whole text
    };
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    std::vector<int> got;
    // Registered once for the whole table: a custom action stays in place after it has run.
    util->AddCustomAdReward([&](int n) { got.push_back(n); });
    platform::GameObject* object = platform::GameObject::Find("Util");
    ASSERT_NE(object, nullptr);
    for (const auto& c : cases) {
        got.clear();
        log->Clear();
        // As the Android side calls it: by name on "Util".
        EXPECT_TRUE(object->SendMessage("CustomReward", c.text));
        if (c.amount)
            EXPECT_EQ(got, std::vector<int>{*c.amount}) << c.text;
        else
            EXPECT_TRUE(got.empty()) << c.text;
        // An empty string starts with its terminating zero, which reads as false: no error is
        // expected.
        if (*c.error)
            EXPECT_EQ(log->errors(), std::vector<std::string>{c.error}) << c.text;
        else
            EXPECT_TRUE(log->errors().empty()) << c.text;
    }
}

TEST_F(ReceiverTest, InstanceFindsTheReceiverInTheSceneWhileNoneIsRecorded) {
    EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), nullptr);
    auto* made = scene->CreateObject("Util")->AddComponent<ReciveAndroidMsgUtil>();
    // Drops the recorded receiver but leaves the component in the scene, so the next call has to
    // search for it.
    ReciveAndroidMsgUtil::Reset();
    EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), made);
    scene->DestroyImmediate(&made->gameObject());
    EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), nullptr);
}
