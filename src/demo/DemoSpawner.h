#pragma once

#include "framework/Poolable.h"
#include "framework/TimedBehaviour.h"

#include <deque>
#include <memory>

namespace hf {

// Demo behaviour: every `interval` seconds takes a copy of `prefab` from the pools,
// places it on a circle around this object, and returns the oldest copy once more
// than `maxAlive` are out.
class DemoSpawner : public TimedBehaviour {
public:
    Ref<SceneObject> prefab;
    float interval = 0.5f;
    float radius = 4.0f;
    std::int32_t maxAlive = 6;

    std::int32_t spawned() const { return m_Spawned; }
    size_t alive() const { return m_Alive.size(); }

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SpawnOne();

    std::unique_ptr<RepeatingTimer> m_Timer;
    std::deque<Ref<SceneObject>> m_Alive;
    std::int32_t m_Spawned = 0;
};

} // namespace hf
