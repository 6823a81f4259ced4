/*
 * Passes an agent's requests on to the navigation system it belongs to and exposes its designer
 * fields. Each request tests m_System first, so without a system it does nothing or returns false.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationSystem.h"

namespace hf {

// Covers an agent that is destroyed while still registered.
NavMeshAgent::~NavMeshAgent() {
    if (m_System)
        m_System->Unregister(*this);
}

// With no navigation system found, the agent stays unregistered; nothing here tries again until
// the next enable.
void NavMeshAgent::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Find())
        system->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Leaves the crowd where it stands; the path is dropped.
    if (m_System)
        m_System->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    return m_System && m_System->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (m_System)
        m_System->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return m_System && m_System->Place(*this, position);
}

// Radius and height start at 0.01, so their ranges leave out zero.
void NavMeshAgent::Reflect(FieldVisitor& v) {
    v.Field("speed", speed, k_SpeedRange);
    v.Field("acceleration", acceleration, {0, 1.0e5});
    v.Field("angularSpeed", angularSpeed, {0, 1.0e5});
    v.Field("stoppingDistance", stoppingDistance, k_LengthRange);
    v.Field("radius", radius, {0.01, 10});
    v.Field("height", height, {0.01, 100});
    v.Field("areaMask", areaMask);
}

} // namespace hf
