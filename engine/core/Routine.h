#pragma once
// Timed routines as C++20 coroutines. A routine starts eagerly: calling the
// coroutine function runs it up to its first co_await. The awaitables below
// record what it waits for; the engine's scheduler resumes it after the frame's
// updates once the wait is over.
//
//   eng::Routine Blink() { show(); co_await eng::Wait(0.5f); hide(); }
//   startRoutine("Blink", Blink());
#include "engine/core/Coroutine.h"

#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, Frames, ScaledSeconds, RealSeconds, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0.0;             // frames or seconds
    std::function<bool()> condition; // for Until
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits this many seconds of scaled game time (time scale 0 holds it).
inline detail::WaitAwaiter Wait(float seconds) { return {{WaitKind::ScaledSeconds, seconds, {}}}; }
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::Frames, 1, {}}}; }
inline detail::WaitAwaiter WaitFrames(int frames) { return {{WaitKind::Frames, double(frames), {}}}; }
// Waits real (unscaled) seconds, for menus that run while the game is paused.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
// Resumes on the first frame the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> cond)
{
    return {{WaitKind::Until, 0, std::move(cond)}};
}

} // namespace eng
