#pragma once

#include "engine/navigation/internal/NeighbourGrid.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <DetourPathQueue.h>
#include <cstdint>
#include <memory>

class dtNavMesh;

namespace hf {

// Engine-internal: steers a fixed-capacity crowd of agents over a navigation mesh. Each
// agent follows a path corridor planned through a shared path queue, looks ahead a few
// corners, keeps apart from its nearest neighbours, samples avoiding velocities when asked
// to, and is moved along the mesh surface. Nothing is allocated after Init.

constexpr int k_CrowdMaxNeighbours = 6;
constexpr int k_CrowdMaxCorners = 4;
constexpr int k_CrowdFilterSlots = 16;

// CrowdAgentParams::updateFlags bits.
constexpr std::uint8_t k_CrowdAnticipateTurns = 1;
constexpr std::uint8_t k_CrowdObstacleAvoidance = 2;
constexpr std::uint8_t k_CrowdSeparation = 4;
constexpr std::uint8_t k_CrowdOptimizeVisibility = 8;
constexpr std::uint8_t k_CrowdOptimizeTopology = 16;

enum class CrowdTarget : std::uint8_t {
    None,
    Failed,
    Valid,
    Requesting,      // the quick first search runs in the next update
    WaitingForQueue, // the rest of the path waits for room in the path queue
    WaitingForPath,  // the path queue is searching
};

// Whether a path to the target is still being planned.
inline bool IsPlanning(CrowdTarget t) {
    return t == CrowdTarget::Requesting || t == CrowdTarget::WaitingForQueue ||
           t == CrowdTarget::WaitingForPath;
}

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 6.0f; // neighbours and walls nearer than this steer the agent
    float pathOptimizationRange = 15.0f;
    float separationWeight = 2.0f;
    std::uint8_t updateFlags = 0;
    std::uint8_t filterSlot = 0;
};

struct CrowdNeighbour {
    int index;
    float distSq; // on the ground plane
};

struct CrowdAgent {
    bool active = false;
    bool onMesh = false; // false once the ground under it is gone
    dtPathCorridor corridor;
    bool boundaryStale = true; // wall segments to be read again before use
    float topologyOptTime = 0.0f;
    CrowdNeighbour neis[k_CrowdMaxNeighbours]{};
    int nneis = 0;
    float npos[3]{};      // position
    float dvel[3]{};      // wanted velocity along the path
    float nvel[3]{};      // wanted velocity after avoidance
    float vel[3]{};       // velocity, nvel reached within the acceleration limit
    float avoidance[3]{}; // nvel - dvel when avoidance last sampled
    CrowdAgentParams params;
    float cornerVerts[k_CrowdMaxCorners * 3]{};
    std::uint8_t cornerFlags[k_CrowdMaxCorners]{};
    dtPolyRef cornerPolys[k_CrowdMaxCorners]{};
    int ncorners = 0;
    bool cornersStale = true; // the corridor changed since the corners were found
    CrowdTarget targetState = CrowdTarget::None;
    dtPolyRef targetRef = 0;
    float targetPos[3]{};
    dtPathQueueRef targetPathQuery = DT_PATHQ_INVALID;
    bool targetReplan = false;
    float targetReplanTime = 0.0f; // seconds since the path was last planned
    // The mesh version at which every polygon the agent holds (its corridor and target)
    // was found valid; 0 after a change that brought in polygons not checked yet.
    std::uint32_t checkedMesh = 0;
    // Last: the walls are read only when the neighbours are, and the loops over the whole
    // crowd outside it read the fields above.
    dtLocalBoundary boundary;
};

class Crowd {
public:
    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // `placementExtents` is the box searched for the mesh under a point (x, y, z half
    // sizes); `neighbourCell` the neighbour grid's cell size.
    bool Init(int maxAgents, const float* placementExtents, float neighbourCell, dtNavMesh* nav);

    // The slot of the new agent at the mesh point nearest `pos`, or -1 when the crowd is full.
    int AddAgent(const float* pos, const CrowdAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const CrowdAgentParams& params);
    // Plans a path to `pos` on polygon `ref`; false for no polygon.
    bool RequestMoveTarget(int index, dtPolyRef ref, const float* pos);
    // Drops the agent's path; it brakes to a stop.
    void ResetMoveTarget(int index);

    CrowdAgent& agent(int index) { return m_Agents[index]; }
    const CrowdAgent& agent(int index) const { return m_Agents[index]; }
    int capacity() const { return m_MaxAgents; }

    // A filter to change: what it lets agents walk on is checked again for every agent.
    dtQueryFilter& EditFilter(int slot) {
        MeshChanged();
        return m_Filters[slot];
    }
    const dtQueryFilter& filter(int slot) const { return m_Filters[slot]; }
    // The mesh's polygons may have changed (tiles rebuilt): every agent's are checked again.
    void MeshChanged() { ++m_MeshVersion; }
    dtObstacleAvoidanceParams& avoidance() { return m_Avoidance; }
    dtNavMeshQuery& query() { return *m_Query; }

    void Update(float dt);

private:
    void RequestReplan(CrowdAgent& ag);
    void CheckPathValidity(float dt);
    // Whether every polygon of the agent's corridor, and its target's, is still on the mesh
    // and allowed by its filter.
    bool HoldsValidPolygons(CrowdAgent& ag) const;
    void UpdateMoveRequests();
    void FinishQueuedPath(CrowdAgent& ag);
    void UpdateTopology(float dt);
    // Whether the agent in this slot has its turn, among the others, in this update of
    // those that come once in `interval`.
    bool InTurn(int index, unsigned interval) const;
    void FindNeighbours();
    void KeepNeighbours(CrowdAgent& ag) const;
    void UpdateCorners(int index);
    void Steer(CrowdAgent& ag);
    void Avoid(CrowdAgent& ag);
    // Pushes apart the walking agents that overlap, a share of each overlap at a time.
    void ResolveOverlaps();
    struct OverlapPush {
        float x = 0.0f;
        float z = 0.0f;
        float weight = 0.0f;
    };
    // Adds the push of neighbour `other` on agent `w` (by walking order), if they overlap.
    void AddOverlap(int w, int other, OverlapPush& sum) const;
    // Works out agent w's push in this iteration from all its neighbours.
    void PushOf(int w);
    void StorePush(int w, const OverlapPush& sum);
#if defined(__SSE2__)
    // PushOf for the four agents from `first` on (those there are), at once.
    void PushOfFour(int first);
#endif
    const dtQueryFilter& FilterOf(const CrowdAgent& ag) const {
        return m_Filters[ag.params.filterSlot];
    }

    int m_MaxAgents = 0;
    std::unique_ptr<CrowdAgent[]> m_Agents;
    std::unique_ptr<int[]> m_Walking;   // slots of the agents on the mesh, this update
    std::unique_ptr<int[]> m_WalkingOf; // by slot: its place in m_Walking, or -1
    int m_WalkingCount = 0;
    std::unique_ptr<NeighbourGrid::Point[]> m_GridPoints; // by walking order
    std::unique_ptr<NeighbourGrid> m_Grid;
    // The overlap pass works on compact copies, by walking order: x and z, radius, the
    // neighbours' walking order and count.
    std::unique_ptr<float[]> m_FlatPos;
    std::unique_ptr<float[]> m_FlatRadius;
    std::unique_ptr<float[]> m_FlatPush;
    std::unique_ptr<int[]> m_FlatNeighbours;
    std::unique_ptr<int[]> m_FlatNeighbourCount;
    dtNavMeshQuery* m_Query = nullptr;
    dtPathQueue m_PathQueue;
    dtObstacleAvoidanceQuery* m_Avoider = nullptr;
    dtObstacleAvoidanceParams m_Avoidance{};
    dtQueryFilter m_Filters[k_CrowdFilterSlots];
    std::unique_ptr<dtPolyRef[]> m_PathBuffer;
    std::unique_ptr<dtPolyRef[]> m_MergeBuffer;
    float m_PlacementExtents[3]{};
    unsigned m_Frame = 0;
    std::uint32_t m_MeshVersion = 1;
};

} // namespace hf
