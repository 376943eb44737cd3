// The batch runner: threads claiming indices from one counter, errors kept by index.
#include "batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/workers.h"

namespace tessarin::python {

namespace {

// Indices a thread claims at once: few enough that a run of slow puzzles is shared out, many
// enough that the counter is not fought over.
constexpr std::size_t kClaim = 16;

struct Rendezvous {
    std::mutex lock;
    std::condition_variable all_here;
    std::atomic<bool> armed{false};
    int expected = 0;
    int arrived = 0;
    std::chrono::duration<double> wait{0};
    bool met = false;

    void arrive() {
        std::unique_lock held(lock);
        if (++arrived >= expected) {
            met = true;
            all_here.notify_all();
            return;
        }
        // One that gave up waits no more, so a later thread does not meet it.
        if (!all_here.wait_for(held, wait, [this] { return met; })) --arrived;
    }
};

Rendezvous& rendezvous() {
    static Rendezvous shared;
    return shared;
}

// The error of the lowest index so far, shared by the threads of one batch.
class FirstError {
  public:
    void note(std::size_t index, std::exception_ptr error) {
        const std::lock_guard held(lock_);
        if (index < index_) {
            index_ = index;
            error_ = std::move(error);
        }
        lowest_.store(index_, std::memory_order_relaxed);
    }
    // Indices past an error need no work: their answers are never returned.
    bool beyond(std::size_t index) const { return index > lowest_.load(std::memory_order_relaxed); }
    void rethrow() const {
        if (error_) std::rethrow_exception(error_);
    }

  private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::mutex lock_;
    std::size_t index_ = kNone;
    std::atomic<std::size_t> lowest_{kNone};
    std::exception_ptr error_;
};

}  // namespace

int default_threads() {
    return cli::available_processors();
}

void run_batch(std::size_t size, int threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    FirstError first_error;
    const auto run = [&] {
        if (rendezvous().armed.load()) rendezvous().arrive();
        for (;;) {
            const std::size_t begin = next.fetch_add(kClaim);
            if (begin >= size) return;
            const std::size_t end = std::min(size, begin + kClaim);
            for (std::size_t index = begin; index < end && !first_error.beyond(index); ++index) {
                try {
                    work(index);
                } catch (...) {
                    first_error.note(index, std::current_exception());
                }
            }
        }
    };
    const auto wanted = static_cast<std::size_t>(std::max(threads, 1));
    const std::size_t count = std::min(wanted, std::max<std::size_t>(size, 1));
    std::vector<std::jthread> helpers;
    helpers.reserve(count - 1);
    for (std::size_t helper = 1; helper < count; ++helper) helpers.emplace_back(run);
    run();
    helpers.clear();  // joins them
    first_error.rethrow();
}

void arm_rendezvous(int threads, double seconds) {
    Rendezvous& shared = rendezvous();
    const std::lock_guard held(shared.lock);
    shared.expected = threads;
    shared.wait = std::chrono::duration<double>(seconds);
    shared.arrived = 0;
    shared.met = false;
    shared.armed.store(threads > 0);
}

bool rendezvous_met() {
    Rendezvous& shared = rendezvous();
    const std::lock_guard held(shared.lock);
    return shared.met;
}

}  // namespace tessarin::python
