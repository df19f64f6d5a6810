/*
 * Runs Loom through the ways the game uses it: finding or making the dispatcher, queueing actions
 * with and without a delay, and starting workers. A queued action does nothing until Frames()
 * steps the scene, so each test queues first, steps a known number of frames and then looks at
 * what ran. Workers take real time instead: tests wait for the shared counter Loom::numThreads to
 * fall to zero, and step a frame afterwards if the workers queued something for the main thread.
 */
#include "bridge/Loom.h"

#include <chrono>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

namespace {

using namespace std::chrono_literals;
using platform::Time;

// Spins until done() or a generous timeout; false on timeout.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // limit. No frames pass in here: a condition that needs the frame loop would just time out.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class LoomTest : public testing_support::SceneTest {
  protected:
    void TearDown() override {
        // The counter is static and shared by all tests, so a worker still running would take a
        // slot from the next test and could queue onto a scene that is being torn down.
        EXPECT_TRUE(WaitFor([] { return Loom::numThreads.load() == 0; }));
        SceneTest::TearDown();
    }
};

TEST_F(LoomTest, MadeOnFirstUseOnAnObjectOfItsOwn) {
    EXPECT_EQ(platform::GameObject::Find("Loom"), nullptr);
    Loom* loom = Loom::Current();
    ASSERT_NE(loom, nullptr);
    EXPECT_EQ(&loom->gameObject(), platform::GameObject::Find("Loom"));
    EXPECT_EQ(Loom::Current(), loom);
    EXPECT_EQ(scene->objectCount(), 1u);
}

TEST_F(LoomTest, OnePlacedInTheSceneIsTheCurrentOne) {
    Loom* placed = platform::GameObject::Create("Dispatcher")->AddComponent<Loom>();
    EXPECT_EQ(Loom::Current(), placed);
    // No object named Loom means that the placed component was adopted and a second dispatcher was
    // not made beside it.
    EXPECT_EQ(platform::GameObject::Find("Loom"), nullptr);
    bool ran = false;
    Loom::QueueOnMainThread([&] { ran = true; });
    Frames(1);
    EXPECT_TRUE(ran);
}

TEST_F(LoomTest, NothingIsMadeWhileTheGameIsNotRunning) {
    platform::Application::SetPlaying(false);
    EXPECT_EQ(Loom::Current(), nullptr);
    EXPECT_EQ(scene->objectCount(), 0u);
    platform::Application::SetPlaying(true);
    // The earlier null result is not remembered: once the game is playing again, the same call
    // makes the dispatcher.
    EXPECT_NE(Loom::Current(), nullptr);
}

TEST_F(LoomTest, ActionsRunNextFrameInQueueOrderAndLateOnesWaitAFrame) {
    std::string ran;
    Loom::QueueOnMainThread([&] { ran += 'a'; });
    Loom::QueueOnMainThread([&] {
        ran += 'b';
        Loom::QueueOnMainThread([&] { ran += 'x'; });
        // A delay of -1 is already past, yet the action still waits for the next frame because it
        // was queued while this batch was running.
        Loom::QueueOnMainThread([&] { ran += 'y'; }, -1.0f);
    });
    Loom::QueueOnMainThread([&] { ran += 'c'; }, 0.0f);
    EXPECT_EQ(ran, "");
    Frames(1);
    EXPECT_EQ(ran, "abc");
    Frames(1);
    EXPECT_EQ(ran, "abcxy");
    Frames(3);
    EXPECT_EQ(ran, "abcxy");
}

TEST_F(LoomTest, DelaysCountGameTime) {
    Frames(3);
    const float due = Time::time() + 0.5f;
    float ranAt = -1, frameBefore = -1;
    float last = Time::time();
    Loom::QueueOnMainThread(
        [&] {
            ranAt = Time::time();
            frameBefore = last;
        },
        0.5f);
    bool negativeRan = false;
    Loom::QueueOnMainThread([&] { negativeRan = true; }, -0.25f);
    Frames(1);
    EXPECT_TRUE(negativeRan);
    // 0.5 s is 30 frames, so 60 is ample. Keeping the time before each frame lets the two checks
    // below pin the action to the first frame at or after its due time.
    for (int i = 0; i < 60 && ranAt < 0; ++i) {
        last = Time::time();
        Frames(1);
    }
    EXPECT_GE(ranAt, due);
    EXPECT_LT(frameBefore, due);

    // Stopped time holds the wait.
    bool held = false;
    Loom::QueueOnMainThread([&] { held = true; }, 0.1f);
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_FALSE(held);
    Time::setTimeScale(1);
    // 0.1 s is six frames of 1/60 s; the seventh leaves room for float rounding.
    Frames(7);
    EXPECT_TRUE(held);
}

TEST_F(LoomTest, DelayedItemsRunInQueueOrderWhenDueTogether) {
    std::string ran;
    // All three fall due within the next frame of 1/60 s.
    Loom::QueueOnMainThread([&] { ran += '1'; }, 0.015f);
    Loom::QueueOnMainThread([&] { ran += '2'; }, 0.005f);
    Loom::QueueOnMainThread([&] { ran += '3'; }, 0.010f);
    // 0.03 s lies beyond one frame (0.0167 s) but within two (0.0333 s).
    Loom::QueueOnMainThread([&] { ran += '4'; }, 0.03f);
    Frames(1);
    // Sorting by due time would give 231 here; the order of queueing wins.
    EXPECT_EQ(ran, "123");
    Frames(1);
    EXPECT_EQ(ran, "1234");
}

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
    std::string ran;
    Loom::QueueOnMainThread([&] { ran += 'a'; });
    Loom::QueueOnMainThread([] { throw std::runtime_error("boom in action"); });
    Loom::QueueOnMainThread([&] { ran += 'b'; });
    Loom::QueueOnMainThread([] { throw std::runtime_error("boom in delayed"); }, -1.0f);
    Loom::QueueOnMainThread([&] { ran += 'd'; }, -1.0f);
    Frames(1);
    EXPECT_EQ(ran, "abd");
    EXPECT_TRUE(log->HasError("boom in action"));
    EXPECT_TRUE(log->HasError("boom in delayed"));
}

TEST_F(LoomTest, ADisabledDispatcherIsGoneForGood) {
    bool ran = false;
    Loom* loom = Loom::Current();
    Loom::QueueOnMainThread([&] { ran = true; });
    loom->setEnabled(false);
    EXPECT_EQ(Loom::Current(), nullptr);
    loom->setEnabled(true);
    EXPECT_EQ(Loom::Current(), nullptr);
    // A misuse, but it must not crash: the action is dropped with a line.
    Loom::QueueOnMainThread([&] { ran = true; });
    EXPECT_TRUE(log->HasError("no dispatcher"));
    EXPECT_EQ(platform::GameObject::Find("Loom"), &loom->gameObject());
}

TEST_F(LoomTest, WorkersQueueOntoTheMainThreadInTheirOwnOrder) {
    constexpr int kWorkers = 6, kEach = 50;
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kWorkers);
    bool allOnMain = true;
    for (int w = 0; w < kWorkers; ++w)
        Loom::RunAsync([&, w] {
            for (int i = 0; i < kEach; ++i)
                Loom::QueueOnMainThread([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    seen[w].push_back(i);
                });
        });
    // Once the count is zero, all 300 actions (6 workers with 50 each) are in the queue, so a
    // single frame must run them. The vectors need no lock, since they are filled on the main
    // thread.
    ASSERT_TRUE(WaitFor([] { return Loom::numThreads.load() == 0; }));
    Frames(1);
    EXPECT_TRUE(allOnMain);
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), size_t(kEach)) << "worker " << w;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[w][i], i);
    }
}

TEST_F(LoomTest, AWorkersDelayCountsFromTheLastFrame) {
    Frames(10);
    float ranAt = -1;
    const float due = Time::time() + 0.2f;
    Loom::RunAsync([&] { Loom::QueueOnMainThread([&] { ranAt = Time::time(); }, 0.2f); });
    // Game time stands still during this wait, as no frame is stepped, so the worker's 0.2 s
    // starts from the same time as due.
    ASSERT_TRUE(WaitFor([] { return Loom::numThreads.load() == 0; }));
    Frames(30);
    EXPECT_GE(ranAt, due);
    EXPECT_LT(ranAt, due + 2.0f / 60.0f);
}

TEST_F(LoomTest, TheNinthActionWaitsForAFreeSlot) {
    std::counting_semaphore<64> gate(0);
    std::atomic<int> started{0};
    for (int i = 0; i < Loom::maxThreads; ++i)
        Loom::RunAsync([&] {
            ++started;
            gate.acquire();
        });
    ASSERT_TRUE(WaitFor([&] { return started.load() == Loom::maxThreads; }));
    EXPECT_EQ(Loom::numThreads.load(), Loom::maxThreads);

    std::atomic<bool> ninthQueued{false}, ninthRan{false};
    // RunAsync blocks its caller while no slot is free. Called from the test's own thread it would
    // hang, because the gate is opened further down.
    std::thread caller([&] {
        Loom::RunAsync([&] { ninthRan = true; });
        ninthQueued = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ninthQueued.load());
    EXPECT_FALSE(ninthRan.load());

    gate.release(1);
    // The ninth may run before its caller gets back from the call, so wait for both.
    EXPECT_TRUE(WaitFor([&] { return ninthRan.load() && ninthQueued.load(); }));
    // One worker has already passed the gate, so maxThreads - 1 still wait and one permit is left
    // over.
    gate.release(Loom::maxThreads);
    caller.join();
    EXPECT_TRUE(WaitFor([] { return Loom::numThreads.load() == 0; }));
}

TEST_F(LoomTest, AFailingWorkerIsSwallowedAndFreesItsSlot) {
    // Three times the limit: if a throwing worker kept its slot, the call after the first
    // maxThreads would block for good.
    for (int i = 0; i < 3 * Loom::maxThreads; ++i)
        Loom::RunAsync([] { throw std::runtime_error("worker failed"); });
    EXPECT_TRUE(WaitFor([] { return Loom::numThreads.load() == 0; }));
    EXPECT_TRUE(log->errors().empty());
}

}  // namespace
