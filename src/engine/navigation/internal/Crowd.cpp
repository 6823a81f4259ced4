#include "engine/navigation/internal/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hf {

namespace {

// Longest corridor an agent keeps, in polygons.
constexpr int k_MaxPath = 256;
constexpr int k_QueryNodes = 512;
constexpr int k_PathQueueNodes = 4096;
// Search steps of the quick first plan made when a target is set: near targets get their
// whole path at once, far ones a start to walk while the path queue finds the rest.
constexpr int k_QuickSearchIterations = 20;
constexpr int k_QueueIterationsPerUpdate = 100;
// Requests the path queue holds at once.
constexpr int k_QueueRoom = 8;
// Polygons ahead checked every update for carves that cut the corridor.
constexpr int k_ValidityLookAhead = 10;
// A path that does not reach its target is planned again this often, in case a way opened.
constexpr float k_PartialReplanSeconds = 1.0f;
constexpr float k_TopologyIntervalSeconds = 0.5f;
constexpr int k_TopologyPerUpdate = 1;
constexpr int k_OverlapIterations = 4;
// Share of an overlap pushed apart per iteration.
constexpr float k_OverlapResolve = 0.7f;
// Agents closer than this stand on one spot: no way apart can be read off their positions.
constexpr float k_OverlapSameSpot = 1e-4f;
// Wall segments are read again once the agent has moved this share of its query range.
constexpr float k_BoundaryMoveShare = 0.25f;
// Between moves, an agent checks its wall segments are still on the mesh once in this many
// updates, in turn with the others.
constexpr unsigned k_BoundaryCheckInterval = 8;
constexpr int k_MaxAvoidanceSegments = 8;
// An avoiding agent samples velocities, and looks for its nearest neighbours, once in this
// many updates, in turn with the others.
constexpr unsigned k_AvoidanceInterval = 2;
// An agent looks for a shortcut along its path once in this many updates, in turn.
constexpr unsigned k_VisibilityInterval = 4;
// An agent finds its corners again once in this many updates, in turn, and at once when its
// corridor changed or it comes within two radii of its first corner. Between, the corners
// it found are points on the ground it steers by, as good one update later. Every look for
// a shortcut falls on a corner turn, so the corners after it are the shortened path's.
constexpr unsigned k_CornerInterval = 2;
static_assert(k_VisibilityInterval % k_CornerInterval == 0, "shortcuts are sought in a corner turn");

float Dist2DSqr(const float* a, const float* b) {
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    return dx * dx + dz * dz;
}

float Length2D(const float* v) {
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

bool Follows(CrowdTarget t) {
    return t == CrowdTarget::Valid || t == CrowdTarget::WaitingForQueue || t == CrowdTarget::WaitingForPath;
}

// Keeps in slots[0 .. count) the at most `room` agents of largest `key`, largest first,
// offering them `index`.
template <class Key> void KeepLargest(int* slots, int& count, int room, int index, Key key) {
    const float value = key(index);
    if (count == room && key(slots[count - 1]) >= value)
        return;
    int at = count < room ? count++ : count - 1;
    while (at > 0 && key(slots[at - 1]) < value) {
        slots[at] = slots[at - 1];
        --at;
    }
    slots[at] = index;
}

// Drops back-and-forth steps (A B A becomes A) that joining two paths can leave.
int RemoveTrackbacks(dtPolyRef* path, int count) {
    for (int j = 1; j < count - 1; ++j)
        if (path[j - 1] == path[j + 1]) {
            std::memmove(path + j, path + j + 2, sizeof(dtPolyRef) * static_cast<size_t>(count - j - 2));
            count -= 2;
            j = std::max(j - 2, 0);
        }
    return count;
}

} // namespace

Crowd::Crowd() = default;

Crowd::~Crowd() {
    dtFreeObstacleAvoidanceQuery(m_Avoider);
    dtFreeNavMeshQuery(m_Query);
}

bool Crowd::Init(int maxAgents, const float* placementExtents, float neighbourCell, dtNavMesh* nav) {
    m_MaxAgents = std::max(maxAgents, 1);
    m_Agents = std::make_unique<CrowdAgent[]>(static_cast<size_t>(m_MaxAgents));
    for (int i = 0; i < m_MaxAgents; ++i)
        if (!m_Agents[i].corridor.init(k_MaxPath))
            return false;
    m_Walking = std::make_unique<int[]>(static_cast<size_t>(m_MaxAgents));
    m_WalkingOf = std::make_unique<int[]>(static_cast<size_t>(m_MaxAgents));
    const auto agents = static_cast<size_t>(m_MaxAgents);
    m_GridPoints = std::make_unique<NeighbourGrid::Point[]>(agents);
    m_FlatPos = std::make_unique<float[]>(2 * agents);
    m_FlatRadius = std::make_unique<float[]>(agents);
    m_FlatPush = std::make_unique<float[]>(2 * agents);
    m_FlatNeighbours = std::make_unique<int[]>(k_CrowdMaxNeighbours * agents);
    m_FlatNeighbourCount = std::make_unique<int[]>(agents);
    m_Grid = std::make_unique<NeighbourGrid>(m_MaxAgents, neighbourCell);
    m_PathBuffer = std::make_unique<dtPolyRef[]>(k_MaxPath);
    m_MergeBuffer = std::make_unique<dtPolyRef[]>(k_MaxPath);
    dtVcopy(m_PlacementExtents, placementExtents);

    m_Query = dtAllocNavMeshQuery();
    m_Avoider = dtAllocObstacleAvoidanceQuery();
    if (!m_Query || dtStatusFailed(m_Query->init(nav, k_QueryNodes)) ||
        !m_PathQueue.init(k_MaxPath, k_PathQueueNodes, nav) || !m_Avoider ||
        !m_Avoider->init(k_CrowdMaxNeighbours, k_MaxAvoidanceSegments))
        return false;
    m_Avoidance.velBias = 0.4f;
    m_Avoidance.weightDesVel = 2.0f;
    m_Avoidance.weightCurVel = 0.75f;
    m_Avoidance.weightSide = 0.75f;
    m_Avoidance.weightToi = 2.5f;
    m_Avoidance.horizTime = 2.5f;
    m_Avoidance.gridSize = 33;
    m_Avoidance.adaptiveDivs = 7;
    m_Avoidance.adaptiveRings = 2;
    m_Avoidance.adaptiveDepth = 5;
    return true;
}

int Crowd::AddAgent(const float* pos, const CrowdAgentParams& params) {
    int index = 0;
    while (index < m_MaxAgents && m_Agents[index].active)
        ++index;
    if (index == m_MaxAgents)
        return -1;
    CrowdAgent& ag = m_Agents[index];
    ag.params = params;
    float nearest[3];
    dtVcopy(nearest, pos);
    dtPolyRef ref = 0;
    m_Query->findNearestPoly(pos, m_PlacementExtents, &FilterOf(ag), &ref, nearest);
    ag.corridor.reset(ref, nearest);
    ag.boundary.reset();
    ag.boundaryStale = true;
    ag.cornersStale = true;
    ag.onMesh = ref != 0;
    ag.topologyOptTime = 0.0f;
    ag.nneis = 0;
    dtVcopy(ag.npos, nearest);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.avoidance, 0, 0, 0);
    ag.ncorners = 0;
    ag.targetState = CrowdTarget::None;
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    ag.targetPathQuery = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetReplanTime = 0.0f;
    ag.checkedMesh = 0;
    ag.active = true;
    return index;
}

void Crowd::RemoveAgent(int index) {
    m_Agents[index].active = false;
}

void Crowd::SetParams(int index, const CrowdAgentParams& params) {
    CrowdAgent& ag = m_Agents[index];
    if (params.filterSlot != ag.params.filterSlot)
        ag.checkedMesh = 0;
    ag.params = params;
}

bool Crowd::RequestMoveTarget(int index, dtPolyRef ref, const float* pos) {
    if (ref == 0)
        return false;
    CrowdAgent& ag = m_Agents[index];
    ag.targetRef = ref;
    ag.checkedMesh = 0;
    dtVcopy(ag.targetPos, pos);
    ag.targetPathQuery = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = CrowdTarget::Requesting;
    return true;
}

void Crowd::ResetMoveTarget(int index) {
    CrowdAgent& ag = m_Agents[index];
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.targetPathQuery = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetState = CrowdTarget::None;
    ag.ncorners = 0;
}

void Crowd::RequestReplan(CrowdAgent& ag) {
    ag.targetPathQuery = DT_PATHQ_INVALID;
    ag.targetReplan = true;
    ag.targetState = CrowdTarget::Requesting;
}

void Crowd::Update(float dt) {
    ++m_Frame;
    m_WalkingCount = 0;
    for (int i = 0; i < m_MaxAgents; ++i)
        if (m_Agents[i].active && m_Agents[i].onMesh)
            m_Walking[m_WalkingCount++] = i;

    CheckPathValidity(dt);
    UpdateMoveRequests();
    UpdateTopology(dt);
    FindNeighbours();
    for (int w = 0; w < m_WalkingCount; ++w)
        UpdateCorners(m_Walking[w]);
    for (int w = 0; w < m_WalkingCount; ++w)
        Steer(m_Agents[m_Walking[w]]);
    for (int w = 0; w < m_WalkingCount; ++w) {
        const int index = m_Walking[w];
        CrowdAgent& ag = m_Agents[index];
        if (!(ag.params.updateFlags & k_CrowdObstacleAvoidance)) {
            dtVcopy(ag.nvel, ag.dvel);
            dtVset(ag.avoidance, 0, 0, 0);
        } else if (InTurn(index, k_AvoidanceInterval)) {
            Avoid(ag);
            dtVsub(ag.avoidance, ag.nvel, ag.dvel);
        } else {
            // Between its samplings an agent keeps the last turn it took off its path.
            dtVadd(ag.nvel, ag.dvel, ag.avoidance);
            const float speed = dtVlen(ag.nvel);
            if (speed > ag.params.maxSpeed)
                dtVscale(ag.nvel, ag.nvel, ag.params.maxSpeed / speed);
        }
    }
    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        float dv[3];
        dtVsub(dv, ag.nvel, ag.vel);
        const float change = dtVlen(dv);
        const float maxChange = ag.params.maxAcceleration * dt;
        if (change > maxChange)
            dtVscale(dv, dv, maxChange / change);
        dtVadd(ag.vel, ag.vel, dv);
        if (dtVlen(ag.vel) < 1e-4f)
            dtVset(ag.vel, 0, 0, 0);
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
    }
    ResolveOverlaps();
    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        ag.corridor.movePosition(ag.npos, m_Query, &FilterOf(ag));
        dtVcopy(ag.npos, ag.corridor.getPos());
        if (!Follows(ag.targetState) && !IsPlanning(ag.targetState))
            ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    }
}

void Crowd::CheckPathValidity(float dt) {
    int kept = 0;
    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        const dtQueryFilter& filter = FilterOf(ag);
        ag.targetReplanTime += dt;
        bool replan = false;
        // An agent whose polygons were all found valid on the mesh as it is passes the
        // checks below until the mesh, or what it holds, changes.
        const bool checked = ag.checkedMesh == m_MeshVersion;
        if (!checked && !m_Query->isValidPolyRef(ag.corridor.getFirstPoly(), &filter)) {
            // The ground under the agent changed: it moves to the nearest mesh, if any.
            dtPolyRef ref = 0;
            float nearest[3];
            dtVcopy(nearest, ag.npos);
            m_Query->findNearestPoly(ag.npos, m_PlacementExtents, &filter, &ref, nearest);
            if (ref == 0) {
                ag.onMesh = false;
                ag.corridor.reset(0, ag.npos);
                ag.boundaryStale = true;
                ag.cornersStale = true;
                continue;
            }
            ag.corridor.fixPathStart(ref, nearest);
            ag.boundaryStale = true;
            ag.cornersStale = true;
            dtVcopy(ag.npos, nearest);
            replan = true;
        }
        m_Walking[kept++] = m_Walking[w];

        if (ag.targetState == CrowdTarget::None || ag.targetState == CrowdTarget::Failed)
            continue;
        if (!checked && !m_Query->isValidPolyRef(ag.targetRef, &filter)) {
            dtPolyRef ref = 0;
            float nearest[3];
            m_Query->findNearestPoly(ag.targetPos, m_PlacementExtents, &filter, &ref, nearest);
            ag.targetRef = ref;
            if (ref == 0) {
                // Nothing walkable is left near the target.
                ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
                ag.targetState = CrowdTarget::Failed;
                ag.targetPathQuery = DT_PATHQ_INVALID;
                ag.ncorners = 0;
                continue;
            }
            dtVcopy(ag.targetPos, nearest);
            replan = true;
        }
        if (ag.targetState == CrowdTarget::Valid) {
            if (!checked && !ag.corridor.isValid(k_ValidityLookAhead, m_Query, &filter))
                replan = true;
            else if (ag.targetReplanTime > k_PartialReplanSeconds &&
                     ag.corridor.getPathCount() < k_ValidityLookAhead &&
                     ag.corridor.getLastPoly() != ag.targetRef)
                replan = true;
        }
        if (replan) {
            if (ag.targetState != CrowdTarget::Requesting)
                RequestReplan(ag);
        } else if (!checked) {
            ag.checkedMesh = HoldsValidPolygons(ag) ? m_MeshVersion : 0;
        }
    }
    m_WalkingCount = kept;
}

bool Crowd::HoldsValidPolygons(CrowdAgent& ag) const {
    const dtQueryFilter& filter = FilterOf(ag);
    return (ag.targetRef == 0 || m_Query->isValidPolyRef(ag.targetRef, &filter)) &&
           ag.corridor.isValid(ag.corridor.getPathCount(), m_Query, &filter);
}

void Crowd::UpdateMoveRequests() {
    // The quick first plan, for every new request.
    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        if (ag.targetState != CrowdTarget::Requesting)
            continue;
        const dtQueryFilter& filter = FilterOf(ag);
        const dtPolyRef* path = ag.corridor.getPath();
        const int pathCount = ag.corridor.getPathCount();
        float reached[3];
        int count = 0;
        dtStatus status = m_Query->initSlicedFindPath(path[0], ag.targetRef, ag.npos, ag.targetPos, &filter);
        if (!dtStatusFailed(status))
            status = m_Query->updateSlicedFindPath(k_QuickSearchIterations, nullptr);
        if (!dtStatusFailed(status))
            status = ag.targetReplan ? m_Query->finalizeSlicedFindPathPartial(
                                           path, pathCount, m_PathBuffer.get(), &count, k_MaxPath)
                                     : m_Query->finalizeSlicedFindPath(m_PathBuffer.get(), &count, k_MaxPath);
        if (dtStatusFailed(status))
            count = 0;
        if (count > 0) {
            if (m_PathBuffer[count - 1] == ag.targetRef)
                dtVcopy(reached, ag.targetPos);
            else if (dtStatusFailed(m_Query->closestPointOnPoly(m_PathBuffer[count - 1], ag.targetPos,
                                                                reached, nullptr)))
                count = 0;
        }
        if (count == 0) {
            // No first step: stand where it is while the path queue searches.
            dtVcopy(reached, ag.npos);
            m_PathBuffer[0] = path[0];
            count = 1;
        }
        ag.corridor.setCorridor(reached, m_PathBuffer.get(), count);
        ag.checkedMesh = 0;
        ag.boundaryStale = true;
        ag.cornersStale = true;
        if (m_PathBuffer[count - 1] == ag.targetRef) {
            ag.targetState = CrowdTarget::Valid;
            ag.targetReplanTime = 0.0f;
        } else {
            ag.targetState = CrowdTarget::WaitingForQueue;
        }
    }

    // The rest of the way through the path queue, longest waiting first.
    int waiting[k_QueueRoom]{};
    int waitingCount = 0;
    for (int w = 0; w < m_WalkingCount; ++w) {
        const int index = m_Walking[w];
        if (m_Agents[index].targetState == CrowdTarget::WaitingForQueue)
            KeepLargest(waiting, waitingCount, k_QueueRoom, index,
                        [this](int i) { return m_Agents[i].targetReplanTime; });
    }
    for (int i = 0; i < waitingCount; ++i) {
        CrowdAgent& ag = m_Agents[waiting[i]];
        ag.targetPathQuery = m_PathQueue.request(ag.corridor.getLastPoly(), ag.targetRef,
                                                 ag.corridor.getTarget(), ag.targetPos, &FilterOf(ag));
        if (ag.targetPathQuery != DT_PATHQ_INVALID)
            ag.targetState = CrowdTarget::WaitingForPath;
    }

    m_PathQueue.update(k_QueueIterationsPerUpdate);

    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        if (ag.targetState != CrowdTarget::WaitingForPath)
            continue;
        const dtStatus status = m_PathQueue.getRequestStatus(ag.targetPathQuery);
        if (dtStatusFailed(status)) {
            ag.targetPathQuery = DT_PATHQ_INVALID;
            ag.targetState = CrowdTarget::Failed;
            ag.targetReplanTime = 0.0f;
        } else if (dtStatusSucceed(status)) {
            FinishQueuedPath(ag);
        }
    }
}

void Crowd::FinishQueuedPath(CrowdAgent& ag) {
    int found = 0;
    const dtStatus status =
        m_PathQueue.getPathResult(ag.targetPathQuery, m_PathBuffer.get(), &found, k_MaxPath);
    ag.targetPathQuery = DT_PATHQ_INVALID;
    const dtPolyRef* path = ag.corridor.getPath();
    const int pathCount = ag.corridor.getPathCount();
    if (dtStatusFailed(status) || found == 0) {
        ag.targetState = CrowdTarget::Failed;
        ag.targetReplanTime = 0.0f;
        return;
    }
    if (pathCount == 0 || path[pathCount - 1] != m_PathBuffer[0]) {
        // The corridor no longer ends where the search began: plan again from here.
        RequestReplan(ag);
        return;
    }
    // The corridor so far, then the found path from its last polygon on.
    int count = std::min(pathCount - 1, k_MaxPath);
    std::memcpy(m_MergeBuffer.get(), path, sizeof(dtPolyRef) * static_cast<size_t>(count));
    const int appended = std::min(found, k_MaxPath - count);
    std::memcpy(m_MergeBuffer.get() + count, m_PathBuffer.get(),
                sizeof(dtPolyRef) * static_cast<size_t>(appended));
    count = RemoveTrackbacks(m_MergeBuffer.get(), count + appended);

    float target[3];
    const dtPolyRef last = m_MergeBuffer[count - 1];
    if (last == ag.targetRef)
        dtVcopy(target, ag.targetPos);
    else if (dtStatusFailed(m_Query->closestPointOnPoly(last, ag.targetPos, target, nullptr))) {
        ag.targetState = CrowdTarget::Failed;
        ag.targetReplanTime = 0.0f;
        return;
    }
    ag.corridor.setCorridor(target, m_MergeBuffer.get(), count);
    ag.checkedMesh = 0;
    ag.boundaryStale = true;
    ag.cornersStale = true;
    ag.targetState = CrowdTarget::Valid;
    ag.targetReplanTime = 0.0f;
}

void Crowd::UpdateTopology(float dt) {
    int due[k_TopologyPerUpdate]{};
    int dueCount = 0;
    for (int w = 0; w < m_WalkingCount; ++w) {
        const int index = m_Walking[w];
        CrowdAgent& ag = m_Agents[index];
        if (!(ag.params.updateFlags & k_CrowdOptimizeTopology) || ag.targetState != CrowdTarget::Valid)
            continue;
        ag.topologyOptTime += dt;
        if (ag.topologyOptTime >= k_TopologyIntervalSeconds)
            KeepLargest(due, dueCount, k_TopologyPerUpdate, index,
                        [this](int i) { return m_Agents[i].topologyOptTime; });
    }
    for (int i = 0; i < dueCount; ++i) {
        CrowdAgent& ag = m_Agents[due[i]];
        ag.corridor.optimizePathTopology(m_Query, &FilterOf(ag));
        ag.checkedMesh = 0;
        ag.cornersStale = true;
        ag.topologyOptTime = 0.0f;
    }
}

bool Crowd::InTurn(int index, unsigned interval) const {
    return (static_cast<unsigned>(index) + m_Frame) % interval == 0;
}

// An agent looks for its nearest neighbours when it samples avoidance; in the updates
// between, it keeps those it found that still walk, nearest first at their distances now.
void Crowd::FindNeighbours() {
    std::fill_n(m_WalkingOf.get(), m_MaxAgents, -1);
    for (int w = 0; w < m_WalkingCount; ++w) {
        const CrowdAgent& ag = m_Agents[m_Walking[w]];
        m_WalkingOf[m_Walking[w]] = w;
        m_GridPoints[w] = {ag.npos[0], ag.npos[1], ag.npos[2], ag.params.height * 0.5f};
    }
    m_Grid->Rebuild(m_GridPoints.get(), m_WalkingCount);

    NeighbourGrid::Found found[k_CrowdMaxNeighbours];
    for (int w = 0; w < m_WalkingCount; ++w) {
        const int index = m_Walking[w];
        CrowdAgent& ag = m_Agents[index];
        const float range = ag.params.collisionQueryRange;
        const dtQueryFilter& filter = FilterOf(ag);
        const float moveLimit = range * k_BoundaryMoveShare;
        const bool checkDue = InTurn(index, k_BoundaryCheckInterval);
        if (ag.boundaryStale || Dist2DSqr(ag.npos, ag.boundary.getCenter()) > moveLimit * moveLimit ||
            (checkDue && !ag.boundary.isValid(m_Query, &filter))) {
            ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, range, m_Query, &filter);
            ag.boundaryStale = false;
        }

        if (InTurn(index, k_AvoidanceInterval)) {
            ag.nneis = m_Grid->Nearest(m_GridPoints[w], range, w, found, k_CrowdMaxNeighbours);
            for (int n = 0; n < ag.nneis; ++n)
                ag.neis[n] = {m_Walking[found[n].index], found[n].distSq};
        } else {
            KeepNeighbours(ag);
        }
        int* flat = &m_FlatNeighbours[static_cast<size_t>(w) * k_CrowdMaxNeighbours];
        for (int n = 0; n < ag.nneis; ++n)
            flat[n] = m_WalkingOf[ag.neis[n].index];
        m_FlatNeighbourCount[w] = ag.nneis;
    }
}

void Crowd::KeepNeighbours(CrowdAgent& ag) const {
    int kept = 0;
    for (int n = 0; n < ag.nneis; ++n) {
        const int other = ag.neis[n].index;
        if (m_WalkingOf[other] < 0)
            continue;
        const float distSq = Dist2DSqr(ag.npos, m_Agents[other].npos);
        int place = kept++;
        for (; place > 0 && ag.neis[place - 1].distSq > distSq; --place)
            ag.neis[place] = ag.neis[place - 1];
        ag.neis[place] = {other, distSq};
    }
    ag.nneis = kept;
}

void Crowd::UpdateCorners(int index) {
    CrowdAgent& ag = m_Agents[index];
    if (!Follows(ag.targetState)) {
        ag.ncorners = 0;
        return;
    }
    if (!ag.cornersStale && ag.ncorners > 0 && !InTurn(index, k_CornerInterval)) {
        const float near = ag.params.radius * 2.0f;
        if (Dist2DSqr(ag.npos, ag.cornerVerts) > near * near)
            return;
    }
    ag.cornersStale = false;
    const dtQueryFilter& filter = FilterOf(ag);
    // The shortcut is sought towards last update's second corner, before the corners of
    // this update are found on the shortened corridor.
    if ((ag.params.updateFlags & k_CrowdOptimizeVisibility) && ag.ncorners > 0 &&
        InTurn(index, k_VisibilityInterval)) {
        const float* next = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
        ag.corridor.optimizePathVisibility(next, ag.params.pathOptimizationRange, m_Query, &filter);
    }
    ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, k_CrowdMaxCorners,
                                          m_Query, &filter);
}

void Crowd::Steer(CrowdAgent& ag) {
    dtVset(ag.dvel, 0, 0, 0);
    if (!Follows(ag.targetState) || ag.ncorners == 0)
        return;
    const float maxSpeed = ag.params.maxSpeed;
    float dir[3];
    const float* first = ag.cornerVerts;
    dtVsub(dir, first, ag.npos);
    dir[1] = 0.0f;
    if ((ag.params.updateFlags & k_CrowdAnticipateTurns) && ag.ncorners > 1) {
        // Head inside the next turn: away from the corner after next, by half the way to the
        // next corner, so the agent rounds corners rather than touching them.
        float after[3];
        dtVsub(after, &ag.cornerVerts[3], ag.npos);
        after[1] = 0.0f;
        const float toFirst = Length2D(dir);
        const float toAfter = Length2D(after);
        if (toAfter > 1e-3f)
            dtVscale(after, after, 1.0f / toAfter);
        dtVmad(dir, dir, after, -toFirst * 0.5f);
    }
    const float dirLength = Length2D(dir);
    if (dirLength > 1e-6f)
        dtVscale(dir, dir, 1.0f / dirLength);

    // Slows down over the last two radii of the path.
    float speedScale = 1.0f;
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
        const float slowDown = ag.params.radius * 2.0f;
        const float toEnd = std::sqrt(Dist2DSqr(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]));
        if (slowDown > 0.0f)
            speedScale = std::min(toEnd / slowDown, 1.0f);
    }
    dtVscale(ag.dvel, dir, maxSpeed * speedScale);

    if ((ag.params.updateFlags & k_CrowdSeparation) && ag.params.separationWeight > 0.0f && ag.nneis > 0) {
        const float range = ag.params.collisionQueryRange;
        const float invRange = 1.0f / range;
        float push[3] = {0, 0, 0};
        float weights = 0.0f;
        for (int n = 0; n < ag.nneis; ++n) {
            const CrowdAgent& other = m_Agents[ag.neis[n].index];
            float away[3];
            dtVsub(away, ag.npos, other.npos);
            away[1] = 0.0f;
            const float distSq = dtVlenSqr(away);
            if (distSq < 1e-5f || distSq > range * range)
                continue;
            const float dist = std::sqrt(distSq);
            const float weight = ag.params.separationWeight * (1.0f - dtSqr(dist * invRange));
            dtVmad(push, push, away, weight / dist);
            weights += 1.0f;
        }
        if (weights > 1e-4f) {
            dtVmad(ag.dvel, ag.dvel, push, 1.0f / weights);
            const float speed = dtVlen(ag.dvel);
            if (speed > maxSpeed && speed > 0.0f)
                dtVscale(ag.dvel, ag.dvel, maxSpeed / speed);
        }
    }
}

void Crowd::Avoid(CrowdAgent& ag) {
    m_Avoider->reset();
    for (int n = 0; n < ag.nneis; ++n) {
        const CrowdAgent& other = m_Agents[ag.neis[n].index];
        m_Avoider->addCircle(other.npos, other.params.radius, other.vel, other.dvel);
    }
    for (int s = 0; s < ag.boundary.getSegmentCount(); ++s) {
        const float* seg = ag.boundary.getSegment(s);
        // Walls seen from behind do not block.
        if (dtTriArea2D(ag.npos, seg, seg + 3) < 0.0f)
            continue;
        m_Avoider->addSegment(seg, seg + 3);
    }
    m_Avoider->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.params.maxSpeed, ag.vel, ag.dvel, ag.nvel,
                                      &m_Avoidance);
}

void Crowd::AddOverlap(int w, int other, OverlapPush& sum) const {
    float awayX = m_FlatPos[w * 2] - m_FlatPos[other * 2];
    float awayZ = m_FlatPos[w * 2 + 1] - m_FlatPos[other * 2 + 1];
    const float distSq = awayX * awayX + awayZ * awayZ;
    const float reach = m_FlatRadius[w] + m_FlatRadius[other];
    if (distSq > reach * reach)
        return;
    const float dist = std::sqrt(distSq);
    float push;
    if (dist < k_OverlapSameSpot) {
        // On top of each other: the two step aside, opposite ways across the path.
        const float* dvel = m_Agents[m_Walking[w]].dvel;
        const float side = w > other ? 1.0f : -1.0f;
        awayX = -dvel[2] * side;
        awayZ = dvel[0] * side;
        push = 0.01f;
    } else {
        push = (reach - dist) * 0.5f * k_OverlapResolve / dist;
    }
    sum.x += awayX * push;
    sum.z += awayZ * push;
    sum.weight += 1.0f;
}

void Crowd::PushOf(int w) {
    const int* neighbours = &m_FlatNeighbours[static_cast<size_t>(w) * k_CrowdMaxNeighbours];
    OverlapPush sum;
    for (int n = 0; n < m_FlatNeighbourCount[w]; ++n)
        AddOverlap(w, neighbours[n], sum);
    StorePush(w, sum);
}

void Crowd::StorePush(int w, const OverlapPush& sum) {
    const float scale = sum.weight > 1e-4f ? 1.0f / sum.weight : 0.0f;
    m_FlatPush[w * 2] = sum.x * scale;
    m_FlatPush[w * 2 + 1] = sum.z * scale;
}

#if defined(__SSE2__)
// One agent to a lane, its neighbours taken in their order: each lane works out what
// AddOverlap does, in the same operations, so its sum is the same to the last bit. A
// neighbour out of reach, or past the end of the list, adds zero, which leaves a sum that
// started at +0 as it was. An agent with a neighbour on its spot goes to PushOf.
void Crowd::PushOfFour(int first) {
    int lanes[4], counts[4];
    int longest = 0;
    for (int i = 0; i < 4; ++i) {
        lanes[i] = std::min(first + i, m_WalkingCount - 1);
        counts[i] = first + i < m_WalkingCount ? m_FlatNeighbourCount[lanes[i]] : 0;
        longest = std::max(longest, counts[i]);
    }
    const float* pos = m_FlatPos.get();
    const float* radius = m_FlatRadius.get();
    auto gather = [](const float* values, const int(&at)[4], int stride, int offset) {
        return _mm_setr_ps(values[at[0] * stride + offset], values[at[1] * stride + offset],
                           values[at[2] * stride + offset], values[at[3] * stride + offset]);
    };
    const __m128 x = gather(pos, lanes, 2, 0);
    const __m128 z = gather(pos, lanes, 2, 1);
    const __m128 ownRadius = gather(radius, lanes, 1, 0);
    const __m128i count = _mm_setr_epi32(counts[0], counts[1], counts[2], counts[3]);
    __m128 sumX = _mm_setzero_ps(), sumZ = _mm_setzero_ps(), weight = _mm_setzero_ps();
    int sameSpot = 0;
    for (int n = 0; n < longest; ++n) {
        int others[4];
        for (int i = 0; i < 4; ++i)
            others[i] = n < counts[i]
                            ? m_FlatNeighbours[static_cast<size_t>(lanes[i]) * k_CrowdMaxNeighbours + n]
                            : lanes[i];
        const __m128 awayX = _mm_sub_ps(x, gather(pos, others, 2, 0));
        const __m128 awayZ = _mm_sub_ps(z, gather(pos, others, 2, 1));
        const __m128 distSq = _mm_add_ps(_mm_mul_ps(awayX, awayX), _mm_mul_ps(awayZ, awayZ));
        const __m128 reach = _mm_add_ps(ownRadius, gather(radius, others, 1, 0));
        const __m128 listed = _mm_castsi128_ps(_mm_cmplt_epi32(_mm_set1_epi32(n), count));
        const __m128 touching = _mm_and_ps(listed, _mm_cmpngt_ps(distSq, _mm_mul_ps(reach, reach)));
        const __m128 dist = _mm_sqrt_ps(distSq);
        sameSpot |= _mm_movemask_ps(_mm_and_ps(touching, _mm_cmplt_ps(dist, _mm_set1_ps(k_OverlapSameSpot))));
        const __m128 push = _mm_div_ps(
            _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(reach, dist), _mm_set1_ps(0.5f)), _mm_set1_ps(k_OverlapResolve)),
            dist);
        sumX = _mm_add_ps(sumX, _mm_and_ps(touching, _mm_mul_ps(awayX, push)));
        sumZ = _mm_add_ps(sumZ, _mm_and_ps(touching, _mm_mul_ps(awayZ, push)));
        weight = _mm_add_ps(weight, _mm_and_ps(touching, _mm_set1_ps(1.0f)));
    }
    alignas(16) float laneX[4], laneZ[4], laneWeight[4];
    _mm_store_ps(laneX, sumX);
    _mm_store_ps(laneZ, sumZ);
    _mm_store_ps(laneWeight, weight);
    for (int i = 0; i < 4 && first + i < m_WalkingCount; ++i) {
        if (sameSpot & (1 << i))
            PushOf(first + i);
        else
            StorePush(first + i, {laneX[i], laneZ[i], laneWeight[i]});
    }
}
#endif

void Crowd::ResolveOverlaps() {
    for (int w = 0; w < m_WalkingCount; ++w) {
        const CrowdAgent& ag = m_Agents[m_Walking[w]];
        m_FlatPos[w * 2] = ag.npos[0];
        m_FlatPos[w * 2 + 1] = ag.npos[2];
        m_FlatRadius[w] = ag.params.radius;
    }
    for (int iteration = 0; iteration < k_OverlapIterations; ++iteration) {
#if defined(__SSE2__)
        for (int w = 0; w < m_WalkingCount; w += 4)
            PushOfFour(w);
#else
        for (int w = 0; w < m_WalkingCount; ++w)
            PushOf(w);
#endif
        for (int i = 0; i < 2 * m_WalkingCount; ++i)
            m_FlatPos[i] += m_FlatPush[i];
    }
    for (int w = 0; w < m_WalkingCount; ++w) {
        CrowdAgent& ag = m_Agents[m_Walking[w]];
        ag.npos[0] = m_FlatPos[w * 2];
        ag.npos[2] = m_FlatPos[w * 2 + 1];
    }
}

} // namespace hf
