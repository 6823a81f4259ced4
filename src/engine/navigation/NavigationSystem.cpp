#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/internal/Crowd.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace hf {

namespace {

// Tiles rebuilt per frame while carves are pending: a carve spans a few tiles, so it
// lands in one or two frames without stalling one frame on many carves.
constexpr int k_TilesPerFrame = 8;
// How far from the mesh an agent may be put and still be placed on it.
constexpr float k_PlacementReach = 1.0f;
// How far from the mesh a destination may be and still be walked to.
constexpr Vector3 k_DestinationReach{2.0f, 4.0f, 2.0f};
// Nearer than this to the end of its path an agent is there.
constexpr float k_ArrivalTolerance = 0.05f;
// Slower than this an agent does not turn.
constexpr float k_TurnSpeed = 0.01f;
constexpr int k_RaycastPolys = 256;
// An agent samples avoiding velocities only while the gap to its nearest neighbour is
// under this many of its radii; the others follow their paths, kept apart by separation
// and the crowd's overlap pass.
constexpr float k_AvoidanceGap = 1.0f;
// Inside a packed crowd moving one way an agent only follows its path and the overlap pass
// keeps it apart: with every neighbour pressing on it, sampled velocities find no free way
// and separation pushes it back as much as aside, and both only slow the crowd down. A
// crowd is packed round an agent when all its nearest neighbours stand within this many of
// its radii. In the Level1 benchmark at 3,000 agents this lifts the crowd's mean speed
// from 1.8 to 3.2 m/s and quadruples the agents reaching the base per second.
constexpr float k_PackedRadius = 4.0f;
// A neighbour heading against the agent (their path directions further apart than about
// 145 degrees) breaks the pack: crowds walking into each other steer round one another.
constexpr float k_OpposedCosine = -0.8f;

bool IsLiveInHierarchy(const Component& c) {
    if (!c.enabled() || !c.IsAlive())
        return false;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (!t->sceneObject().activeSelf())
            return false;
    return true;
}

template <class T> std::vector<T*> FindInScene(const Scene& scene) {
    std::vector<T*> found;
    // A scene still being built has nothing active yet; its own flags decide.
    scene.FindObjectsOfType(found, true);
    std::erase_if(found, [](T* c) { return !IsLiveInHierarchy(*c); });
    return found;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

void ClampLength(float* v, float maxLength) {
    const float length = dtVlen(v);
    if (length > maxLength && length > 0.0f)
        dtVscale(v, v, maxLength / length);
}

CrowdAgentParams ParamsFor(const NavMeshAgent& agent, int filterSlot, float maxSpeed) {
    CrowdAgentParams p;
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = agent.radius * 12.0f;
    p.pathOptimizationRange = agent.radius * 30.0f;
    p.updateFlags = k_CrowdAnticipateTurns | k_CrowdObstacleAvoidance | k_CrowdSeparation |
                    k_CrowdOptimizeVisibility | k_CrowdOptimizeTopology;
    p.filterSlot = static_cast<std::uint8_t>(filterSlot);
    p.separationWeight = 2.0f;
    return p;
}

// The way along the path to the agent's next corner, on the ground plane.
Vector2 PathHeading(const CrowdAgent& ag) {
    if (ag.ncorners == 0)
        return Vector2(0.0f);
    return Vector2(ag.cornerVerts[0] - ag.npos[0], ag.cornerVerts[2] - ag.npos[2]);
}

bool InPack(Crowd& crowd, const CrowdAgent& ag, float radius) {
    const float packed = k_PackedRadius * radius;
    if (ag.nneis < k_CrowdMaxNeighbours || ag.neis[ag.nneis - 1].distSq >= packed * packed)
        return false;
    const Vector2 mine = PathHeading(ag);
    for (int n = 0; n < ag.nneis; ++n) {
        const Vector2 theirs = PathHeading(crowd.agent(ag.neis[n].index));
        if (glm::dot(mine, theirs) < k_OpposedCosine * glm::length(mine) * glm::length(theirs))
            return false;
    }
    return true;
}

// Path length left from the agent's position: along the corners the crowd steers by,
// then straight to the end of the path.
float PathLength(const CrowdAgent& ag) {
    float length = 0.0f;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        length += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        length += dtVdist(from, ag.corridor.getTarget());
    return length;
}

} // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    Clear();
    for (NavMeshAgent* agent : m_Agents)
        agent->m_System = nullptr;
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->m_System = nullptr;
}

NavigationSystem* NavigationSystem::Find() {
    return Engine::Exists() ? Engine::Get().GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::OnSceneBuilt(Scene& scene) {
    Build(scene);
}

void NavigationSystem::OnSceneUnloading(Scene&) {
    Clear();
}

void NavigationSystem::Clear() {
    for (NavMeshAgent* agent : m_Agents)
        LeaveCrowd(*agent);
    for (NavMeshObstacle* obstacle : m_Obstacles) {
        obstacle->m_Ref = 0;
        obstacle->m_Carved = false;
    }
    m_PendingRemovals.clear();
    m_World.reset();
}

int NavigationSystem::GetAreaFromName(std::string_view name) const {
    const auto found = std::find(m_AreaNames.begin(), m_AreaNames.end(), name);
    return found == m_AreaNames.end() ? -1 : static_cast<int>(found - m_AreaNames.begin());
}

void NavigationSystem::Build(Scene& scene) {
    const auto started = std::chrono::steady_clock::now();
    Clear();
    const auto sources = FindInScene<NavMeshSource>(scene);
    if (sources.empty())
        return; // menus and other scenes without walkable ground need no mesh

    NavBuildInput input;
    if (const auto settings = FindInScene<NavMeshSettings>(scene); !settings.empty())
        input.settings = settings.front()->settings;
    NavBuildSettings& s = input.settings;
    if (s.areas.size() > k_MaxNavAreas) {
        Log::Warning("[NAV] Only the first 16 navigation areas are used");
        s.areas.resize(k_MaxNavAreas);
    }
    s.tileSize = std::clamp(s.tileSize, 8, 240);
    m_AreaNames.clear();
    for (const NavArea& area : s.areas)
        m_AreaNames.push_back(area.name);

    const float minUpward = std::cos(s.agentSlope * k_Deg2Rad);
    for (const NavMeshSource* source : sources) {
        int area = GetAreaFromName(source->area);
        if (area < 0) {
            Log::Warning("[NAV] Unknown navigation area \"" + source->area + "\" on " +
                         source->sceneObject().name() + ": built as the first area");
            area = 0;
        }
        const bool walkable = source->walkable && source->area != k_NotWalkableArea;
        const size_t first = input.corners.size();
        source->AppendWorldTriangles(input.corners);
        for (size_t i = first; i + 2 < input.corners.size(); i += 3) {
            const Vector3 n =
                glm::cross(input.corners[i + 1] - input.corners[i], input.corners[i + 2] - input.corners[i]);
            const float len = glm::length(n);
            const bool flatEnough = len > 0.0f && n.y / len > minUpward;
            input.areas.push_back(walkable && flatEnough ? static_cast<std::uint8_t>(area + 1) : 0);
        }
    }

    m_World = NavMeshWorld::Build(input);
    if (m_World) {
        m_SampleExtents = Vector3(s.cellSize * 2.0f, s.agentHeight + s.agentClimb, s.cellSize * 2.0f);
        for (NavMeshAgent* agent : m_Agents)
            Place(*agent, agent->transform().position());
    }
    m_LastBuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    agent.m_System = this;
    m_Agents.push_back(&agent);
    Place(agent, agent.transform().position());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    LeaveCrowd(agent);
    std::erase(m_Agents, &agent);
    agent.m_System = nullptr;
}

void NavigationSystem::Register(NavMeshObstacle& obstacle) {
    obstacle.m_System = this;
    m_Obstacles.push_back(&obstacle);
}

void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
    if (obstacle.m_Ref != 0 && m_World && !m_World->RemoveObstacle(obstacle.m_Ref))
        m_PendingRemovals.push_back(obstacle.m_Ref);
    obstacle.m_Ref = 0;
    obstacle.m_Carved = false;
    std::erase(m_Obstacles, &obstacle);
    obstacle.m_System = nullptr;
}

void NavigationSystem::LeaveCrowd(NavMeshAgent& agent) {
    if (agent.m_CrowdIndex >= 0 && m_World)
        m_World->crowd().RemoveAgent(agent.m_CrowdIndex);
    agent.m_CrowdIndex = -1;
    agent.m_Velocity = Vector3(0.0f);
    agent.m_HasPath = false;
    agent.m_PathPending = false;
    agent.m_AwaitingPath = false;
    agent.m_Standing = false;
}

bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
    LeaveCrowd(agent);
    agent.m_PoseVersion = agent.transform().poseVersion();
    if (!m_World)
        return false;
    const int slot = m_World->FilterFor(agent.areaMask);
    Vector3 nearest;
    NavPolyRef ref = 0;
    const Vector3 reach(k_PlacementReach, agent.height, k_PlacementReach);
    if (!m_World->FindNearest(position, reach, slot, nearest, ref))
        return false;
    NavMeshAgent::Applied applied{agent.speed,    agent.acceleration, agent.radius, agent.height,
                                  agent.areaMask, agent.m_Stopped,    false};
    const CrowdAgentParams params = ParamsFor(agent, slot, agent.m_Stopped ? 0.0f : agent.speed);
    const int index = m_World->crowd().AddAgent(&nearest.x, params);
    if (index < 0) {
        Log::Warning("[NAV] The crowd is full: " + agent.sceneObject().name() +
                     " stays off the navigation mesh");
        return false;
    }
    agent.m_CrowdIndex = index;
    agent.m_Applied = applied;
    agent.transform().SetPosition(nearest);
    agent.m_PoseVersion = agent.transform().poseVersion();
    return true;
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
    if (!m_World || agent.m_CrowdIndex < 0)
        return false;
    Vector3 nearest;
    NavPolyRef ref = 0;
    if (!m_World->FindNearest(target, k_DestinationReach, m_World->FilterFor(agent.areaMask), nearest, ref) ||
        !m_World->crowd().RequestMoveTarget(agent.m_CrowdIndex, ref, &nearest.x))
        return false;
    agent.m_Destination = nearest;
    agent.m_AwaitingPath = true;
    agent.m_PathPending = true;
    agent.m_HasPath = false;
    agent.m_Standing = false;
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (m_World && agent.m_CrowdIndex >= 0)
        m_World->crowd().ResetMoveTarget(agent.m_CrowdIndex);
    agent.m_HasPath = false;
    agent.m_PathPending = false;
    agent.m_AwaitingPath = false;
    agent.m_Standing = false;
}

// An agent's turn in either loop waits on its component, then on its object's transform
// and its crowd entry. Fetching the component a few agents ahead, and the rest once the
// component has come, overlaps the waits.
void NavigationSystem::Prefetch(size_t index, bool neighbours) const {
    constexpr size_t k_ComponentAhead = 8;
    constexpr size_t k_EntryAhead = 4;
    constexpr size_t k_NeighboursAhead = 2;
    const Crowd& crowd = m_World->crowd();
    if (index + k_ComponentAhead < m_Agents.size())
        PrefetchLines(*m_Agents[index + k_ComponentAhead]);
    if (index + k_EntryAhead < m_Agents.size()) {
        const NavMeshAgent& agent = *m_Agents[index + k_EntryAhead];
        PrefetchLines(agent.transform());
        if (agent.m_CrowdIndex >= 0) {
            // All but the walls, which only the crowd's neighbour search reads.
            const CrowdAgent& ag = crowd.agent(agent.m_CrowdIndex);
            PrefetchLines(ag, static_cast<size_t>(reinterpret_cast<const char*>(&ag.boundary) -
                                                  reinterpret_cast<const char*>(&ag)));
        }
    }
    // Steering in a pack reads where each neighbour is and where it heads.
    if (neighbours && index + k_NeighboursAhead < m_Agents.size())
        if (const int entry = m_Agents[index + k_NeighboursAhead]->m_CrowdIndex; entry >= 0) {
            const CrowdAgent& ag = crowd.agent(entry);
            for (int n = 0; n < ag.nneis; ++n) {
                const CrowdAgent& other = crowd.agent(ag.neis[n].index);
                PrefetchLine(other.npos);
                PrefetchLine(other.cornerVerts);
            }
        }
}

void NavigationSystem::Update(float dt) {
    if (!m_World)
        return;
    UpdateObstacles();
    bool crowded = false;
    for (size_t i = 0; i < m_Agents.size(); ++i) {
        Prefetch(i, true);
        NavMeshAgent* agent = m_Agents[i];
        // Someone else moved the object: the agent goes where it was put.
        if (agent->transform().poseVersion() != agent->m_PoseVersion) {
            const bool wasWalking = agent->m_HasPath || agent->m_PathPending;
            if (Place(*agent, agent->transform().position()) && wasWalking)
                RequestDestination(*agent, agent->m_Destination);
        }
        if (agent->m_CrowdIndex >= 0) {
            ApplyParameters(*agent);
            SetSteering(*agent);
            crowded = true;
        }
    }
    // With nobody in the crowd there is nothing to move.
    if (!crowded)
        return;
    m_World->crowd().Update(dt);
    for (size_t i = 0; i < m_Agents.size(); ++i) {
        Prefetch(i, false);
        if (NavMeshAgent* agent = m_Agents[i]; agent->m_CrowdIndex >= 0)
            ReadBack(*agent, dt);
    }
}

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
    const NavMeshAgent::Applied now{agent.speed,    agent.acceleration, agent.radius,    agent.height,
                                    agent.areaMask, agent.m_Stopped,    agent.m_Standing};
    if (now == agent.m_Applied)
        return;
    const float maxSpeed = (now.stopped || now.standing) ? 0.0f : now.speed;
    Crowd& crowd = m_World->crowd();
    crowd.SetParams(agent.m_CrowdIndex, ParamsFor(agent, m_World->FilterFor(agent.areaMask), maxSpeed));
    // A lower speed holds from this frame on, not after braking down to it.
    CrowdAgent& ag = crowd.agent(agent.m_CrowdIndex);
    ClampLength(ag.vel, maxSpeed);
    ClampLength(ag.nvel, maxSpeed);
    ClampLength(ag.dvel, maxSpeed);
    agent.m_Applied = now;
}

void NavigationSystem::SetSteering(const NavMeshAgent& agent) {
    Crowd& crowd = m_World->crowd();
    CrowdAgent& ag = crowd.agent(agent.m_CrowdIndex);
    // Shortcuts along the path are the crowd's to time-slice: their flag stays as set.
    std::uint8_t flags = ag.params.updateFlags & ~(k_CrowdObstacleAvoidance | k_CrowdSeparation);
    // The neighbour list is last frame's, nearest first.
    if (!InPack(crowd, ag, agent.radius)) {
        flags |= k_CrowdSeparation;
        if (ag.nneis > 0) {
            const float gap = k_AvoidanceGap * agent.radius;
            const float reach = agent.radius + gap + crowd.agent(ag.neis[0].index).params.radius;
            if (ag.neis[0].distSq < reach * reach)
                flags |= k_CrowdObstacleAvoidance;
        }
    }
    ag.params.updateFlags = flags;
}

void NavigationSystem::ReadBack(NavMeshAgent& agent, float dt) {
    Crowd& crowd = m_World->crowd();
    CrowdAgent& ag = crowd.agent(agent.m_CrowdIndex);
    if (!ag.onMesh) {
        // A carve took the ground from under it: step off to the nearest mesh.
        const bool wasWalking = agent.m_HasPath || agent.m_PathPending;
        if (Place(agent, ToVector(ag.npos)) && wasWalking)
            RequestDestination(agent, agent.m_Destination);
        return;
    }

    const CrowdTarget target = ag.targetState;
    const bool pending = IsPlanning(target);
    if (agent.m_AwaitingPath && target != CrowdTarget::Requesting)
        agent.m_AwaitingPath = false;
    agent.m_PathPending = pending;
    if (target == CrowdTarget::Failed) {
        agent.m_PathStatus = NavMeshPathStatus::PathInvalid;
        agent.m_HasPath = false;
    } else if (target == CrowdTarget::Valid || (pending && !agent.m_AwaitingPath)) {
        agent.m_HasPath = true;
        if (target == CrowdTarget::Valid)
            agent.m_PathStatus = ag.corridor.getLastPoly() == ag.targetRef ? NavMeshPathStatus::PathComplete
                                                                           : NavMeshPathStatus::PathPartial;
        agent.m_PathEnd = ToVector(ag.corridor.getTarget());
        agent.m_RemainingDistance = PathLength(ag);
        // A partial path ends at the edge of the mesh, which an agent keeps its radius
        // from: its walk ends there.
        if (agent.m_PathStatus == NavMeshPathStatus::PathPartial)
            agent.m_RemainingDistance = std::max(0.0f, agent.m_RemainingDistance - agent.radius);
        const bool arrived =
            target == CrowdTarget::Valid &&
            agent.m_RemainingDistance <= std::max(agent.stoppingDistance, k_ArrivalTolerance);
        if (arrived && agent.m_PathStatus == NavMeshPathStatus::PathComplete) {
            if (agent.m_RemainingDistance <= k_ArrivalTolerance) {
                dtVcopy(ag.npos, ag.corridor.getTarget());
                agent.m_RemainingDistance = 0.0f;
            }
            crowd.ResetMoveTarget(agent.m_CrowdIndex);
            dtVset(ag.vel, 0, 0, 0);
            dtVset(ag.nvel, 0, 0, 0);
            agent.m_HasPath = false;
            agent.m_PathPending = false;
        }
        // At the end of a partial path it holds there; the crowd keeps looking for a way on.
        agent.m_Standing = arrived && agent.m_PathStatus == NavMeshPathStatus::PathPartial;
    }

    agent.m_Velocity = ToVector(ag.vel);
    Transform& t = agent.transform();
    const Vector3 position = ToVector(ag.npos);
    const Vector3 flat(agent.m_Velocity.x, 0.0f, agent.m_Velocity.z);
    if (glm::length(flat) > k_TurnSpeed)
        t.SetPositionAndRotation(position, agent.m_Turn.Towards(t.rotation(), flat, agent.angularSpeed * dt));
    else if (position != t.position())
        t.SetPosition(position);
    agent.m_PoseVersion = t.poseVersion();
}

void NavigationSystem::UpdateObstacles() {
    std::erase_if(m_PendingRemovals, [this](std::uint32_t ref) { return m_World->RemoveObstacle(ref); });
    for (NavMeshObstacle* obstacle : m_Obstacles) {
        const bool moved = obstacle->transform().poseVersion() != obstacle->m_PoseVersion;
        if (obstacle->m_Ref != 0 && (moved || !obstacle->carving) &&
            m_World->RemoveObstacle(obstacle->m_Ref)) {
            obstacle->m_Ref = 0;
            obstacle->m_Carved = false;
        }
        if (obstacle->m_Ref == 0 && obstacle->carving)
            Carve(*obstacle);
    }
    m_World->UpdateTiles(k_TilesPerFrame);
    dtTileCache& cache = m_World->tileCache();
    for (NavMeshObstacle* obstacle : m_Obstacles)
        if (obstacle->m_Ref != 0 && !obstacle->m_Carved) {
            const dtTileCacheObstacle* ob = cache.getObstacleByRef(obstacle->m_Ref);
            obstacle->m_Carved = ob && ob->state == DT_OBSTACLE_PROCESSED;
        }
}

void NavigationSystem::Carve(NavMeshObstacle& obstacle) {
    std::uint32_t ref = 0;
    if (m_World->AddObstacle(obstacle.WorldShape(), ref)) {
        obstacle.m_Ref = ref;
        obstacle.m_PoseVersion = obstacle.transform().poseVersion();
        obstacle.m_Warned = false;
    } else if (!obstacle.m_Warned) {
        Log::Warning("[NAV] Too many obstacles: " + obstacle.sceneObject().name() + " does not carve yet");
        obstacle.m_Warned = true;
    }
}

bool NavigationSystem::Raycast(const Vector3& source, const Vector3& target, std::uint32_t areaMask,
                               NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = source;
    if (!m_World)
        return false;
    const int slot = m_World->FilterFor(areaMask);
    Vector3 start;
    NavPolyRef ref = 0;
    if (!m_World->FindNearest(source, m_SampleExtents, slot, start, ref))
        return false;
    float t = 0.0f;
    dtPolyRef path[k_RaycastPolys];
    int pathCount = 0;
    m_World->query().raycast(ref, &start.x, &target.x, &m_World->filter(slot), &t, &hit.normal.x, path,
                             &pathCount, k_RaycastPolys);
    hit.hit = t <= 1.0f;
    hit.position = hit.hit ? start + (target - start) * t : target;
    float height = 0.0f;
    if (pathCount > 0 &&
        dtStatusSucceed(m_World->query().getPolyHeight(path[pathCount - 1], &hit.position.x, &height)))
        hit.position.y = height;
    hit.distance = glm::length(Vector2(hit.position.x - start.x, hit.position.z - start.z));
    return hit.hit;
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, std::uint32_t areaMask,
                                      NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = point;
    NavPolyRef ref = 0;
    Vector3 nearest;
    if (!m_World ||
        !m_World->FindNearest(point, Vector3(maxDistance), m_World->FilterFor(areaMask), nearest, ref) ||
        glm::length(nearest - point) > maxDistance)
        return false;
    hit.position = nearest;
    hit.distance = glm::length(nearest - point);
    hit.hit = true;
    return true;
}

} // namespace hf
