#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/handle.h"

class RunningRoutine;

// A procedure that waits across frames: a coroutine handed to Component::StartRoutine.
//
// g++ 12 miscompiles temporaries, `?:` and `if` around co_await: give each co_await a statement of its own on named
// locals, take parameters by value, and write no capturing coroutine lambdas.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        double wakeAt = 0;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend class RunningRoutine;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// `co_await Seconds(0.5f);` resumes in the first later frame by which that much game time has passed.
class Seconds : public std::suspend_always {
public:
    explicit Seconds(double seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Frame frame) const;

private:
    double seconds_;
};

inline Seconds NextFrame() {
    return Seconds(0);
}

// A started routine, for stopping it or waiting for it. Harmless when empty or once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Handle<RunningRoutine> routine) : routine_(routine) {}

    bool IsRunning() const;
    // From inside the routine itself this takes effect at its next wait.
    void Stop() const;

private:
    Handle<RunningRoutine> routine_;
};
