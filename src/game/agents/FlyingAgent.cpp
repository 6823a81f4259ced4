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

// Where the landing trace heads, from just above the agent.
constexpr Vector3 k_LandingTraceTarget{0.0f, -1.0f, 0.0f};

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

    NavigationSystem* navigation = NavigationSystem::Find();
    NavMeshHit hit;
    if (navigation &&
        navigation->Raycast(t.position() + Axis::Up, k_LandingTraceTarget, navMeshMask(), hit)) {
        if (NavMeshAgent* mover = navigationAgent())
            mover->SetEnabled(true);
        NavigateTo(m_Destination);
        state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    } else {
        m_CurrentWaitTime = m_WaitTime;
    }
}

} // namespace hf
