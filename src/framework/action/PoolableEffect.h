#pragma once

#include "framework/Poolable.h"

#include <vector>

namespace hf {

class ParticleSystem;
class TrailRenderer;

// A pooled effect whose particle emitters and trails switch on and off as one, cleared
// each time, so a reused copy never shows what it emitted in its last use. Only the
// emitters and trails that are on in the template are controlled.
class PoolableEffect : public Poolable {
public:
    void StopAll();
    void TurnOffAllSystems();
    void TurnOnAllSystems();
    void Repool() override;

    // A copy of `prefab` (pooled when it can be) at `position`, facing `rotation`, with
    // its emitters on and every particle system started afresh.
    static SceneObject& PlayAt(const SceneObject& prefab, const Vector3& position,
                               const Quaternion& rotation = glm::identity<Quaternion>());

protected:
    void Awake() override;

private:
    std::vector<Ref<ParticleSystem>> m_Systems;
    std::vector<Ref<TrailRenderer>> m_Trails;
    bool m_EffectsEnabled = true;
};

} // namespace hf
