#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationSystem.h"

namespace hf {

NavMeshAgent::~NavMeshAgent() {
    if (m_System)
        m_System->Unregister(*this);
}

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

void NavMeshAgent::Reflect(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("acceleration", acceleration);
    v.Field("angularSpeed", angularSpeed);
    v.Field("stoppingDistance", stoppingDistance);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("areaMask", areaMask);
}

} // namespace hf
