// Work over a list of puzzles on several threads, for the module's batch forms; the calls run
// without the interpreter's lock.
#pragma once

#include <cstddef>
#include <functional>

namespace tessarin::python {

// Calls work(i) for every i below size on up to threads threads, each taking a few indices at
// a time. When calls throw, the exception of the lowest index is thrown again once every
// thread has ended, so the error a batch raises does not depend on the threads.
void run_batch(std::size_t size, int threads, const std::function<void(std::size_t)>& work);

// The threads a batch uses when none is given: one for each processor this process may use.
int default_threads();

// A test hook that shows a batch's threads busy at once: once armed for n threads, each thread
// of the next batches waits before its first puzzle until n threads are waiting, or until
// the seconds given have passed. met() says whether n threads did meet; arming again resets
// it, and arming for 0 threads disarms it.
void arm_rendezvous(int threads, double seconds);
bool rendezvous_met();

}  // namespace tessarin::python
