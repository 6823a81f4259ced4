/*
 * A repeating timer set up in Start calls SpawnOne, and m_Alive queues the copies in the order
 * they came out, so the front is the oldest.
 */
#include "demo/DemoSpawner.h"

#include "engine/core/Log.h"

#include <cmath>

namespace hf {

void DemoSpawner::Reflect(FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("interval", interval, k_SecondsRange);
    v.Field("radius", radius, k_LengthRange);
    v.Field("maxAlive", maxAlive, {0, 10000});
}

void DemoSpawner::Start() {
    m_Timer = std::make_unique<RepeatingTimer>(interval, [this] { SpawnOne(); });
    StartTimer(*m_Timer);
}

void DemoSpawner::OnDestroy() {
    // The timer's callback holds this object, so it must not go on after it; m_Timer is null if
    // Start never ran.
    if (m_Timer)
        StopTimer(*m_Timer);
}

void DemoSpawner::SpawnOne() {
    if (!prefab) {
        Log::Warning("[DEMO] No prefab to spawn");
        return;
    }
    SceneObject& copy = Poolable::TryGetPoolable(*prefab);
    // 0.9 radians is about 52 degrees, so seven copies go roughly once round the circle.
    const float angle = static_cast<float>(m_Spawned) * 0.9f;
    copy.transform().SetPosition(transform().position() +
                                 Vector3(std::cos(angle), 0.5f, std::sin(angle)) * radius);
    m_Alive.emplace_back(&copy);
    ++m_Spawned;
    // With maxAlive 0 the copy just placed goes straight back.
    while (static_cast<std::int32_t>(m_Alive.size()) > maxAlive) {
        if (SceneObject* oldest = m_Alive.front().Get())
            Poolable::TryPool(*oldest);
        m_Alive.pop_front();
    }
}

} // namespace hf
