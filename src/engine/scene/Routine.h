#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace hf {

class Component;

// Awaitables for routines.
struct WaitForSeconds {
    float seconds; // game time: stops while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds; // unscaled time
};
struct WaitForNextFrame {};

using RoutineId = std::uint64_t;

// A coroutine that a component runs across frames:
//     Routine Blink() { Hide(); co_await WaitForSeconds{1.0f}; Show(); }
//     StartRoutine(Blink());
class Routine {
public:
    struct promise_type {
        double wakeAt = 0.0;
        bool realtime = false;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitForNextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool done() const { return !m_Handle || m_Handle.done(); }
    Handle handle() const { return m_Handle; }

private:
    void Destroy() {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// Runs the routines of all components: each resumes once its wait is over, after the
// per-frame updates. A routine whose owner is gone is dropped.
class RoutineScheduler {
public:
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void ResumeDue(double gameTime, double realTime);
    size_t count() const { return m_Running.size() + m_Incoming.size(); }

private:
    struct Running {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;
    };
    // Runs a routine up to its next wait; false when it has finished.
    static bool Advance(Running& running);
    template <class F> void ForEach(F f) {
        for (Running& r : m_Running)
            f(r);
        for (Running& r : m_Incoming)
            f(r);
    }

    std::vector<Running> m_Running;
    std::vector<Running> m_Incoming; // started while a resume pass runs
    bool m_Resuming = false;
    RoutineId m_NextId = 0;
};

} // namespace hf
