#include "game/level/TimedLevelIntro.h"

#include "engine/core/Time.h"

namespace hf {

void TimedLevelIntro::Awake() {
    m_Timer = std::make_unique<Timer>(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::Update() {
    // Dropped once fired, so the intro completes exactly once.
    if (m_Timer && m_Timer->Tick(Time::Get().deltaTime))
        m_Timer.reset();
}

} // namespace hf
