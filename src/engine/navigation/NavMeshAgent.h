#pragma once

#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/internal/YawTurn.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace hf {

class NavigationSystem;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// Moves its object over the navigation mesh towards a destination, steering around
// other agents. While enabled and on the mesh the agent owns its object's position;
// moving the object from outside places the agent where it was put.
class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    // Designer fields; changes take effect in the next navigation update, a lower speed
    // at once rather than by braking.
    float speed = 3.5f;          // metres per second
    float acceleration = 8.0f;   // metres per second squared
    float angularSpeed = 120.0f; // degrees per second the object turns to face its motion
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    std::uint32_t areaMask = k_AllNavAreas;

    // Sets a new destination; the path is computed over the next frames (pathPending).
    // False, and the request dropped, when the agent is not on the mesh or the point
    // has no mesh near it.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    // Moves the agent to the nearest mesh point near `position`; false when there is none.
    bool Warp(const Vector3& position);

    const Vector3& destination() const { return m_Destination; }
    bool isStopped() const { return m_Stopped; }
    // A stopped agent keeps its path but brakes and stands until released.
    void SetStopped(bool stopped) { m_Stopped = stopped; }

    // Path length left to the end of the path (the destination, or as near as a partial
    // path gets).
    float remainingDistance() const { return m_RemainingDistance; }
    const Vector3& velocity() const { return m_Velocity; }
    NavMeshPathStatus pathStatus() const { return m_PathStatus; }
    const Vector3& pathEndPosition() const { return m_PathEnd; }
    bool hasPath() const { return m_HasPath; }
    bool pathPending() const { return m_PathPending; }
    bool isOnNavMesh() const { return m_CrowdIndex >= 0; }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // The values the crowd was last given, to notice designer-field changes.
    struct Applied {
        float speed = -1.0f;
        float acceleration = -1.0f;
        float radius = -1.0f;
        float height = -1.0f;
        std::uint32_t areaMask = 0;
        bool stopped = false;
        bool standing = false;
        bool operator==(const Applied&) const = default;
    };

    NavigationSystem* m_System = nullptr;
    int m_CrowdIndex = -1;
    std::uint64_t m_PoseVersion = 0; // the object's pose as the agent last wrote it
    Applied m_Applied;
    bool m_Stopped = false;
    bool m_AwaitingPath = false; // a request whose first path has not come yet
    bool m_Standing = false;     // arrived at the end of its path, holding position
    YawTurn m_Turn;

    Vector3 m_Destination{0.0f};
    Vector3 m_Velocity{0.0f};
    Vector3 m_PathEnd{0.0f};
    float m_RemainingDistance = 0.0f;
    NavMeshPathStatus m_PathStatus = NavMeshPathStatus::PathComplete;
    bool m_HasPath = false;
    bool m_PathPending = false;
};

} // namespace hf

HF_ENUM_NAMES(hf::NavMeshPathStatus, {0, "PathComplete"}, {1, "PathPartial"}, {2, "PathInvalid"});
