#include "game/agents/FlyingAgent.h"

#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"

namespace hf {

void FlyingAgent::OnEnable() {
    Agent::OnEnable();
    if (AudioSource* source = flyingAgentSound.Get(); source && flyingAgentSoundClip)
        source->PlayOneShot(*flyingAgentSoundClip);
}

namespace {

// The landing probe starts this far above the agent and reaches this far below its start,
// so mesh up to a metre under the agent's feet counts.
constexpr float k_LandingProbeHeight = 1.0f;
constexpr float k_LandingProbeDepth = 2.0f;

} // namespace

void FlyingAgent::PathUpdate() {
    switch (state) {
    case State::OnCompletePath:
        OnCompletePathUpdate();
        break;
    case State::OnPartialPath:
        OnPartialPathUpdate();
        break;
    case State::PushingThrough:
        PushingThrough();
        break;
    case State::Attacking:
    case State::PathComplete:
        break;
    }
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        state = State::OnCompletePath;
        return;
    }
    NavMeshAgent* nav = navigationAgent();
    // A path still being computed says nothing yet about how close the agent can get.
    if (!nav || nav->pathPending() || !isAtDestination())
        return;
    nav->SetEnabled(false);
    m_CurrentWaitTime = m_WaitTime;
    state = State::PushingThrough;
}

void FlyingAgent::PushingThrough() {
    const float dt = Time::Get().deltaTime;
    m_CurrentWaitTime -= dt;
    Transform& t = transform();
    t.LookAt(m_Destination);
    const NavMeshAgent* nav = navigationAgent();
    const float speed = nav ? nav->speed : 0.0f;
    t.SetPosition(t.position() + t.forward() * (speed * dt));
    if (m_CurrentWaitTime > 0.0f)
        return;

    if (IsOverNavMesh()) {
        if (NavMeshAgent* mover = navigationAgent())
            mover->SetEnabled(true);
        NavigateTo(m_Destination);
        state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    } else {
        m_CurrentWaitTime = m_WaitTime;
    }
}

bool FlyingAgent::IsOverNavMesh() const {
    NavigationSystem* navigation = NavigationSystem::Find();
    const Vector3 probe = transform().position() + Axis::Up * k_LandingProbeHeight;
    NavMeshHit hit;
    if (!navigation || !navigation->SamplePosition(probe, k_LandingProbeDepth, navMeshMask(), hit))
        return false;
    // Over a carved hole the nearest mesh lies beside the agent, at the hole's edge.
    const Vector2 aside(hit.position.x - probe.x, hit.position.z - probe.z);
    return hit.position.y <= probe.y && glm::dot(aside, aside) < 1e-6f;
}

} // namespace hf
