/*
 * Queues callables in a mutex-guarded vector that RunPosted empties and runs. Posting, draining
 * and dropping each take the lock, but no callable runs while it is held.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/SafeCall.h"

namespace Engine {

namespace {
// Captured while the program's static objects are built, which happens on its first thread.
const std::thread::id mainThreadId = std::this_thread::get_id();

std::mutex postedMutex;
std::vector<std::function<void()>> posted;
}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThreadId;
}

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void MainThread::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex);
        batch.swap(posted);
    }
    // The lock is free again here, so work may itself call Post; the new piece lands in the
    // emptied vector.
    for (auto& work : batch)
        SafeRun("work posted to the main thread", work);
}

void MainThread::DropPosted() {
    // Declared before the lock, so it is destroyed after the unlock and the destructors of
    // captured state run without holding the mutex.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(postedMutex);
    dropped.swap(posted);
}

}  // namespace Engine
