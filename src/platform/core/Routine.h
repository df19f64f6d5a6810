#pragma once
// Stepwise routines: C++20 coroutines owned by a component and run by the frame
// loop. Starting one runs its first step at once; it then waits one frame,
// seconds of scaled or real time, the end of the frame, or another routine.
// A routine ends with its owner's object (destroyed or deactivated).
//
// Every routine ends one of three ways: it finished (ran to its end), it
// failed (an error escaped it; the error is logged) or it was stopped (by
// StopCoroutine, or because its owner went). A routine that waits for another
// learns which:
//
//   RoutineEnd end = co_await StartCoroutine(Spin());
//   if (end == RoutineEnd::Failed) ...;
//
//   Routine DelayReturn(Ref<GameObject> piece, float t) {
//       co_await WaitForSeconds{t};
//       if (piece) ...;
//   }
//   StartCoroutine(DelayReturn(obj, 0.5f));
//
// Take parameters by value: a reference parameter outlives its caller's frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SlotMap.h"

namespace platform {

class Component;

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// How a routine ended. Unknown: the scheduler no longer knows (the handle was
// empty, or the routine ended so long ago that its slot has since served
// another routine to its end).
enum class RoutineEnd : uint8_t { Finished, Failed, Stopped, Unknown };

class RoutineScheduler;

enum class RoutineWait : uint8_t { None, Frame, Seconds, Realtime, EndOfFrame, Routine };

class Routine {
  public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double until = 0;
        int suspendFrame = 0;
        RoutineHandle awaited;
        RoutineEnd awaitedEnd = RoutineEnd::Unknown;
        bool failed = false;
        // The owner's scene's scheduler, set when the routine starts.
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys the frame once it sees the routine done.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from size-class free lists so that a warm game allocates nothing.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Frames for count more routines of the same kind as sample (made for the
    // purpose and never started), so that a peak of them allocates nothing.
    static void StockFrames(Routine sample, size_t count);

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// co_await WaitForNextFrame{};
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// co_await WaitForSeconds{0.5f}; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// co_await otherRoutine; goes on once that routine has ended, and gives how.
struct WaitForRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine; }
    // Goes straight on when the routine has ended already.
    bool await_suspend(Routine::Handle h) noexcept;
    RoutineEnd await_resume() const noexcept;

    Routine::promise_type* waiter = nullptr;
    RoutineEnd endedBefore = RoutineEnd::Unknown;
};
inline WaitForRoutine operator co_await(RoutineHandle r) noexcept {
    return {r};
}

// Runs every routine of a scene; each scene has its own, and a routine reaches
// it through its owner's scene. Iteration works on the slots present when a
// pass starts, so routines started during a pass wait for the next one.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle h) const;
    // How the routine ended; nothing while it runs or once it is forgotten.
    std::optional<RoutineEnd> EndOf(RoutineHandle h) const;
    size_t Count() const { return slots_.size(); }

    // Frame loop phases: frame and time waits, then end-of-frame waits.
    void ResumeTimed();
    void ResumeEndOfFrame();

  private:
    struct Slot {
        Routine::Handle h;
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        bool running = false;
        bool stopRequested = false;
        // Another routine has waited for this one: its end wakes the waiters.
        // Most routines nobody waits for end without a look at the others.
        bool awaited = false;
    };
    // The last routine that ended in a slot, and how.
    struct Ended {
        uint32_t generation = 0;
        RoutineEnd end = RoutineEnd::Unknown;
    };
    void Resume(uint32_t slot);
    void Finish(uint32_t slot, RoutineEnd end);
    void WakeWaitersOf(RoutineHandle done, RoutineEnd end);
    bool ReadyToWake(const Slot& s) const;
    friend struct WaitForRoutine;
    void MarkAwaited(RoutineHandle r);

    SlotMap<Slot, RoutineHandle> slots_;
    std::vector<Ended> ended_;  // by slot
};

}  // namespace platform
