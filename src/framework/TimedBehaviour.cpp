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

void TimedBehaviour::Retire(std::unique_ptr<Timer> timer) {
    if (m_Walking)
        m_Retired.push_back(std::move(timer));
}

void TimedBehaviour::Update() {
    const float deltaTime = Time::Get().deltaTime;
    // Callbacks may stop, start or replace timers of this list: walk a copy, and keep
    // replaced timers alive until the walk is over.
    m_Walk.assign(m_ActiveTimers.begin(), m_ActiveTimers.end());
    m_Walking = true;
    struct EndOfWalk { // also when a callback throws
        TimedBehaviour& self;
        ~EndOfWalk() {
            self.m_Walking = false;
            self.m_Retired.clear();
        }
    } endOfWalk{*this};
    for (size_t i = m_Walk.size(); i-- > 0;) {
        Timer* timer = m_Walk[i];
        if (!IsRunning(*timer))
            continue; // stopped by an earlier callback of this walk
        if (timer->Tick(deltaTime))
            StopTimer(*timer);
    }
}

} // namespace hf
