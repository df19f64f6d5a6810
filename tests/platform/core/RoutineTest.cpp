// Stepwise routines as game code uses them.
#include "platform/core/Routine.h"

#include <gmock/gmock.h>

#include <functional>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/SceneFixture.h"

using namespace platform;
using testing::ElementsAre;
using testing_support::SceneTest;

namespace {

// Each routine leaves labels in steps, mostly ending in the frame number, so a test can check both
// the order and the frame in which a part ran.
class Runner : public Behaviour<Runner> {
  public:
    std::vector<std::string> steps;

    Routine Frames3() {
        steps.push_back("a" + std::to_string(Time::frameCount()));
        co_await WaitForNextFrame{};
        steps.push_back("b" + std::to_string(Time::frameCount()));
        co_await WaitForNextFrame{};
        steps.push_back("c" + std::to_string(Time::frameCount()));
    }
    Routine Seconds(float s) {
        co_await WaitForSeconds{s};
        steps.push_back("scaled" + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        steps.push_back("real" + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("eof" + std::to_string(Time::frameCount()));
    }
    // The inner routine is started in its own right, and awaiting its handle holds this one back
    // until it has ended.
    Routine Outer() {
        steps.push_back("outer-start");
        co_await StartCoroutine(Seconds(0.1f));
        steps.push_back("outer-end" + std::to_string(Time::frameCount()));
    }
    // Ticks are also counted outside the component, which may be gone by the time we look.
    inline static int ticks = 0;
    // Has no end of its own, so it goes on until it is stopped or its owner is switched off or
    // destroyed.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            ++ticks;
            co_await WaitForNextFrame{};
        }
    }
    // The wait puts the throw into a later frame, when the scene resumes the routine, and not into
    // the StartCoroutine call.
    Routine Throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine broke");
    }
    // Waits for another routine and notes how it ended.
    std::vector<RoutineEnd> ends;
    // Awaiting a handle gives the way the other routine ended, whether it finished, failed or was
    // stopped.
    Routine Await(RoutineHandle other) {
        ends.push_back(co_await other);
        steps.push_back("awaited" + std::to_string(Time::frameCount()));
    }
    // Takes a pointer because the handle does not exist until StartCoroutine returns. The first
    // wait gives the caller time to store it, and the variable must live until then.
    Routine StopsItself(RoutineHandle* self) {
        co_await WaitForNextFrame{};
        // Stopping does not cut off the code that is running; the routine ends at the wait that
        // follows, so "never" is not reached.
        StopCoroutine(*self);
        co_await WaitForNextFrame{};
        steps.push_back("never");
    }
    // Switches off its owner during its very first step, while StartCoroutine is still under way.
    Routine DeactivatesItself() {
        gameObject().SetActive(false);
        steps.push_back("after-deactivate");
        co_await WaitForNextFrame{};
        steps.push_back("never");
    }
};

struct RoutineTest : SceneTest {
    // The base goes first, because the object is created in the scene it sets up.
    void SetUp() override {
        SceneTest::SetUp();
        obj = GameObject::Create("runner");
        r = obj->AddComponent<Runner>();
    }
    GameObject* obj = nullptr;
    Runner* r = nullptr;
};

}  // namespace

// Started after frame 1, the routine runs up to its first wait inside StartCoroutine, giving "a1".
// Frames 2 and 3 give "b2" and "c3", and frame 4 finds nothing left to run.
TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    Frames(1);
    r->StartCoroutine(r->Frames3());
    EXPECT_THAT(r->steps, ElementsAre("a1"));
    Frames(3);
    EXPECT_THAT(r->steps, ElementsAre("a1", "b2", "c3"));
    EXPECT_EQ(scene->routines().Count(), 0u);
}

// Half a second is 30 frames. The realtime wait ends at frame 30 though the scale is 0; the scaled
// one gains nothing in the first 40 frames and needs 30 more, hence frame 70.
TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealtimeDoesNot) {
    r->StartCoroutine(r->Seconds(0.5f));
    r->StartCoroutine(r->Realtime(0.5f));
    Time::setTimeScale(0);
    Frames(40);
    EXPECT_THAT(r->steps, ElementsAre("real30"));
    Time::setTimeScale(1);
    Frames(30);
    EXPECT_THAT(r->steps, ElementsAre("real30", "scaled70"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Frames(1);
    // Started between frames 1 and 2, the wait ends at the close of frame 2, not one frame later.
    r->StartCoroutine(r->EndOfFrame());
    Frames(1);
    EXPECT_THAT(r->steps, ElementsAre("eof2"));
}

TEST_F(RoutineTest, WaitingForAnotherRoutinesEnd) {
    r->StartCoroutine(r->Outer());
    EXPECT_THAT(r->steps, ElementsAre("outer-start"));
    // The inner 0.1 s takes 6 frames, and the outer routine goes on in that same frame 6, not in
    // the next.
    Frames(10);
    EXPECT_THAT(r->steps, ElementsAre("outer-start", "scaled6", "outer-end6"));
}

TEST_F(RoutineTest, StopOneStopAllAndEndWithOwner) {
    RoutineHandle a = r->StartCoroutine(r->Forever());
    Frames(2);
    r->StopCoroutine(a);
    EXPECT_FALSE(scene->routines().IsRunning(a));
    Frames(2);
    // Three ticks: one at the start and one in each of the two frames before the stop.
    EXPECT_EQ(r->steps.size(), 3u);

    r->steps.clear();
    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Forever());
    r->StopAllCoroutines();
    Frames(2);
    // One tick from each routine as it started, and none after both were stopped.
    EXPECT_EQ(r->steps.size(), 2u);

    r->steps.clear();
    r->StartCoroutine(r->Forever());
    obj->SetActive(false);
    // Switching the object on again does not bring its routines back.
    obj->SetActive(true);
    Frames(2);
    EXPECT_EQ(r->steps.size(), 1u) << "deactivation ends the routine";

    Runner::ticks = 0;
    r->StartCoroutine(r->Forever());
    Destroy(obj);
    Frames(3);
    // The first tick comes at the start, the second in the frame that ends with the destroy. The
    // count is read from the static, since r is gone by now.
    EXPECT_EQ(Runner::ticks, 2) << "one more step in the frame of the destroy, then none";
    EXPECT_EQ(scene->routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectFailsWithAnError) {
    obj->SetActive(false);
    RoutineHandle h = r->StartCoroutine(r->Frames3());
    // The handle returned is empty, so a caller can test it, and none of the routine's code has
    // been needed for the check.
    EXPECT_FALSE(h);
    EXPECT_TRUE(log->HasError("inactive"));
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    r->StartCoroutine(r->DeactivatesItself());
    Frames(2);
    // The code after SetActive(false) still ran, up to the next wait.
    EXPECT_THAT(r->steps, ElementsAre("after-deactivate"));
    EXPECT_EQ(scene->routines().Count(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    r->StartCoroutine(r->Throws());
    Frames(2);
    EXPECT_TRUE(log->HasError("routine broke"));
    // A routine that threw is taken off the list like one that finished.
    EXPECT_EQ(scene->routines().Count(), 0u);
}

TEST_F(RoutineTest, AWaitingRoutineLearnsHowTheOtherEnded) {
    // The waiter lives on an object of its own, so that the other's owner can go.
    GameObject* waiterObj = GameObject::Create("waiter");
    Runner* w = waiterObj->AddComponent<Runner>();
    // Shared with the "stops itself" case, whose start function fills it before the first frame
    // runs.
    RoutineHandle self;
    struct Case {
        const char* name;
        // A function and not a ready handle, so each routine starts in its own turn of the loop
        // and not while the table is built.
        std::function<RoutineHandle()> start;
        std::function<void(RoutineHandle)> end;  // after a frame
        RoutineEnd expected;
    };
    const std::vector<Case> cases = {
        {"runs to its end", [&] { return r->StartCoroutine(r->Frames3()); }, nullptr,
         RoutineEnd::Finished},
        {"throws", [&] { return r->StartCoroutine(r->Throws()); }, nullptr, RoutineEnd::Failed},
        {"stopped", [&] { return r->StartCoroutine(r->Forever()); },
         [&](RoutineHandle h) { r->StopCoroutine(h); }, RoutineEnd::Stopped},
        {"stops itself", [&] { return self = r->StartCoroutine(r->StopsItself(&self)); }, nullptr,
         RoutineEnd::Stopped},
        {"owner deactivated", [&] { return r->StartCoroutine(r->Forever()); },
         [&](RoutineHandle) {
             obj->SetActive(false);
             // Active again, because the object is still needed below and an inactive one cannot
             // start routines.
             obj->SetActive(true);
         },
         RoutineEnd::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->ends.clear();
        RoutineHandle h = c.start();
        // The waiter starts before any frame has run, so it is already waiting when the routine
        // ends.
        w->StartCoroutine(w->Await(h));
        Frames(1);
        if (c.end) c.end(h);
        // With the frame before, this makes five, more than the two that Frames3 and StopsItself
        // need.
        Frames(4);
        EXPECT_THAT(w->ends, ElementsAre(c.expected));
        // The scene can still tell how a routine ended after it is gone.
        EXPECT_EQ(scene->routines().EndOf(h), c.expected);
        // Awaiting it again, once it has ended, gives the same at once.
        w->ends.clear();
        // No frame runs before the check, so an await on an ended routine must not suspend until
        // the next one.
        w->StartCoroutine(w->Await(h));
        EXPECT_THAT(w->ends, ElementsAre(c.expected));
    }

    w->ends.clear();
    w->StartCoroutine(w->Await(RoutineHandle{}));
    EXPECT_THAT(w->ends, ElementsAre(RoutineEnd::Unknown)) << "an empty handle waits for nothing";

    // Comes last, since obj and r do not outlive it; the waiter survives on its own object.
    RoutineHandle destroyed = r->StartCoroutine(r->Forever());
    w->ends.clear();
    w->StartCoroutine(w->Await(destroyed));
    Destroy(obj);
    Frames(2);
    EXPECT_THAT(w->ends, ElementsAre(RoutineEnd::Stopped)) << "its owner destroyed";
}

TEST_F(RoutineTest, WaitingGoesOnAfterAnotherSceneCameAndWent) {
    RoutineHandle slow = r->StartCoroutine(r->Seconds(0.5f));
    { Scene other; }  // a scene made and dropped while this one plays
    // The wait begins after the other scene has gone, so it must still find the slow routine in
    // the scene that is playing.
    r->StartCoroutine(r->Await(slow));
    Frames(10);
    EXPECT_TRUE(r->ends.empty()) << "still waiting: the slow routine runs on";
    // 35 frames in all, past the 30 that the half second takes. Both labels carry 30, so the
    // waiter resumed in the very frame the slow routine ended.
    Frames(25);
    EXPECT_THAT(r->ends, ElementsAre(RoutineEnd::Finished));
    EXPECT_THAT(r->steps, ElementsAre("scaled30", "awaited30"));
}
