#pragma once

#include "engine/navigation/NavMeshAgent.h"
#include "framework/Targetable.h"
#include "game/agents/Node.h"

#include <cstdint>

namespace hf {

class LevelManager;

// The enemy unit: health and alignment, a route through the node graph walked with the
// navigation agent of its object, and a life per pooled use. The kinds decide what to
// do when the way is blocked.
class Agent : public Targetable {
public:
    enum class State {
        OnCompletePath = 0,
        OnPartialPath = 1,
        Attacking = 2,
        PushingThrough = 3,
        PathComplete = 4
    };

    Event<Node&> destinationReached;
    Vector3 appliedEffectOffset{0.0f};
    float appliedEffectScale = 1.0f;
    State state = State::OnCompletePath;
    // The navigation speed as authored; slowing effects scale it.
    float originalMovementSpeed = 0.0f;

    Node* currentNode() const { return m_CurrentNode.Get(); }
    const Vector3& destination() const { return m_Destination; }

    Vector3 velocity() const override;
    NavMeshAgent* navigationAgent() const { return m_NavigationAgent.Get(); }
    void SetNavigationAgent(NavMeshAgent* agent) { m_NavigationAgent.Reset(agent); }
    std::uint32_t navMeshMask() const;
    // The navigation system can only find a partial path: the way is blocked.
    virtual bool isPathBlocked() const;
    virtual bool isAtDestination() const;

    virtual void SetNode(Node& node) { m_CurrentNode.Reset(&node); }
    // Prepares a pooled copy for a new life, sets it moving and counts it as a living enemy.
    virtual void Initialize();
    // Entering any node other than the one the agent heads for does nothing.
    virtual void GetNextNode(Node& currentlyEnteredNode);
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    // Dropped while the navigation agent is off the mesh; the update asks again later.
    virtual void NavigateTo(const Vector3& point);
    virtual void LazyLoad();
    // Out of play: uncounted, stopped and back to the pool, once per life.
    void Remove() override;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    // The navigation agent knows the velocity (see velocity): nothing is estimated then.
    void FixedUpdate() override;
    void Update() override;

    virtual void OnCompletePathUpdate();
    virtual void PathUpdate() = 0;
    virtual void OnPartialPathUpdate() = 0;

    Ref<NavMeshAgent> m_NavigationAgent;
    Ref<Node> m_CurrentNode;
    Ref<LevelManager> m_LevelManager;
    Vector3 m_Destination{0.0f};

private:
    bool m_Removed = false;
};

} // namespace hf
