// Timed routines: C++20 coroutines that wait seconds of game time or of real time, the next frame or the end of the
// frame.
// A routine belongs to a component and never outlives its object.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace lv {

class RoutineScheduler;

// RealSeconds counts real time: it runs on while the game is paused (a paused panel's own sounds).
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// The handle a component keeps to stop one of its routines later. Empty until a routine is started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Called by the awaitables; implemented by the scene's scheduler.
class RoutineScheduler {
public:
    virtual ~RoutineScheduler() = default;
    virtual void suspendRoutine(std::uint64_t id, WaitKind kind, float seconds) = 0;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->suspendRoutine(h.promise().id, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->suspendRoutine(h.promise().id, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().scheduler->suspendRoutine(h.promise().id, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->suspendRoutine(h.promise().id, WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

// co_await waitSeconds(3.1f);  co_await waitRealSeconds(0.35f);  co_await nextFrame();  co_await endOfFrame();
inline WaitSeconds waitSeconds(float s) {
    return WaitSeconds{s};
}
inline WaitRealSeconds waitRealSeconds(float s) {
    return WaitRealSeconds{s};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitEndOfFrame endOfFrame() {
    return {};
}

}  // namespace lv
