/*
 * Walks an enemy from node to node and manages its pooled lives. Initialize counts it in and
 * starts it, GetNextNode picks each following node, and Remove counts it out and returns it to the
 * pool. Update runs the kind's own path logic, then repairs a missing path. The remembered
 * destination is what lets a dropped or lost request be made again.
 */
#include "game/agents/Agent.h"

#include "engine/core/RunRecorder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "framework/Poolable.h"
#include "framework/action/AttackCredit.h"
#include "game/level/LevelManager.h"

namespace hf {

void Agent::Reflect(FieldVisitor& v) {
    Targetable::Reflect(v);
    v.Field("appliedEffectOffset", appliedEffectOffset);
    v.Field("appliedEffectScale", appliedEffectScale, {0, 1000});
}

void Agent::Awake() {
    Targetable::Awake();
    LazyLoad();
    // A pooled copy only moves once a wave has placed and initialised it. Its navigation
    // agent knows its velocity, so it has none to estimate from its moves.
    if (NavMeshAgent* nav = m_NavigationAgent.Get()) {
        nav->SetEnabled(false);
        SkipFixedUpdate();
    }
}

// Each lookup repeats only while its reference is empty, so repeated calls are cheap. The speed is
// read just once, when the navigation agent is found; reading it later could record a slowed speed
// as the original.
void Agent::LazyLoad() {
    if (!m_NavigationAgent) {
        m_NavigationAgent.Reset(GetComponent<NavMeshAgent>());
        if (NavMeshAgent* nav = m_NavigationAgent.Get())
            originalMovementSpeed = nav->speed;
    }
    if (!m_LevelManager && LevelManager::instanceExists())
        m_LevelManager = LevelManager::instance();
}

Vector3 Agent::velocity() const {
    const NavMeshAgent* nav = m_NavigationAgent.Get();
    return nav ? nav->velocity() : Targetable::velocity();
}

std::uint32_t Agent::navMeshMask() const {
    const NavMeshAgent* nav = m_NavigationAgent.Get();
    return nav ? nav->areaMask : 0u;
}

bool Agent::isPathBlocked() const {
    const NavMeshAgent* nav = m_NavigationAgent.Get();
    return nav && nav->pathStatus() == NavMeshPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    const NavMeshAgent* nav = m_NavigationAgent.Get();
    return nav && nav->remainingDistance() <= nav->stoppingDistance;
}

void Agent::Initialize() {
    ResetPositionData();
    LazyLoad();
    configuration.SetHealth(configuration.maxHealth);
    // Lets Remove work again for this life.
    m_Removed = false;
    state = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    if (NavMeshAgent* nav = m_NavigationAgent.Get()) {
        nav->SetEnabled(true);
        nav->SetStopped(false);
    }
    if (LevelManager* level = m_LevelManager.Get())
        level->IncrementNumberOfEnemies();
}

// At the last node the agent is stopped before the arrival is announced, so listeners find it
// halted.
void Agent::GetNextNode(Node& currentlyEnteredNode) {
    if (m_CurrentNode.Raw() != &currentlyEnteredNode)
        return;
    Node* current = m_CurrentNode.Get();
    if (!current) {
        Log::Error("Cannot find current node");
        return;
    }
    if (Node* next = current->GetNextNode()) {
        SetNode(*next);
        MoveToNode();
        return;
    }
    if (NavMeshAgent* nav = m_NavigationAgent.Get(); nav && nav->enabled())
        nav->SetStopped(true);
    HandleDestinationReached();
}

// Needs a current node, which is dereferenced unchecked; GetNextNode sets one first. A node at
// height 2 with area point (5, 0, 7) gives (5, 2, 7).
void Agent::MoveToNode() {
    const Node& node = *m_CurrentNode;
    const Vector3 point = node.GetRandomPointInNodeArea();
    // The node's own height: area points may lie off the walkable surface.
    m_Destination = Vector3(point.x, node.transform().position().y, point.z);
    NavigateTo(m_Destination);
}

void Agent::NavigateTo(const Vector3& point) {
    LazyLoad();
    NavMeshAgent* nav = m_NavigationAgent.Get();
    if (nav && nav->isOnNavMesh())
        nav->SetDestination(point);
}

void Agent::HandleDestinationReached() {
    state = State::PathComplete;
    if (Node* node = m_CurrentNode.Get())
        destinationReached.Raise(*node);
}

void Agent::FixedUpdate() {
    if (!m_NavigationAgent)
        Targetable::FixedUpdate();
}

void Agent::Update() {
    PathUpdate();
    NavMeshAgent* nav = m_NavigationAgent.Get();
    // Only an enabled agent on the mesh, with no path and none being computed, needs help.
    if (!nav || !nav->isOnNavMesh() || !nav->enabled() || nav->hasPath() || nav->pathPending())
        return;
    const Vector3 offset = transform().position() - m_Destination;
    const float stopping = nav->stoppingDistance;
    // Arrived without the node's trigger noticing: advance, or ask again for a lost path.
    Node* current = m_CurrentNode.Get();
    // Squared lengths avoid a root: with a stopping distance of 2, an offset of 1.5 gives 2.25 < 4
    // and advances, while 3 gives 9 and asks again. At a node without a successor the destination
    // is requested again instead.
    if (glm::dot(offset, offset) < stopping * stopping && current && current->GetNextNode())
        GetNextNode(*current);
    else
        nav->SetDestination(m_Destination);
}

// Switches one way only; leaving OnPartialPath is not done here.
void Agent::OnCompletePathUpdate() {
    if (isPathBlocked())
        state = State::OnPartialPath;
}

void Agent::Remove() {
    // A second removal of the same life would uncount the agent twice and return it to
    // its pool twice.
    if (m_Removed)
        return;
    m_Removed = true;
    // Read before the base class's removal runs, so the recorded cause reflects the health at the
    // time of the call.
    const bool died = configuration.isDead();
    Targetable::Remove();
    if (RunRecorder::isRecording()) {
        nlohmann::json fields{{"agent", sceneObject().name()}, {"cause", died ? "died" : "reachedBase"}};
        // A death inside a credited damage request names the tower kind that dealt it.
        if (died && !AttackCredit::current().empty()) {
            fields["tower"] = AttackCredit::current();
            AttackCredit::CountKill(AttackCredit::current());
        }
        RunRecorder::Record("agentRemoved", std::move(fields));
    }
    // Balances the increment in Initialize.
    if (LevelManager* level = m_LevelManager.Get())
        level->DecrementNumberOfEnemies();
    if (NavMeshAgent* nav = m_NavigationAgent.Get()) {
        if (nav->enabled())
            nav->SetStopped(true);
        nav->SetEnabled(false);
    }
    // Comes last, since a pooled object may be handed out for a new life.
    Poolable::TryPool(sceneObject());
}

} // namespace hf
