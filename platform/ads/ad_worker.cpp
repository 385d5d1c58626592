/*
 * Runs timed jobs one after another on a single thread, against a clock that moves only when
 * AdvanceTo is called. Submit sorts a job into the queue, Run takes it once due, and its deliver
 * part waits in finished until TakeFinished collects it. One mutex guards all of this state and is
 * released only while work runs or a thread waits.
 */
#include "platform/ads/ad_worker.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace rs::ads::detail {

struct AdWorker::Impl {
    struct Job {
        double due;
        uint64_t order;  // jobs due together finish in the order they came
        std::function<void()> work;
        std::function<void()> deliver;
    };

    std::mutex mutex;
    std::condition_variable wake;                 // the worker waits on it
    std::condition_variable progress;             // WaitUntilCaughtUp waits on it
    std::vector<Job> queued;                      // guarded by mutex, earliest due last
    std::vector<std::function<void()>> finished;  // guarded by mutex
    double now = 0;                               // guarded by mutex
    uint64_t nextOrder = 0;                       // guarded by mutex
    bool busy = false;                            // guarded by mutex
    bool stopping = false;                        // guarded by mutex
    std::thread thread;

    // The caller must hold the mutex. Only the back needs a look, as it is the earliest job.
    bool HasDueJob() const { return !queued.empty() && queued.back().due <= now; }
    void Run();
};

void AdWorker::Impl::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || HasDueJob(); });
        if (stopping)
            return;
        Job job = std::move(queued.back());
        queued.pop_back();
        // Raised before the lock is let go: the job has already left the queue, and
        // WaitUntilCaughtUp would otherwise take it for finished.
        busy = true;
        lock.unlock();
        job.work();
        lock.lock();
        busy = false;
        // Stored before the waiters wake, so a caller back from WaitUntilCaughtUp finds this part
        // in TakeFinished.
        finished.push_back(std::move(job.deliver));
        progress.notify_all();
    }
}

AdWorker::AdWorker() : impl_(std::make_unique<Impl>()) {
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    // A job already running is waited for, and the thread is gone before the Impl it points to is
    // freed.
    impl_->thread.join();
}

void AdWorker::Submit(double due, std::function<void()> work, std::function<void()> deliver) {
    {
        std::lock_guard lock(impl_->mutex);
        Impl::Job job{due, impl_->nextOrder++, std::move(work), std::move(deliver)};
        // Sorted latest first, so the next job to run is at the back.
        auto later = [](const Impl::Job& a, const Impl::Job& b) {
            // Jobs due at 5, 3 and 3, submitted in that order, are stored as 5, third, second; the
            // second is at the back and runs first.
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        };
        auto at = std::upper_bound(impl_->queued.begin(), impl_->queued.end(), job, later);
        impl_->queued.insert(at, std::move(job));
    }
    impl_->wake.notify_all();
}

void AdWorker::AdvanceTo(double now) {
    {
        std::lock_guard lock(impl_->mutex);
        // The clock never runs backwards, even if an earlier moment is passed in.
        impl_->now = std::max(impl_->now, now);
    }
    impl_->wake.notify_all();
}

void AdWorker::WaitUntilCaughtUp() {
    std::unique_lock lock(impl_->mutex);
    impl_->progress.wait(lock, [&] { return !impl_->busy && !impl_->HasDueJob(); });
}

std::vector<std::function<void()>> AdWorker::TakeFinished() {
    std::vector<std::function<void()>> done;
    std::lock_guard lock(impl_->mutex);
    done.swap(impl_->finished);
    return done;
}

}  // namespace rs::ads::detail
