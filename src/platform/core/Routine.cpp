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
constexpr size_t kClasses = 64;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

RoutineScheduler* g_current = nullptr;

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) return ::operator new(size);
    auto& head = FreeLists()[c];
    if (!head) {
        // A new peak of routines of this size: room for a whole batch of them
        // at once, so a game that keeps going seldom meets another peak.
        // Frames are never given back, so the batches live as long as the game.
        constexpr size_t kBatch = 32;
        static std::vector<void*> batches;
        char* batch = static_cast<char*>(::operator new(c * kClass * kBatch));
        batches.push_back(batch);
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
    size_t c = (size + kClass - 1) / kClass;
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[c];
    FreeLists()[c] = n;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    } catch (...) {
        Debug::LogError("routine failed with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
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
    p.suspendFrame = Time::frameCount();
}
void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Seconds;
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
bool WaitForRoutine::await_ready() const noexcept {
    return !g_current || !g_current->IsRunning(routine);
}
void WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Routine;
    p.awaited = routine;
    p.suspendFrame = Time::frameCount();
}

RoutineScheduler::RoutineScheduler() {
    slots_.reserve(256);
    slots_.push_back({});  // slot 0 stays empty so a zero handle is no routine
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || !owner->gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object is inactive");
        h.destroy();
        return {};
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.h = h;
    s.owner = owner;
    s.ownerRaw = owner;
    s.running = false;
    ++live_;
    RoutineHandle id{slot, s.generation};
    Resume(slot);  // the first step runs at once
    return id;
}

bool RoutineScheduler::IsRunning(RoutineHandle r) const {
    return r.slot != 0 && r.slot < slots_.size() && slots_[r.slot].h &&
           !slots_[r.slot].stopRequested && slots_[r.slot].generation == r.generation;
}

void RoutineScheduler::Resume(uint32_t slot) {
    Routine::Handle h = slots_[slot].h;
    h.promise().wait = RoutineWait::None;
    slots_[slot].running = true;
    h.resume();
    // The routine may have started others: slots_ may have grown, so look up again.
    Slot& s = slots_[slot];
    s.running = false;
    if (h.done() || s.stopRequested) Finish(slot);
}

void RoutineScheduler::Finish(uint32_t slot) {
    Slot& s = slots_[slot];
    // A routine stopped from inside its own step is still on the stack: its frame
    // goes when that step suspends.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    RoutineHandle done{slot, s.generation};
    Routine::Handle h = s.h;
    s.h = {};
    s.stopRequested = false;
    s.owner.reset();
    s.ownerRaw = nullptr;
    s.running = false;
    ++s.generation;
    free_.push_back(slot);
    --live_;
    h.destroy();
    WakeWaitersOf(done);
}

void RoutineScheduler::WakeWaitersOf(RoutineHandle done) {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.h && !s.running && s.h.promise().wait == RoutineWait::Routine &&
            s.h.promise().awaited == done)
            Resume(i);
    }
}

void RoutineScheduler::Stop(RoutineHandle r) {
    if (IsRunning(r)) Finish(r.slot);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].h && slots_[i].ownerRaw == owner) Finish(i);
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].h) Finish(i);
}

bool RoutineScheduler::ReadyToWake(const Slot& s) const {
    const auto& p = s.h.promise();
    if (p.suspendFrame >= Time::frameCount()) return false;
    switch (p.wait) {
        case RoutineWait::Frame: return true;
        case RoutineWait::Seconds: return Time::timeAsDouble() >= p.until;
        case RoutineWait::Realtime: return double(Time::realtimeSinceStartup()) >= p.until;
        default: return false;
    }
}

void RoutineScheduler::ResumeTimed() {
    const uint32_t n = uint32_t(slots_.size());
    for (uint32_t i = 1; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.h || s.running || s.stopRequested) continue;
        if (!s.owner) {  // owner destroyed without telling us
            Finish(i);
            continue;
        }
        if (ReadyToWake(s)) Resume(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const uint32_t n = uint32_t(slots_.size());
    for (uint32_t i = 1; i < n; ++i) {
        Slot& s = slots_[i];
        if (s.h && !s.running && s.h.promise().wait == RoutineWait::EndOfFrame) Resume(i);
    }
}

}  // namespace platform
