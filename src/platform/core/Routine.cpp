/*
 * Runs coroutines for components, from frame storage to waking and ending. Start gives a routine a
 * slot and runs its first step; awaiters record in the promise what it waits for, and the two
 * scans resume it when that is due. Endings of started routines go through Finish, which records
 * the outcome, frees the frame and wakes waiters. A resumed step may start or stop other routines,
 * so slot pointers do not outlive a resume. The frame lists have no lock, so frames must be made
 * and freed on one thread.
 */
#include "platform/core/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Free lists of coroutine frames in 64-byte size classes up to 4 KiB.
constexpr size_t kClass = 64;
// Classes 1 to 63 are pooled, so the largest pooled block is 63 * 64 = 4032 bytes; bigger frames
// use the global heap.
constexpr size_t kClasses = 64;
// A free block holds the link in its own first bytes, so the lists need no memory besides the
// blocks.
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

}  // namespace

namespace {
// The size of the frame made last, for StockFrames.
size_t g_lastFrameSize = 0;
}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    g_lastFrameSize = size;
    // Rounds up to whole classes: 200 bytes gives class 4, a block of 256.
    size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) return ::operator new(size);
    auto& head = FreeLists()[c];
    if (!head) {
        // A new peak of routines of this size: room for a whole batch of them
        // at once, so a game that keeps going seldom meets another peak.
        // Frames are never given back, so the batches live as long as the game.
        constexpr size_t kBatch = 64;
        static std::vector<void*> batches = [] {
            std::vector<void*> v;
            v.reserve(256);
            return v;
        }();
        char* batch = static_cast<char*>(::operator new(c* kClass* kBatch));
        batches.push_back(batch);
        // Linking from the back makes the list hand out blocks in rising address order.
        for (size_t i = kBatch; i-- > 0;) {
            auto* n = reinterpret_cast<FreeNode*>(batch + i * c * kClass);
            n->next = head;
            head = n;
        }
    }
    FreeNode* n = head;
    head = n->next;
    return n;
}

void Routine::promise_type::operator delete(void* p, size_t size) {
    // The same rounding as in operator new, so a block returns to the list it came from; the two
    // must stay alike.
    size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c];
    FreeLists()[c] = n;
}

void Routine::StockFrames(Routine sample, size_t count) {
    if (!sample.h_) return;
    // The size is that of the frame made last, so the sample must be the latest routine created
    // before this call.
    const size_t c = (g_lastFrameSize + kClass - 1) / kClass;
    if (c >= kClasses || count == 0) return;
    // Kept for the life of the game, as the batches are.
    char* block = static_cast<char*>(::operator new(c* kClass* count));
    auto& head = FreeLists()[c];
    for (size_t i = count; i-- > 0;) {
        auto* n = reinterpret_cast<FreeNode*>(block + i * c * kClass);
        n->next = head;
        head = n;
    }
}

void Routine::promise_type::unhandled_exception() {
    // Resume reads this flag to tell a failed end from a normal one.
    failed = true;
    try {
        // Rethrowing the current exception is how its type is found; neither handler lets it go
        // further.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    } catch (...) {
        Debug::LogError("routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed and the source emptied, so each frame keeps one
        // owner.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Frame;
    // ReadyToWake compares this with the current frame, so a routine that suspends during a scan
    // is not resumed again by it.
    p.suspendFrame = Time::frameCount();
}
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Seconds;
    // The deadline is fixed at suspension. Even a wait of 0 seconds lasts until a later frame
    // because of suspendFrame.
    p.until = Time::timeAsDouble() + seconds;
    p.suspendFrame = Time::frameCount();
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Realtime;
    p.until = double(Time::realtimeSinceStartup()) + seconds;
    p.suspendFrame = Time::frameCount();
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::EndOfFrame;
    p.suspendFrame = Time::frameCount();
}
bool WaitForRoutine::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    RoutineScheduler* s = p.scheduler;
    if (!s || !s->IsRunning(routine)) {
        // The outcome is Unknown without a scheduler or when the slot's record belongs to a later
        // routine.
        endedBefore = s ? s->EndOf(routine).value_or(RoutineEnd::Unknown) : RoutineEnd::Unknown;
        // Returning false carries on without suspending, as no later ending would wake this
        // routine.
        return false;
    }
    // Lets Finish skip the search for waiters when nobody waits.
    s->MarkAwaited(routine);
    p.wait = RoutineWait::Routine;
    p.awaited = routine;
    p.awaitedEnd = RoutineEnd::Unknown;
    p.suspendFrame = Time::frameCount();
    // The promise lives in the suspended coroutine's frame, so it is still there when await_resume
    // reads the outcome from it.
    waiter = &p;
    return true;
}

RoutineEnd WaitForRoutine::await_resume() const noexcept {
    return waiter ? waiter->awaitedEnd : endedBefore;
}

RoutineScheduler::RoutineScheduler() {
    slots_.reserve(256);
    ended_.reserve(257);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    // The frame now belongs to this function, so the refusal below has to destroy it by hand.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || !owner->gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object is inactive");
        h.destroy();
        return {};
    }
    h.promise().scheduler = this;
    const RoutineHandle id = slots_.Insert(Slot{h, owner, owner, false, false});
    // Finish writes to ended_ by slot without a bounds check, and the first step may already
    // finish, so the table grows before Resume.
    if (ended_.size() < slots_.slotEnd()) ended_.resize(slots_.slotEnd());
    Resume(id.slot);  // the first step runs at once
    return id;
}

bool RoutineScheduler::IsRunning(RoutineHandle r) const {
    const Slot* s = slots_.Get(r);
    return s && !s->stopRequested;
}

std::optional<RoutineEnd> RoutineScheduler::EndOf(RoutineHandle r) const {
    // A routine asked to stop during its own step counts as stopped already, though its slot is
    // still held.
    if (const Slot* s = slots_.Get(r))
        return s->stopRequested ? std::optional(RoutineEnd::Stopped) : std::nullopt;
    // Each slot remembers only its latest ending: asked about generation 2 after generation 3 has
    // ended there, the answer is empty.
    if (r && r.slot < ended_.size() && ended_[r.slot].generation == r.generation)
        return ended_[r.slot].end;
    return std::nullopt;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Routine::Handle h = slots_.AtSlot(slot)->h;
    // The old wait is over; the next awaiter sets a new one, and a stale value could let a scan
    // wake the routine wrongly.
    h.promise().wait = RoutineWait::None;
    slots_.AtSlot(slot)->running = true;
    h.resume();
    // The routine may have started others: the table may have grown, so look up again.
    Slot& s = *slots_.AtSlot(slot);
    s.running = false;
    // A stop request wins over the step's own result, even if the routine also ran to its end or
    // failed.
    if (s.stopRequested)
        Finish(slot, RoutineEnd::Stopped);
    else if (h.done())
        Finish(slot, h.promise().failed ? RoutineEnd::Failed : RoutineEnd::Finished);
}

void RoutineScheduler::MarkAwaited(RoutineHandle r) {
    if (Slot* s = slots_.Get(r)) s->awaited = true;
}

void RoutineScheduler::Finish(uint32_t slot, RoutineEnd end) {
    Slot& s = *slots_.AtSlot(slot);
    // A routine stopped from inside its own step is still on the stack: its frame
    // goes when that step suspends.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    // Everything needed later is copied out first, since the slot's contents are gone after Erase.
    const RoutineHandle done = slots_.HandleAt(slot);
    Routine::Handle h = s.h;
    const bool awaited = s.awaited;
    slots_.Erase(done);
    // Slot and outcome are settled before the frame is destroyed, so destructors of its locals
    // that ask about this routine find it ended.
    ended_[slot] = {done.generation, end};
    h.destroy();
    if (awaited) WakeWaitersOf(done, end);
}

void RoutineScheduler::WakeWaitersOf(RoutineHandle done, RoutineEnd end) {
    // Slot 0 stands for the empty handle, so scans start at 1. The end is read anew each turn
    // because a woken waiter may start routines.
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i) {
        Slot* s = slots_.AtSlot(i);
        if (s && !s->running && s->h.promise().wait == RoutineWait::Routine &&
            s->h.promise().awaited == done) {
            s->h.promise().awaitedEnd = end;
            Resume(i);
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle r) {
    // A handle to an ended routine, or to one already stopping, is ignored.
    if (IsRunning(r)) Finish(r.slot, RoutineEnd::Stopped);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // The raw pointer is compared because the owner's Ref may read as empty by now. A routine
    // stopping its own owner's routines is only marked here and ends when its step suspends.
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i)
        if (const Slot* s = slots_.AtSlot(i); s && s->ownerRaw == owner)
            Finish(i, RoutineEnd::Stopped);
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 1; i < slots_.slotEnd(); ++i)
        if (slots_.AtSlot(i)) Finish(i, RoutineEnd::Stopped);
}

bool RoutineScheduler::ReadyToWake(const Slot& s) const {
    const auto& p = s.h.promise();
    // Suspended in frame 10, a routine can wake in frame 11 at the earliest, whatever its deadline
    // says.
    if (p.suspendFrame >= Time::frameCount()) return false;
    switch (p.wait) {
        case RoutineWait::Frame:
            return true;
        case RoutineWait::Seconds:
            return Time::timeAsDouble() >= p.until;
        case RoutineWait::Realtime:
            return double(Time::realtimeSinceStartup()) >= p.until;
        // Waits for another routine are ended by WakeWaitersOf, and end-of-frame waits by
        // ResumeEndOfFrame.
        default:
            return false;
    }
}

void RoutineScheduler::ResumeTimed() {
    // With the end fixed, slots added during the scan wait for the next one; a routine started in
    // a reused lower slot is held back by its suspendFrame.
    const uint32_t n = slots_.slotEnd();
    for (uint32_t i = 1; i < n; ++i) {
        Slot* s = slots_.AtSlot(i);
        if (!s || s->running || s->stopRequested) continue;
        if (!s->owner) {  // owner destroyed without telling us
            Finish(i, RoutineEnd::Stopped);
            continue;
        }
        if (ReadyToWake(*s)) Resume(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const uint32_t n = slots_.slotEnd();
    for (uint32_t i = 1; i < n; ++i) {
        Slot* s = slots_.AtSlot(i);
        // No frame check is needed: the scan passes each slot once, so a routine that waits for
        // the end of the frame again stays until the next call.
        if (s && !s->running && s->h.promise().wait == RoutineWait::EndOfFrame) Resume(i);
    }
}

}  // namespace platform
