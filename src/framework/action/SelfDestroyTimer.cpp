/*
 * Builds its timer on the first enable and rewinds it on later ones, so an object reused from its
 * pool gets the full time again; Update feeds it frame time until OnTimeEnd runs.
 */
#include "framework/action/SelfDestroyTimer.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/Poolable.h"

namespace hf {

void SelfDestroyTimer::OnEnable() {
    if (m_Timer)
        m_Timer->Reset();
    else
        m_Timer.emplace(time, [this] { OnTimeEnd(); });
}

void SelfDestroyTimer::Update() {
    if (m_Timer)
        m_Timer->Tick(Time::Get().deltaTime);
}

void SelfDestroyTimer::OnTimeEnd() {
    death.Invoke();
    Poolable::TryPool(sceneObject());
    if (m_Timer)
        m_Timer->Reset();
}

} // namespace hf
