/*
 * Runs the coroutines of behaviours from one shared list. Start takes over the coroutine frame,
 * lists it and runs it to its first wait; the wait functions describe what to wait for, and Resume
 * tests that description with IsDue and calls StepAt once it is met. Resume serves two kinds of
 * pass: with endOfFrame true it takes only WaitForEndOfFrame, otherwise the other waits. Handles
 * carry ids instead of pointers, so one for a finished coroutine simply finds nothing.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
struct Entry {
    uint32_t id;
    Behaviour* owner;
    Coroutine::Handle handle;
    bool running = false;
    bool stopped = false;
};

// In start order; finished entries keep their place (with no handle) until the next compaction, so indices stay
// valid while coroutines start others.
std::vector<Entry> entries;
// Starts at 1 because id 0 stands for a handle without a coroutine.
uint32_t nextId = 1;

// The pointer holds only until another coroutine is started, since that can move the list.
Entry* FindEntry(uint32_t id) {
    for (auto& entry : entries) {
        if (entry.id == id && entry.handle)
            return &entry;
    }
    return nullptr;
}

void Finish(Entry& entry) {
    entry.handle.destroy();
    entry.handle = nullptr;
}

bool IsDue(const CoroutineWait& wait, bool endOfFrame) {
    using Kind = CoroutineWait::Kind;
    if (wait.kind == Kind::EndOfFrame)
        return endOfFrame;
    if (endOfFrame)
        return false;
    switch (wait.kind) {
        case Kind::NextFrame:
        case Kind::Frames:
            return Time::frameCount() > wait.frame;
        case Kind::Seconds:
            return Detail::timeState.time >= wait.until;
        case Kind::RealSeconds:
            return Detail::timeState.realtimeSinceStartup >= wait.until;
        case Kind::Until:
            return wait.condition();
        case Kind::Operation:
            // A missing operation counts as finished, so the waiter does not hang.
            return !wait.operation || wait.operation->isDone();
        case Kind::Coroutine:
            // A finished coroutine loses its handle at once: a waiter later in the list can resume
            // in the same pass, an earlier one in the next.
            return !CoroutineHandle(wait.coroutine).IsRunning();
        case Kind::EndOfFrame:
            break;
    }
    return false;
}

// Runs one step of the coroutine at `index`: up to its next wait or its end.
void StepAt(size_t index) {
    Coroutine::Handle handle = entries[index].handle;
    entries[index].running = true;
    handle.resume();
    // Looked up again, because the step may have started coroutines and so reallocated the list.
    Entry& entry = entries[index];
    entry.running = false;
    // Rethrown only to get at the message; the exception ends this coroutine and goes no further.
    if (auto failure = handle.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in coroutine of '") + entry.owner->name() + "': " + error.what());
        } catch (...) {
            Log::Error(std::string("Exception in coroutine of '") + entry.owner->name() + "': unknown exception");
        }
        Finish(entry);
        return;
    }
    // A stop requested during the step is carried out here, as a frame must not be destroyed while
    // its code is running.
    if (handle.done() || entry.stopped)
        Finish(entry);
}
}  // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_)
        handle_.destroy();
}

bool CoroutineHandle::IsRunning() const {
    return id_ != 0 && FindEntry(id_) != nullptr;
}

// Stores the id and nothing more: the awaited coroutine knows no waiters, and IsDue polls for its
// end.
void CoroutineHandle::await_suspend(Coroutine::Handle waiting) const {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Coroutine;
    wait.coroutine = id_;
    waiting.promise().wait = std::move(wait);
}

Detail::WaitAwaiter NextFrame() {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::NextFrame;
    wait.frame = Time::frameCount();
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitFrames(int frames) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Frames;
    // WaitFrames(3) in frame 10 stores 12, and frameCount() > 12 first holds in frame 13. Counts
    // below 1 are treated as 1.
    wait.frame = Time::frameCount() + std::max(frames, 1) - 1;
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitForSeconds(float seconds) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Seconds;
    // At time 10 a wait of 2.5 seconds is met in the first ordinary pass whose time is at least
    // 12.5, so it can last part of a frame longer.
    wait.until = Detail::timeState.time + seconds;
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::RealSeconds;
    wait.until = Detail::timeState.realtimeSinceStartup + seconds;
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitForEndOfFrame() {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::EndOfFrame;
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Until;
    wait.condition = std::move(condition);
    return {std::move(wait)};
}

Detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

Detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    CoroutineWait wait;
    wait.kind = CoroutineWait::Kind::Operation;
    wait.operation = std::move(operation);
    return {std::move(wait)};
}

CoroutineHandle Coroutines::Start(Behaviour& owner, Coroutine coroutine) {
    // From here on the frame belongs to the list, or is destroyed below when the owner cannot run
    // it.
    Coroutine::Handle handle = coroutine.Release();
    if (!handle)
        return {};
    if (!owner.gameObject().activeInHierarchy() || !owner.IsAlive()) {
        Log::Warning("Coroutine not started: '" + owner.name() + "' is inactive");
        handle.destroy();
        return {};
    }
    uint32_t id = nextId++;
    entries.push_back({id, &owner, handle});
    StepAt(entries.size() - 1);
    // The coroutine may already have ended in its first step; the handle then reports that it is
    // not running.
    return CoroutineHandle(id);
}

void Coroutines::Stop(CoroutineHandle coroutine) {
    Entry* entry = FindEntry(coroutine.id());
    if (!entry)
        return;
    if (entry->running) {
        entry->stopped = true;  // finishes its current step, never resumes
    } else {
        Finish(*entry);
    }
}

void Coroutines::StopAll(const Behaviour& owner) {
    for (auto& entry : entries) {
        // Going through Stop lets a coroutine stop all those of its own owner: it is only marked
        // and finishes its step.
        if (entry.owner == &owner && entry.handle)
            Stop(CoroutineHandle(entry.id));
    }
}

void Coroutines::Resume(bool endOfFrame) {
    // Coroutines started during the pass lie past `count`; they had their first step in Start and
    // wait for the next pass.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (!entry.handle || entry.running || entry.stopped)
            continue;
        if (IsDue(entry.handle.promise().wait, endOfFrame))
            StepAt(i);
    }
    // Finished entries go only now, when the loop no longer relies on their indices.
    std::erase_if(entries, [](const Entry& entry) { return !entry.handle; });
}

void Coroutines::Clear() {
    for (auto& entry : entries) {
        if (entry.handle)
            entry.handle.destroy();
    }
    // nextId keeps counting, so a handle from before the clear does not match a coroutine started
    // after it.
    entries.clear();
}

size_t Coroutines::Count() {
    return std::count_if(entries.begin(), entries.end(), [](const Entry& entry) { return entry.handle != nullptr; });
}

}  // namespace Engine
