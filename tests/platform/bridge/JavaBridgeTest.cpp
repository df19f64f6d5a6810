#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/bridge/AndroidHelperStandIn.h"
#include "platform/bridge/AndroidJavaObject.h"
#include "platform/bridge/JavaBridge.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using platform::AndroidJavaException;
using platform::AndroidJavaObject;
using platform::JavaBridge;

namespace {

// Stands for the game's receiver: records what reaches it and when.
class Recorder : public platform::Behaviour<Recorder> {
  public:
    struct Got {
        std::string op, text;
        int frame;
    };
    std::vector<Got> got;
    bool CallWithText(std::string_view op, std::string_view text) override {
        // False reports the op as unknown, which the bridge turns into an error line naming it;
        // the last test depends on this.
        if (op != "GetAndroidMsg" && op != "Note") return false;
        got.push_back({std::string(op), std::string(text), platform::Time::frameCount()});
        return true;
    }
};

class RecordingSide : public platform::AndroidStandIn {
  public:
    // Static because the bridge builds the instance through the registered factory, leaving the
    // test no handle to it. The list outlives each instance, so clear it before use.
    static inline std::vector<std::string> calls;
    void Call(std::string_view method, std::string_view text) override {
        calls.push_back(std::string(method) + "|" + std::string(text));
    }
};

class JavaBridgeTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The scene owns the component; this pointer is only borrowed. Answers find it by the
        // object name "Util".
        util = scene->CreateObject("Util")->AddComponent<Recorder>();
        JavaBridge::Attach(*scene);
    }
    Recorder* util = nullptr;
};

}  // namespace

TEST_F(JavaBridgeTest, HelperStandInLogsAndAnswersARewardOnALaterFrame) {
    AndroidJavaObject helper{std::string(JavaBridge::kHelperClass)};
    Frames(1);
    helper.Call("invoke", "MsgHello");
    helper.Call("invoke", "Rewardaddcoin");
    EXPECT_TRUE(log->HasInfo("MsgHello"));
    EXPECT_TRUE(log->HasInfo("Rewardaddcoin"));
    EXPECT_TRUE(util->got.empty()) << "never from inside the caller's step";

    // Read after the calls and before the next step, so a request sent in frame N must be answered
    // in exactly N + 1.
    const int sentIn = platform::Time::frameCount();
    Frames(1);
    ASSERT_EQ(util->got.size(), 1u) << "only the Reward request is answered";
    EXPECT_EQ(util->got[0].op, "GetAndroidMsg");
    EXPECT_EQ(util->got[0].text, "Rewardaddcoin");
    EXPECT_EQ(util->got[0].frame, sentIn + 1);
    Frames(5);
    EXPECT_EQ(util->got.size(), 1u) << "one video, one reward";
    EXPECT_TRUE(log->errors().empty());
}

TEST_F(JavaBridgeTest, SimulatedVideoTakesItsSecondsOfRealTime) {
    JavaBridge::SetSimulatedVideoSeconds(0.5f);
    AndroidJavaObject helper{std::string(JavaBridge::kHelperClass)};
    helper.Call("invoke", "Rewardaddcoin");
    platform::Time::setTimeScale(0);  // a paused game still gets its reward
    // The two blocks of 20 frames must straddle the half second, so a frame has to last between
    // 12.5 and 25 ms. At 1/60 s, 20 frames make 0.33 s and 40 make 0.67 s.
    Frames(20);
    EXPECT_TRUE(JavaBridge::VideoShowing());
    EXPECT_TRUE(util->got.empty());
    Frames(20);
    EXPECT_FALSE(JavaBridge::VideoShowing());
    ASSERT_EQ(util->got.size(), 1u);
    EXPECT_EQ(util->got[0].text, "Rewardaddcoin");
}

TEST_F(JavaBridgeTest, ClassesWithoutAnAndroidSideAndUnknownMethodsThrow) {
    EXPECT_THROW(AndroidJavaObject("com.example.Missing"), AndroidJavaException);
    AndroidJavaObject helper{std::string(JavaBridge::kHelperClass)};
    EXPECT_THROW(helper.Call("notThere", "x"), AndroidJavaException);

    // A stand-in registered by a test takes the helper's place; removing it leaves none.
    JavaBridge::RegisterStandIn(std::string(JavaBridge::kHelperClass),
                                [] { return std::make_unique<RecordingSide>(); });
    RecordingSide::calls.clear();
    AndroidJavaObject replaced{std::string(JavaBridge::kHelperClass)};
    replaced.Call("invoke", "Rewardaddcoin");
    EXPECT_EQ(RecordingSide::calls, std::vector<std::string>{"invoke|Rewardaddcoin"});
    // RecordingSide sends nothing back, so an answer here would mean the default helper had also
    // been called.
    Frames(2);
    EXPECT_TRUE(util->got.empty());
    // A null factory removes the entry and does not bring the default helper back, so construction
    // throws again.
    JavaBridge::RegisterStandIn(std::string(JavaBridge::kHelperClass), nullptr);
    EXPECT_THROW(AndroidJavaObject(std::string(JavaBridge::kHelperClass)), AndroidJavaException);
}

TEST_F(JavaBridgeTest, CallsFromOtherThreadsAllArriveInOrderOnTheMainThread) {
    constexpr int kThreads = 4, kEach = 200;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Each text names its thread and index, such as "2:17", so order can be checked per
            // thread on arrival.
            for (int i = 0; i < kEach; ++i)
                JavaBridge::SendToScene("Util", "Note",
                                        std::to_string(t) + ":" + std::to_string(i));
        });
    // Frames run while the threads are still queueing.
    while (util->got.size() < size_t(kThreads) * kEach && platform::Time::frameCount() < 10000) {
        // The frame limit in the loop condition turns a lost call into a failed count below
        // instead of an endless loop.
        Frames(1);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    }
    // Join before the ASSERT below: it returns from the test on failure, and destroying a joinable
    // std::thread terminates the process.
    for (auto& th : threads) th.join();
    Frames(1);
    ASSERT_EQ(util->got.size(), size_t(kThreads * kEach));
    // next[t] is the index expected next from thread t. Threads may interleave freely: "2:0",
    // "0:0", "2:1" passes, while "2:1" ahead of "2:0" fails.
    std::vector<int> next(kThreads, 0);
    for (const auto& g : util->got) {
        const int t = std::stoi(g.text.substr(0, g.text.find(':')));
        EXPECT_EQ(g.text, std::to_string(t) + ":" + std::to_string(next[t]++));
    }
}

TEST_F(JavaBridgeTest, CallForAMissingObjectOrOperationIsLoggedAndDropped) {
    JavaBridge::SendToScene("NoSuchObject", "GetAndroidMsg", "x");
    JavaBridge::SendToScene("Util", "NoSuchOp", "x");
    JavaBridge::SendToScene("Util", "Note", "after");
    Frames(1);
    EXPECT_TRUE(log->HasError("NoSuchObject"));
    EXPECT_TRUE(log->HasError("NoSuchOp"));
    ASSERT_EQ(util->got.size(), 1u) << "the calls after a bad one still arrive";
    // Dropped calls leave the queue too, so they are not tried again in later frames.
    EXPECT_EQ(JavaBridge::PendingCount(), 0u);
}
