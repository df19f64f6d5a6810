#pragma once
// Hands work from worker threads to the main thread, at once or after a delay
// in game time, and runs actions on the shared thread pool with a cap on how
// many are in flight. Queued work runs once a frame, in queue order.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Component.h"

class Loom : public platform::Behaviour<Loom> {
  public:
    using Action = std::function<void()>;

    struct DelayedQueueItem {
        float time = 0;  // scaled engine time at which the item is due
        Action action;
    };

    // Cap on worker actions queued or running at once.
    static constexpr int maxThreads = 8;
    static inline std::atomic<int> numThreads{0};

    // The dispatcher, made on first use on the main thread; empty once it was
    // disabled, and for good.
    static Loom* Current();
    static void Initialize();

    // From any thread.
    static void QueueOnMainThread(Action action);
    // A time other than 0 waits that many seconds of game time (a negative one
    // runs in the next frame).
    static void QueueOnMainThread(Action action, float time);
    // Waits while maxThreads actions are in flight. The pool owns its threads,
    // so no handle comes back.
    static void RunAsync(Action a);

    Loom() = default;
    // A copied dispatcher gets lists of its own.
    Loom(const Loom& other) : Behaviour(other) {}

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    friend struct LoomStatics;

    // The lists live apart from the component so that a worker that holds
    // them while the dispatcher goes never writes into freed memory.
    struct Lists {
        std::mutex actionsLock;
        std::vector<Action> _actions;
        std::mutex delayedLock;
        std::vector<DelayedQueueItem> _delayed;
    };

    static void RunAction(const Action& action);
    // The lists of the current dispatcher, or empty; safe from any thread.
    static std::shared_ptr<Lists> CurrentLists();
    static bool OnMainThread();

    static inline platform::Ref<Loom> _current;
    static inline std::atomic<bool> initialized{false};
    // What workers may see of the current dispatcher: its lists, the main
    // thread and the engine time of the last frame.
    static inline std::mutex currentListsLock;
    static inline std::shared_ptr<Lists> currentLists;
    static inline std::atomic<std::thread::id> mainThread{};
    static inline std::atomic<float> frameTime{0};

    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
    std::vector<Action> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};
