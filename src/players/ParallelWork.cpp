/*
 * Runs one work function at the same time on one thread per core that QThread reports, with at
 * least one thread. Each thread's first exception is caught and kept, and only after every thread
 * has joined is it thrown again in the caller.
 */
#include "players/ParallelWork.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace talvo {

void RunOnAllCores(const std::function<void()>& work) {
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto guarded = [&] {
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    try {
        for (int t = 0; t < std::max(QThread::idealThreadCount(), 1); ++t)
            threads.emplace_back(guarded);
    } catch (const std::system_error&) {
        // No more threads to be had: those that started do all the work.
    }
    // If not even one thread could be started, the caller runs the work itself, so the work is
    // never left undone.
    if (threads.empty())
        guarded();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace talvo
