#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class AsyncOperation;
class Behaviour;

// What a suspended coroutine waits for before it resumes.
struct CoroutineWait {
    enum class Kind { NextFrame, Frames, Seconds, RealSeconds, EndOfFrame, Until, Operation, Coroutine };
    Kind kind = Kind::NextFrame;
    double until = 0;   // game time (Seconds), real time (RealSeconds)
    int64_t frame = 0;  // frame after which it resumes (NextFrame, Frames)
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    uint32_t coroutine = 0;  // id of the coroutine waited for
};

// The return type of a timed sequence: `Coroutine Blink() { co_await WaitForSeconds(1); ... }`.
// It is started on a behaviour with StartCoroutine, which takes it over.
class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;
        std::exception_ptr failure;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    Handle Release() {
        Handle handle = handle_;
        handle_ = nullptr;
        return handle;
    }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names a started coroutine, to stop it or to wait for its end (`co_await StartCoroutine(Other())`).
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(uint32_t id) : id_(id) {}
    uint32_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Coroutine::Handle waiting) const;
    void await_resume() const {}

private:
    uint32_t id_ = 0;
};

namespace Detail {
struct WaitAwaiter {
    CoroutineWait wait;
    bool await_ready() const { return false; }
    void await_suspend(Coroutine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const {}
};
}  // namespace Detail

// Waits: each is used as `co_await Wait...(...)`. A wait built from a value that owns memory (a function capturing a
// shared pointer, an operation) is named first — `auto ready = WaitUntil(f); co_await ready;` — because GCC 12
// destroys such temporaries of a co_await expression twice.
Detail::WaitAwaiter NextFrame();
Detail::WaitAwaiter WaitFrames(int frames);
Detail::WaitAwaiter WaitForSeconds(float seconds);          // game time: stands still at time scale 0
Detail::WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time
Detail::WaitAwaiter WaitForEndOfFrame();
Detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
Detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
Detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

// The scheduler behind StartCoroutine; the runtime drives it.
class Coroutines {
public:
    static CoroutineHandle Start(Behaviour& owner, Coroutine coroutine);
    static void Stop(CoroutineHandle handle);
    static void StopAll(const Behaviour& owner);
    // Resumes the coroutines whose wait is over (end-of-frame waits only when `endOfFrame`).
    static void Resume(bool endOfFrame);
    static void Clear();
    static size_t Count();
};

}  // namespace Engine
