/*
 * Runs submitted work on a fixed set of threads sharing one mutex-guarded queue: Submit wakes a
 * worker, and Run takes items from the front and calls them outside the lock.
 */
#include "platform/core/ThreadPool.h"

namespace platform {

ThreadPool::ThreadPool(unsigned workers) {
    if (workers == 0) workers = 1;
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
}

void ThreadPool::Submit(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    cv_.notify_one();
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tests the queue, not stopping_: once the destructor sets the flag, workers still
            // take items until none are left.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

ThreadPool& ThreadPool::Shared() {
    // More workers than the dispatcher's cap, so capped work never starves.
    static ThreadPool pool(10);
    return pool;
}

}  // namespace platform
