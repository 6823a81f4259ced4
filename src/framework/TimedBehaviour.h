#pragma once

#include "engine/scene/Component.h"
#include "framework/Timer.h"

#include <memory>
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
    // Ticks every timer that was running when the frame's walk began, last to first,
    // unless an earlier callback stopped it; one-shot timers leave the list when they fire.
    void Update() override;

    // Stops the timer held in `slot` and puts `fresh` there. The old timer may be the one
    // whose callback is running, so during the walk it is freed only when the walk ends.
    template <class T> T& ReplaceTimer(std::unique_ptr<T>& slot, std::unique_ptr<T> fresh) {
        if (slot) {
            StopTimer(*slot);
            Retire(std::move(slot));
        }
        slot = std::move(fresh);
        return *slot;
    }

    std::vector<Timer*> m_ActiveTimers;

private:
    void Retire(std::unique_ptr<Timer> timer);

    std::vector<Timer*> m_Walk; // the timers running when this frame's walk began
    std::vector<std::unique_ptr<Timer>> m_Retired;
    bool m_Walking = false;
};

} // namespace hf
