// Threads that answer batches, handed back in the order they were given so that the output of
// any number of threads is the output of one. With one thread the batches are answered at once
// on the caller's own, so that -j 1 times one core and nothing else; so are they when no thread
// can be started at all.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/batch.h"

namespace tessarin::cli {

// The processors this process may run on.
int available_processors();

// Starts up to count threads running the body, as many as the system lets it start: a thread
// that cannot be made (no address space for its stack, a limit on processes) is no error, the
// work is shared among those that could be. error gets the reason of the first that failed, or
// 0.
std::vector<std::thread> start_threads(int count, const std::function<void()>& body, int& error);

class Workers {
  public:
    // answer fills a batch's output (and timing); it runs on several threads at once, so it
    // must not touch anything shared.
    Workers(int threads, std::function<void(Batch&)> answer);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // The reason no thread could be started when more than one were asked for and none could
    // (the batches are then answered on the caller's thread); 0 otherwise.
    int start_error() const { return start_error_; }

    // Batches given and not yet taken back.
    std::size_t in_flight() const { return order_.size(); }
    // Whether as many batches are in flight as the threads should have ahead of them.
    bool full() const { return order_.size() >= std::max<std::size_t>(1, 2 * threads_.size()); }

    void give(std::unique_ptr<Batch> batch);
    // The oldest batch given, once answered; null when none is in flight.
    std::unique_ptr<Batch> take_oldest();
    // The oldest batch given if it is answered already; null otherwise.
    std::unique_ptr<Batch> take_oldest_if_done();

  private:
    struct Job {
        std::unique_ptr<Batch> batch;
        bool done = false;
    };
    void work();

    std::function<void(Batch&)> answer_;
    std::deque<std::shared_ptr<Job>> order_;  // the caller's alone
    std::mutex mutex_;
    std::condition_variable wanted_;    // a job waits, or the threads are to stop
    std::condition_variable answered_;  // a job is done
    std::deque<std::shared_ptr<Job>> waiting_;
    bool stopping_ = false;
    int start_error_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace tessarin::cli
