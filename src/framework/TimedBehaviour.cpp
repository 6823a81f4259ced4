#include "framework/TimedBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace hf {

bool TimedBehaviour::IsRunning(const Timer& timer) const {
    return std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &timer) != m_ActiveTimers.end();
}

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (IsRunning(newTimer)) {
        Log::Warning("Timer already exists!");
        return;
    }
    m_ActiveTimers.push_back(&newTimer);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
    std::erase(m_ActiveTimers, &timer);
}

void TimedBehaviour::StopTimer(Timer& timer) {
    timer.Reset();
    PauseTimer(timer);
}

void TimedBehaviour::Update() {
    const float deltaTime = Time::Get().deltaTime;
    for (size_t i = m_ActiveTimers.size(); i-- > 0;) {
        if (i >= m_ActiveTimers.size())
            continue; // a callback stopped more than its own timer
        Timer* timer = m_ActiveTimers[i];
        if (timer->Tick(deltaTime))
            StopTimer(*timer);
    }
}

} // namespace hf
