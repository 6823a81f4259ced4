#pragma once

#include "engine/scene/Component.h"
#include "framework/Timer.h"

#include <vector>

namespace hf {

// A component that advances its running timers with the scaled frame time. Timers are
// owned by the subclass; the list only refers to them.
class TimedBehaviour : public Component {
public:
    void StartTimer(Timer& newTimer);
    // Removes the timer if running; its accumulated time stays.
    void PauseTimer(Timer& timer);
    // Resets the timer and removes it if running.
    void StopTimer(Timer& timer);
    bool IsRunning(const Timer& timer) const;

protected:
    // Ticks every timer, last to first; one-shot timers leave the list when they fire.
    void Update() override;

    std::vector<Timer*> m_ActiveTimers;
};

} // namespace hf
