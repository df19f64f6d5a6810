#include "bridge/SendMsgAndroidUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/ReciveAndroidMsgUtil.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "support/SceneFixture.h"

using platform::JavaBridge;

namespace {

// The Android side as a list of what it was handed.
class RecordingSide : public platform::AndroidStandIn {
  public:
    // Static because the bridge side owns the object made by the factory and the tests hold no
    // pointer to it. It therefore outlives each test and is emptied in SetUp.
    static inline std::vector<std::string> sent;
    void Call(std::string_view method, std::string_view text) override {
        EXPECT_EQ(method, "invoke");
        sent.emplace_back(text);
    }
};

// A panel-like owner of reward actions.
class Owner : public platform::Behaviour<Owner> {
  public:
    // One counter for each method, so that a test can tell which of two registered actions ran.
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

class BridgeTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        RecordingSide::sent.clear();
        // Set before the bridge is first used, so that what it reports while being made is caught
        // too.
        SendMsgAndroidUtil::SetDiagnosticSink(
            [this](std::string_view s) { diagnostics.emplace_back(s); });
        owner = scene->CreateObject("Owner")->AddComponent<Owner>();
    }
    void UseRecordingSide() {
        JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr),
                                    [] { return std::make_unique<RecordingSide>(); });
    }
    // Compares the whole line with its colour tags, and a line from any earlier step counts. Clear
    // diagnostics first where a fresh report has to be proved.
    bool Diagnosed(const std::string& text) const {
        for (const auto& d : diagnostics)
            if (d == "<color=yellow>" + text + "</color>") return true;
        return false;
    }
    std::vector<std::string> diagnostics;
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(BridgeTest, EveryMessageGoesOutAsPrefixAndPayload) {
    UseRecordingSide();
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    ASSERT_TRUE(SendMsgAndroidUtil::HasJavaObject());
    struct Case {
        std::function<void()> send;
        std::string text;
    } cases[] = {
        {[&] { util->NotifyMessage("按键调用OnTryClick"); }, "Msg按键调用OnTryClick"},
        {[&] { util->NotifyMessage(""); }, "Msg"},
        {[&] { util->NotifyGameOver(); }, "NotifyGameOver"},
        {[&] { util->NotifyGameWin(); }, "NotifyGameWin"},
        {[&] { util->ClickOpenSettingBtn(true); }, "OpenSetting"},
        {[&] { util->ClickOpenSettingBtn(false); }, "CloseSetting"},
        {[&] { util->ClickPauseBtn(true); }, "PauseGame"},
        {[&] { util->ClickPauseBtn(false); }, "ContinueGame"},
        {[&] { util->ClickSelectBtn("Start"); }, "ClickStart"},
        {[&] { util->ClickOpenUIBtn("Shop", true); }, "OpenShop"},
        {[&] { util->ClickOpenUIBtn("Shop", false); }, "CloseShop"},
        {[&] { util->ClickWatchAdBtn("addcoin", nullptr); }, "Rewardaddcoin"},
        {[&] { util->LoadScene("Game"); }, "LoadGame"},
        {[&] { util->AddCustomAdReward([](int) {}); },
         "Please use \"CustomReward\" to add custom rewards."},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the check below proves that one call sends exactly one text,
        // even with an empty message or a null action.
        RecordingSide::sent.clear();
        c.send();
        EXPECT_EQ(RecordingSide::sent, std::vector<std::string>{c.text});
    }
}

TEST_F(BridgeTest, FirstUseMakesUtilOnceAndAMissingJavaClassOnlySilencesIt) {
    JavaBridge::RegisterStandIn(std::string(SendMsgAndroidUtil::JavaClassStr), nullptr);
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    EXPECT_TRUE(Diagnosed("JavaObject异常"));
    EXPECT_FALSE(SendMsgAndroidUtil::HasJavaObject());
    EXPECT_EQ(SendMsgAndroidUtil::Instance(), util);
    platform::GameObject* object = platform::GameObject::Find("Util");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&util->gameObject(), object);
    EXPECT_NE(object->GetComponent<ReciveAndroidMsgUtil>(), nullptr);
    EXPECT_EQ(ReciveAndroidMsgUtil::Instance(), object->GetComponent<ReciveAndroidMsgUtil>());

    // Nothing can be sent, but registrations and rewards work as usual.
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    EXPECT_TRUE(util->CheckRegister("Rewardaddcoin"));
    // The way a real reward comes in: by method name on Util, handled by the receiver, which
    // passes the key on to the sender.
    object->SendMessage("GetAndroidMsg", "Rewardaddcoin");
    EXPECT_EQ(owner->a, 1);
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(BridgeTest, RewardRunsItsActionOnceAndASecondReportIsAnError) {
    UseRecordingSide();
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    EXPECT_EQ(RecordingSide::sent, std::vector<std::string>{"Rewardaddcoin"});

    util->DispatchRewardEvent("Rewardaddcoin");
    EXPECT_EQ(owner->a, 1);
    EXPECT_TRUE(Diagnosed("分发广告奖励! Rewardaddcoin"));
    // A reward that ran is unregistered. That is what turns the second report below into an error
    // instead of a second payout.
    EXPECT_FALSE(util->CheckRegister("Rewardaddcoin"));
    EXPECT_TRUE(log->errors().empty());

    util->DispatchRewardEvent("Rewardaddcoin");
    EXPECT_EQ(owner->a, 1);
    EXPECT_EQ(log->errors(), std::vector<std::string>{"参数异常或未注册Action:Rewardaddcoin"});
}

// Actions are compared by identity, not by what they do: object and method for a Method, the given
// address for a Function. Replacing an action with an equal one raises no notice.
TEST_F(BridgeTest, ASecondRequestReplacesTheFirstOnlyWhenItIsAnotherAction) {
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    EXPECT_FALSE(Diagnosed("请注意你替换了委托!")) << "the same method of the same object";

    int other = 0;
    const int tag = 0;
    // Only the address of tag matters here. The second lambda below does something else but passes
    // the same address, so it counts as the same action.
    util->ClickWatchAdBtn("addcoin", AdAction::Function([&] { ++other; }, &tag));
    EXPECT_TRUE(Diagnosed("请注意你替换了委托!"));
    diagnostics.clear();
    util->ClickWatchAdBtn("addcoin", AdAction::Function([&] { other += 10; }, &tag));
    EXPECT_FALSE(Diagnosed("请注意你替换了委托!")) << "one identity, one action";
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::B));
    EXPECT_TRUE(Diagnosed("请注意你替换了委托!"));

    // Four registrations were equal or replaced in turn under one key; the last one, Owner::B, is
    // what runs.
    util->DispatchRewardEvent("Rewardaddcoin");
    EXPECT_EQ(owner->a, 0);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(owner->b, 1) << "only the most recent request is rewarded";
}

TEST_F(BridgeTest, EmptyAdTypeOrActionAndUnknownKeysAreReportedNotRun) {
    UseRecordingSide();
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    util->ClickWatchAdBtn("", AdAction::Method(owner, &Owner::A));
    EXPECT_TRUE(Diagnosed("广告类型为空!"));
    EXPECT_TRUE(RecordingSide::sent.empty());
    // With an empty ad type the key would be the bare prefix, so this shows that nothing was
    // registered under it.
    EXPECT_FALSE(util->CheckRegister("Reward"));

    // An empty action stays registered and gives nothing.
    util->ClickWatchAdBtn("addcoin", nullptr);
    util->DispatchRewardEvent("Rewardaddcoin");
    EXPECT_TRUE(Diagnosed("事件为空:Rewardaddcoin"));
    // Unlike a reward that ran, an empty one keeps its registration, and it is reported as a
    // diagnostic, not as an error.
    EXPECT_TRUE(util->CheckRegister("Rewardaddcoin"));

    // So does one whose object has gone since it asked.
    platform::GameObject* panel = scene->CreateObject("Panel");
    util->AddAdListener("Rewardgone", AdAction::Method(panel->AddComponent<Owner>(), &Owner::A));
    // The action was bound to a component of this panel. After the panel is destroyed the action
    // counts as empty, and the dead object is not called.
    scene->DestroyImmediate(panel);
    util->DispatchRewardEvent("Rewardgone");
    EXPECT_TRUE(Diagnosed("事件为空:Rewardgone"));

    util->RemoveAdListener("Rewardnothing");
    EXPECT_TRUE(Diagnosed("不存在Rewardnothing的委托!"));
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(BridgeTest, CustomRewardReachesItsActionOnlyOnceSet) {
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    util->DispatchCustomAdReward(5);
    EXPECT_TRUE(Diagnosed("没有注册Action!"));
    util->AddCustomAdReward(nullptr);
    EXPECT_TRUE(Diagnosed("添加的事件为空!"));

    std::vector<int> got;
    util->AddCustomAdReward([&](int n) { got.push_back(n); });
    util->AddCustomAdReward([&](int n) { got.push_back(-n); });  // replaces the first
    util->DispatchCustomAdReward(7);
    // The second action negates its input, so a lone -7 shows that it ran and that the first did
    // not.
    EXPECT_EQ(got, std::vector<int>{-7});
    EXPECT_TRUE(Diagnosed("分发自定义奖励!"));
}

// The whole trip, through the desktop stand-in of the Android helper.
TEST_F(BridgeTest, RewardedVideoRoundTripThroughTheStandIn) {
    SendMsgAndroidUtil* util = SendMsgAndroidUtil::Instance();
    ASSERT_TRUE(SendMsgAndroidUtil::HasJavaObject())
        << "the helper's stand-in is registered by default";
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    EXPECT_TRUE(log->HasInfo("Rewardaddcoin"));
    EXPECT_EQ(owner->a, 0) << "the reward comes later, from the frame loop";
    Frames(1);
    EXPECT_EQ(owner->a, 1);
    Frames(10);
    EXPECT_EQ(owner->a, 1);
    EXPECT_FALSE(util->CheckRegister("Rewardaddcoin"));
    EXPECT_TRUE(log->errors().empty());

    // A video that takes its time, while the game is paused.
    JavaBridge::SetSimulatedVideoSeconds(1.0f);
    util->ClickWatchAdBtn("addcoin", AdAction::Method(owner, &Owner::A));
    // One second is 60 frames: after 50 the video is still running, and after 65 in all the reward
    // has arrived.
    Frames(50);
    EXPECT_EQ(owner->a, 1);
    Frames(15);
    EXPECT_EQ(owner->a, 2);
}

TEST_F(BridgeTest, SpaceKeyGivesACustomRewardOf100) {
    std::vector<int> got;
    SendMsgAndroidUtil::Instance()->AddCustomAdReward([&](int n) { got.push_back(n); });
    Frames(2);
    EXPECT_TRUE(got.empty());
    // No key-up follows, so the key stays down for all three frames; a reward given for each frame
    // held would show up as three entries.
    platform::Input::KeyDown(platform::KeyCode::Space);
    Frames(3);  // held on: one press, one reward
    EXPECT_EQ(got, std::vector<int>{100});
}

TEST_F(BridgeTest, ABridgePlacedByTheSceneIsTheOneUsed) {
    UseRecordingSide();
    platform::GameObject* placed = scene->CreateObject("Util");
    auto* sender = placed->AddComponent<SendMsgAndroidUtil>();
    placed->AddComponent<ReciveAndroidMsgUtil>();
    EXPECT_EQ(SendMsgAndroidUtil::Instance(), sender);
    // The two objects are the Owner made in SetUp and the placed Util.
    EXPECT_EQ(scene->objectCount(), 2u) << "no second Util";
    sender->LoadScene("Game");
    EXPECT_EQ(RecordingSide::sent, std::vector<std::string>{"LoadGame"});

    // Once it is gone, first use makes a new one.
    scene->DestroyImmediate(placed);
    // The bridge must notice that its recorded component was destroyed; handing out the old
    // pointer would leave callers with a dead object.
    SendMsgAndroidUtil* made = SendMsgAndroidUtil::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(platform::GameObject::Find("Util"), &made->gameObject());
}
