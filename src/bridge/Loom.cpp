#include "bridge/Loom.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/ThreadPool.h"
#include "platform/core/Time.h"

namespace {

// Set on the pool's threads while they run a Loom action: they must never make
// scene objects.
thread_local bool t_loomWorker = false;

void RunLogged(const Loom::Action& action) {
    try {
        action();
    } catch (const std::exception& e) {
        platform::Debug::LogError(e.what());
    } catch (...) {
        platform::Debug::LogError("Loom: unknown error in a queued action");
    }
}

}  // namespace

struct LoomStatics {
    static void Reset() {
        // Workers still running from an earlier case would otherwise count
        // against the cap of the next one; give them a moment to finish.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Loom::numThreads.load() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Loom::_current.reset();
        Loom::initialized = false;
        {
            std::lock_guard lock(Loom::currentListsLock);
            Loom::currentLists.reset();
        }
        Loom::mainThread = std::thread::id();
        Loom::frameTime = 0;
    }
};

PELLORA_STATIC_RESET({ LoomStatics::Reset(); });

bool Loom::OnMainThread() {
    const std::thread::id main = mainThread.load();
    if (main == std::thread::id()) return !t_loomWorker;  // no dispatcher has been made yet
    return main == std::this_thread::get_id();
}

void Loom::Initialize() {
    if (initialized || !platform::Application::isPlaying() || !OnMainThread()) return;
    platform::GameObject* go = platform::GameObject::Create("Loom");
    if (!go) return;  // no scene yet
    initialized = true;
    go->AddComponent<Loom>();
}

Loom* Loom::Current() {
    Initialize();
    return _current.get();
}

std::shared_ptr<Loom::Lists> Loom::CurrentLists() {
    if (OnMainThread()) Initialize();
    std::lock_guard lock(currentListsLock);
    return currentLists;
}

void Loom::QueueOnMainThread(Action action) {
    QueueOnMainThread(std::move(action), 0.0f);
}

void Loom::QueueOnMainThread(Action action, float time) {
    std::shared_ptr<Lists> lists = CurrentLists();
    if (!lists) {
        platform::Debug::LogError("Loom: no dispatcher to queue on; the action is dropped");
        return;
    }
    if (time == 0.0f) {
        std::lock_guard lock(lists->actionsLock);
        lists->_actions.push_back(std::move(action));
    } else {
        // The engine's clock belongs to the main thread; workers use the time of the last frame.
        const float now = OnMainThread() ? platform::Time::time() : frameTime.load();
        std::lock_guard lock(lists->delayedLock);
        lists->_delayed.push_back({now + time, std::move(action)});
    }
}

void Loom::RunAsync(Action a) {
    Initialize();
    // Not atomic with the increment: callers racing here may pass the cap together.
    while (numThreads.load() >= maxThreads)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++numThreads;
    platform::ThreadPool::Shared().Submit([a = std::move(a)] { RunAction(a); });
}

void Loom::RunAction(const Action& action) {
    t_loomWorker = true;
    try {
        action();
    } catch (...) {
        // A worker's failure is its own business.
    }
    t_loomWorker = false;
    --numThreads;
}

void Loom::Awake() {
    _current = this;
    initialized = true;
    mainThread = std::this_thread::get_id();
    frameTime = platform::Time::time();
    std::lock_guard lock(currentListsLock);
    currentLists = lists_;
}

void Loom::OnDisable() {
    if (_current != this) return;
    _current.reset();
    std::lock_guard lock(currentListsLock);
    if (currentLists == lists_) currentLists.reset();
}

void Loom::Update() {
    const float now = platform::Time::time();
    frameTime = now;
    Lists& lists = *lists_;
    size_t delayedBefore;
    {
        std::lock_guard lock(lists.actionsLock);
        _currentActions.clear();
        _currentActions.swap(lists._actions);
    }
    {
        // Items added by this frame's actions wait for the next frame.
        std::lock_guard lock(lists.delayedLock);
        delayedBefore = lists._delayed.size();
    }
    // One failing action is logged and the rest of the batch still runs:
    // they were taken off the queue and would be lost otherwise.
    for (const Action& action : _currentActions) RunLogged(action);

    {
        std::lock_guard lock(lists.delayedLock);
        _currentDelayed.clear();
        auto& delayed = lists._delayed;
        size_t kept = 0;
        for (size_t i = 0; i < delayed.size(); ++i) {
            if (i < delayedBefore && delayed[i].time <= now)
                _currentDelayed.push_back(std::move(delayed[i]));
            else if (kept != i)
                delayed[kept++] = std::move(delayed[i]);
            else
                ++kept;
        }
        delayed.resize(kept);
    }
    for (const DelayedQueueItem& item : _currentDelayed) RunLogged(item.action);
}
