#pragma once

#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshWorld;
class Scene;

// Owns a scene's navigation mesh, its carving obstacles and the crowd of agents that
// walk it. The mesh is built when a scene is built, from its NavMeshSource components
// and its NavMeshSettings; every frame it applies carves, steers the crowd and moves the
// agents' objects.
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The running engine's navigation, or null.
    static NavigationSystem* Find();

    // Builds the mesh from the scene's enabled sources (also before the scene is live).
    // Agents and obstacles already present move onto the new mesh.
    void Build(Scene& scene);
    void Clear();
    bool hasMesh() const { return m_World != nullptr; }
    // Seconds the last build took.
    double lastBuildSeconds() const { return m_LastBuildSeconds; }

    // The index of a named area (its bit in an area mask), or -1.
    int GetAreaFromName(std::string_view name) const;
    // Traces the mesh from the point on it under `source` towards `target`, over the
    // areas of the mask only. True when an edge stops the trace; `hit` says where.
    // A source with no mesh beneath it traces nothing and reports no hit.
    bool Raycast(const Vector3& source, const Vector3& target, std::uint32_t areaMask, NavMeshHit& hit);
    // The nearest mesh point within maxDistance of `point`.
    bool SamplePosition(const Vector3& point, float maxDistance, std::uint32_t areaMask, NavMeshHit& hit);

    // Engine-internal: the library objects, null without a mesh.
    NavMeshWorld* world() { return m_World.get(); }

    void OnSceneBuilt(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void Update(float dt) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, const Vector3& position);
    void LeaveCrowd(NavMeshAgent& agent);

    void UpdateObstacles();
    void ApplyParameters(NavMeshAgent& agent);
    // Fetches what the agents after `index` will need; `neighbours` for steering.
    void Prefetch(size_t index, bool neighbours) const;
    // Per frame: path visibility is optimised for a share of the agents, and obstacle
    // avoidance runs for those near another.
    void SetSteering(const NavMeshAgent& agent);
    void ReadBack(NavMeshAgent& agent, float dt);
    void Carve(NavMeshObstacle& obstacle);

    std::unique_ptr<NavMeshWorld> m_World;
    std::vector<std::string> m_AreaNames;
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<std::uint32_t> m_PendingRemovals; // carves to undo once the queue has room
    Vector3 m_SampleExtents{0.5f, 2.0f, 0.5f};
    double m_LastBuildSeconds = 0.0;
};

} // namespace hf
