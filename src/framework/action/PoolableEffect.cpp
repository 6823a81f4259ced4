/*
 * Keeps a pooled effect dark between uses. Awake records the emitters and trails that are on in
 * the template and turns them off; PlayAt fetches a copy, places it, turns them back on and
 * restarts the particle systems; Repool darkens the copy again. One flag tracks the on or off
 * state, so repeated calls in the same direction do nothing.
 */
#include "framework/action/PoolableEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

namespace hf {
namespace {

// Reused by every PlayAt, so playing an effect allocates nothing once it has grown.
std::vector<ParticleSystem*>& Scratch() {
    // Shared between calls: the contents last only until the next PlayAt refills the vector.
    static std::vector<ParticleSystem*> systems;
    return systems;
}

} // namespace

void PoolableEffect::Awake() {
    // Must be true before the call at the end, which would otherwise return early and leave the
    // new copy emitting.
    m_EffectsEnabled = true;
    std::vector<ParticleSystem*> systems;
    sceneObject().GetComponentsInChildren(systems);
    // Emitters that are off in the template are not recorded, so TurnOnAllSystems cannot switch
    // them on by mistake.
    for (ParticleSystem* system : systems)
        if (system->emissionEnabled() && system->sceneObject().activeSelf())
            m_Systems.emplace_back(system);
    std::vector<TrailRenderer*> trails;
    sceneObject().GetComponentsInChildren(trails);
    for (TrailRenderer* trail : trails)
        if (trail->enabled() && trail->sceneObject().activeSelf())
            m_Trails.emplace_back(trail);
    TurnOffAllSystems();
}

// Unlike turning off, this clears nothing and leaves emission and the flag as they are.
void PoolableEffect::StopAll() {
    for (const Ref<ParticleSystem>& system : m_Systems)
        if (system)
            system->Stop();
}

void PoolableEffect::TurnOffAllSystems() {
    if (!m_EffectsEnabled)
        return;
    for (const Ref<ParticleSystem>& system : m_Systems)
        if (system) {
            system->Clear();
            system->SetEmissionEnabled(false);
        }
    for (const Ref<TrailRenderer>& trail : m_Trails)
        if (trail) {
            trail->Clear();
            trail->SetEnabled(false);
        }
    m_EffectsEnabled = false;
}

void PoolableEffect::TurnOnAllSystems() {
    if (m_EffectsEnabled)
        return;
    for (const Ref<ParticleSystem>& system : m_Systems)
        if (system) {
            system->Clear();
            system->SetEmissionEnabled(true);
        }
    for (const Ref<TrailRenderer>& trail : m_Trails)
        if (trail) {
            trail->Clear();
            trail->SetEnabled(true);
        }
    m_EffectsEnabled = true;
}

void PoolableEffect::Repool() {
    Poolable::Repool();
    TurnOffAllSystems();
}

SceneObject& PoolableEffect::PlayAt(const SceneObject& prefab, const Vector3& position,
                                    const Quaternion& rotation) {
    SceneObject& copy = Poolable::TryGetPoolable(prefab);
    // Detached before placement, so the position and rotation are set without a parent.
    copy.transform().SetParent(nullptr, true);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    // Emission has to be back on before the systems are played below.
    if (PoolableEffect* effect = copy.GetComponent<PoolableEffect>())
        effect->TurnOnAllSystems();
    std::vector<ParticleSystem*>& systems = Scratch();
    systems.clear();
    copy.GetComponentsInChildren(systems);
    for (ParticleSystem* system : systems) {
        // Stopping first makes a system that is already running start again.
        system->Stop();
        system->Play();
    }
    return copy;
}

} // namespace hf
