#pragma once

#include <functional>

namespace hf {

// Counts game time up to a limit and then runs its callback. A time of 0 or less
// becomes 0.1 s.
class Timer {
public:
    Timer(float newTime, std::function<void()> onElapsed);
    virtual ~Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    float normalizedProgress() const;
    // True when the timer fired on this tick. A one-shot timer ticked again after firing
    // fires again on every tick until Reset; its owners stop ticking it once it fired.
    virtual bool Tick(float deltaTime);
    bool AssessTime(float deltaTime);
    void Reset() { m_CurrentTime = 0.0f; }
    void FireEvent();
    // The time accumulated so far is kept.
    void SetTime(float newTime);

    float time() const { return m_Time; }
    float currentTime() const { return m_CurrentTime; }

protected:
    std::function<void()> m_Callback;
    float m_Time = 0.1f;
    float m_CurrentTime = 0.0f;
};

// Fires at most once per tick and starts again from 0; time beyond the limit is discarded.
class RepeatingTimer : public Timer {
public:
    using Timer::Timer;
    // Always false: a repeating timer never asks to be removed.
    bool Tick(float deltaTime) override;
};

} // namespace hf
