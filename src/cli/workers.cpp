// The worker threads: one lock per batch taken or handed back, none while answering.
#include "cli/workers.h"

#include <sched.h>

#include <system_error>

namespace tessarin::cli {

int available_processors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Falls back to one processor when the mask cannot be read, for instance when the kernel's
    // mask is larger than cpu_set_t.
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    const int count = CPU_COUNT(&allowed);
    return count > 0 ? count : 1;
}

std::vector<std::thread> start_threads(int count, const std::function<void()>& body, int& error) {
    error = 0;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        try {
            threads.emplace_back(body);
        } catch (const std::system_error& failure) {
            error = failure.code().value();
            break;  // the next would fail the same way
        }
    }
    return threads;
}

Workers::Workers(int threads, std::function<void(Batch&)> answer) : answer_(std::move(answer)) {
    if (threads <= 1) return;
    int error = 0;
    // The first threads already run while threads_ is being assigned, so work() must not touch
    // threads_.
    threads_ = start_threads(
        threads, [this] { work(); }, error);
    if (threads_.empty()) start_error_ = error;
}

// Batches not yet begun are dropped, but a thread in the middle of one finishes it before join()
// returns.
Workers::~Workers() {
    {
        const std::lock_guard lock{mutex_};
        stopping_ = true;
        waiting_.clear();  // a run that stops early wants no more answers
    }
    wanted_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

// The job is shared by order_, which fixes the order of return, and waiting_, from which a thread
// picks it. Without threads it is answered before give() returns.
void Workers::give(std::unique_ptr<Batch> batch) {
    auto job = std::make_shared<Job>();
    job->batch = std::move(batch);
    order_.push_back(job);
    if (threads_.empty()) {
        answer_(*job->batch);
        job->done = true;
        return;
    }
    {
        const std::lock_guard lock{mutex_};
        waiting_.push_back(std::move(job));
    }
    wanted_.notify_one();
}

std::unique_ptr<Batch> Workers::take_oldest() {
    if (order_.empty()) return nullptr;
    const std::shared_ptr<Job> job = std::move(order_.front());
    order_.pop_front();
    if (!threads_.empty()) {
        std::unique_lock lock{mutex_};
        // done is read under the mutex that work() sets it under, which also makes the finished
        // output visible to the caller.
        answered_.wait(lock, [&] { return job->done; });
    }
    return std::move(job->batch);
}

std::unique_ptr<Batch> Workers::take_oldest_if_done() {
    if (order_.empty()) return nullptr;
    if (!threads_.empty()) {
        const std::lock_guard lock{mutex_};
        if (!order_.front()->done) return nullptr;
    }
    // Only the caller removes from order_ and done never goes back to false, so this call does not
    // wait.
    return take_oldest();
}

void Workers::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock{mutex_};
            wanted_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            // An empty queue after the wait can only mean stopping.
            if (waiting_.empty()) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        answer_(*job->batch);
        {
            const std::lock_guard lock{mutex_};
            job->done = true;
        }
        // Any job may have finished, so the caller checks its own job's flag again on waking.
        answered_.notify_all();
    }
}

}  // namespace tessarin::cli
