/*
 * Adds up elapsed time and runs the callback when the total reaches the set length; the result of
 * Tick tells the owner whether the timer is done.
 */
#include "framework/Timer.h"

#include <algorithm>

namespace hf {

Timer::Timer(float newTime, std::function<void()> onElapsed) : m_Callback(std::move(onElapsed)) {
    SetTime(newTime);
}

float Timer::normalizedProgress() const {
    return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f);
}

bool Timer::Tick(float deltaTime) {
    return AssessTime(deltaTime);
}

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_CurrentTime >= m_Time) {
        FireEvent();
        return true;
    }
    return false;
}

void Timer::FireEvent() {
    if (m_Callback)
        m_Callback();
}

void Timer::SetTime(float newTime) {
    // Zero, negative and NaN lengths become 0.1, so normalizedProgress never divides by zero.
    m_Time = newTime > 0.0f ? newTime : 0.1f;
}

// Returns false even after firing, so the owner keeps it running. The surplus is dropped: length
// 1.0 in steps of 0.4 fires at 1.2 and restarts from 0.
bool RepeatingTimer::Tick(float deltaTime) {
    if (AssessTime(deltaTime))
        m_CurrentTime = 0.0f;
    return false;
}

} // namespace hf
