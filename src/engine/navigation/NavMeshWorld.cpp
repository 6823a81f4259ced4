/*
 * Owns the Detour objects of one navigation mesh and keeps them consistent from build to carving.
 * Init fills the tile cache with compressed layers, turns those into mesh tiles, then sets up the
 * query and the crowd on that mesh. Afterwards obstacles are only queued by AddObstacle and
 * RemoveObstacle, and UpdateTiles does the rebuilding in small portions. Area masks become crowd
 * filter slots, which FindNearest uses as well.
 */
#include "engine/navigation/NavMeshWorld.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/internal/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <type_traits>

namespace hf {

// FindNearest passes a NavPolyRef straight to Detour as an output, so a Detour built with wider
// references must fail here.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

namespace {

// The layer budget is this average times the grid size, pooled over all tiles: one with six layers
// fits if others use fewer. At the 4096-tile limit it comes to 16384, exactly 2^14.
constexpr int k_LayersPerTile = 4;
constexpr int k_QueryNodes = 2048;
// The box searched for the mesh under an agent, in agent radii.
constexpr float k_PlacementReach = 8.0f;
constexpr float k_PlacementClimb = 6.0f;
// The crowd's neighbour grid cells, in agent radii: an agent's width, so a dense crowd has
// a few agents to a cell and the nearest are found in the first rings (one to three radii
// measured the same at 3,000 agents; three radii took 8 % longer).
constexpr float k_NeighbourCell = 2.0f;
constexpr float k_MaxSimplificationError = 1.3f;
constexpr std::uint32_t k_AllMask = 0xFFFFu;

// Layers are small and few; storing them as they are keeps carving fast.
struct StoreCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// A polygon's flags are its area's bit, so a filter's include flags are an area mask.
struct AreaFlags final : dtTileCacheMeshProcess {
    // Area 3 gets flag 1 << 2 = 4. Area 0 gets no flags, and a filter needs a shared bit, so such
    // polygons are not admitted by any mask.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == 0 ? 0 : static_cast<unsigned short>(1u << (polyAreas[i] - 1));
    }
};

// Smallest number of bits that can count that many values: 1 gives 0, 5 gives 3, 324 gives 9.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace

// The tile cache keeps raw pointers to these three, so they live on the heap and must outlast it.
struct NavMeshWorld::Library {
    dtTileCacheAlloc allocator;
    StoreCompressor compressor;
    AreaFlags meshProcess;
};

NavMeshWorld::NavMeshWorld() : m_Lib(std::make_unique<Library>()) {}

// Users go before what they use: the crowd and the query refer to the mesh. The library part goes
// last, as a member destroyed after this body. The free functions accept null, so this also cleans
// up after an Init that stopped halfway.
NavMeshWorld::~NavMeshWorld() {
    m_Crowd.reset();
    dtFreeNavMeshQuery(m_Query);
    dtFreeTileCache(m_TileCache);
    dtFreeNavMesh(m_NavMesh);
}

std::unique_ptr<NavMeshWorld> NavMeshWorld::Build(const NavBuildInput& input) {
    std::unique_ptr<NavMeshWorld> world(new NavMeshWorld());
    if (!world->Init(input))
        return nullptr;
    return world;
}

bool NavMeshWorld::Init(const NavBuildInput& input) {
    // A copy, because the builder refers to it and later carves still read the agent radius from
    // it.
    m_Input = input;
    if (m_Input.corners.empty()) {
        Log::Warning("[NAV] No walkable geometry: the scene has no navigation mesh");
        return false;
    }
    Vector3 lo = m_Input.corners.front();
    Vector3 hi = lo;
    for (const Vector3& c : m_Input.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Room above the highest surface for an agent to stand.
    hi.y += m_Input.settings.agentHeight;
    NavMeshBuilder builder(m_Input, lo, hi);
    if (!builder.fits()) {
        Log::Error(fmt::format("[NAV] The walkable geometry spans more than {} tiles: the scene has no "
                               "navigation mesh",
                               static_cast<int>(NavMeshBuilder::k_MaxTiles)));
        return false;
    }

    dtTileCacheParams cacheParams{};
    // The cache and the mesh below must share this origin and tile size, or tile coordinates would
    // mean different places in each.
    dtVcopy(cacheParams.orig, &lo.x);
    cacheParams.cs = m_Input.settings.cellSize;
    cacheParams.ch = m_Input.settings.cellHeight;
    cacheParams.width = m_Input.settings.tileSize;
    cacheParams.height = m_Input.settings.tileSize;
    cacheParams.walkableHeight = m_Input.settings.agentHeight;
    cacheParams.walkableRadius = m_Input.settings.agentRadius;
    cacheParams.walkableClimb = m_Input.settings.agentClimb;
    cacheParams.maxSimplificationError = k_MaxSimplificationError;
    cacheParams.maxTiles = builder.tilesX() * builder.tilesZ() * k_LayersPerTile;
    cacheParams.maxObstacles = m_Input.settings.maxObstacles;
    m_TileCache = dtAllocTileCache();
    if (!m_TileCache || dtStatusFailed(m_TileCache->init(&cacheParams, &m_Lib->allocator, &m_Lib->compressor,
                                                         &m_Lib->meshProcess))) {
        Log::Error("[NAV] Could not set up the tile cache");
        return false;
    }

    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving the 10 Detour demands
    // for its salt. A 9 by 9 grid has room for 324 layers, so 9 bits: 512 mesh tiles of up to 8192
    // polygons. At 14 bits only 256 polygons per tile remain.
    const int tileBits = std::min(BitsFor(cacheParams.maxTiles), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &lo.x);
    meshParams.tileWidth = builder.tileWorldSize();
    meshParams.tileHeight = builder.tileWorldSize();
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    m_NavMesh = dtAllocNavMesh();
    if (!m_NavMesh || dtStatusFailed(m_NavMesh->init(&meshParams))) {
        Log::Error("[NAV] Could not set up the navigation mesh");
        return false;
    }

    for (int tz = 0; tz < builder.tilesZ(); ++tz)
        for (int tx = 0; tx < builder.tilesX(); ++tx)
            if (!builder.BuildTile(tx, tz, m_Lib->compressor, *m_TileCache)) {
                Log::Error("[NAV] Could not build the navigation mesh");
                return false;
            }
    for (int tz = 0; tz < builder.tilesZ(); ++tz)
        for (int tx = 0; tx < builder.tilesX(); ++tx)
            m_TileCache->buildNavMeshTilesAt(tx, tz, m_NavMesh);

    m_Query = dtAllocNavMeshQuery();
    m_Crowd = std::make_unique<Crowd>();
    const float radius = m_Input.settings.agentRadius;
    // Half extents of the search box: an agent of radius 0.5 looks 4 units sideways and 3 up and
    // down.
    const float placement[3] = {radius * k_PlacementReach, radius * k_PlacementClimb,
                                radius * k_PlacementReach};
    if (!m_Query || dtStatusFailed(m_Query->init(m_NavMesh, k_QueryNodes)) ||
        !m_Crowd->Init(m_Input.settings.maxAgents, placement, radius * k_NeighbourCell, m_NavMesh)) {
        Log::Error("[NAV] Could not set up the crowd");
        return false;
    }
    dtObstacleAvoidanceParams& avoidance = m_Crowd->avoidance();
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;

    // Costs go into every slot now, so FilterFor later has just the include flags to set. The plus
    // one matches the Recast area stored in the mesh.
    for (int slot = 0; slot < k_CrowdFilterSlots; ++slot) {
        dtQueryFilter& f = m_Crowd->EditFilter(slot);
        const auto& areas = m_Input.settings.areas;
        for (size_t area = 0; area < areas.size() && area < k_MaxNavAreas; ++area)
            f.setAreaCost(static_cast<int>(area) + 1, areas[area].cost);
    }
    // The list's length is the number of slots taken; slot 0 is reserved for the full mask.
    m_FilterMasks.assign(1, k_AllMask);
    m_Crowd->EditFilter(0).setIncludeFlags(static_cast<unsigned short>(k_AllMask));
    return true;
}

// Equal masks share a slot, and slots are not given back, so the number of different masks is what
// counts. Bits above the sixteenth are dropped first, which makes k_AllNavAreas slot 0.
int NavMeshWorld::FilterFor(std::uint32_t areaMask) {
    const std::uint32_t flags = areaMask & k_AllMask;
    if (flags == k_AllMask)
        return 0;
    const auto found = std::find(m_FilterMasks.begin(), m_FilterMasks.end(), flags);
    if (found != m_FilterMasks.end())
        return static_cast<int>(found - m_FilterMasks.begin());
    if (m_FilterMasks.size() >= k_CrowdFilterSlots) {
        Log::Warning("[NAV] Too many different area masks: an agent walks on every area");
        return 0;
    }
    const int slot = static_cast<int>(m_FilterMasks.size());
    m_FilterMasks.push_back(flags);
    m_Crowd->EditFilter(slot).setIncludeFlags(static_cast<unsigned short>(flags));
    return slot;
}

const dtQueryFilter& NavMeshWorld::filter(int slot) const {
    return m_Crowd->filter(slot);
}

bool NavMeshWorld::AddObstacle(const NavObstacleShape& shape, std::uint32_t& ref) {
    // The mesh keeps an agent's radius from walls; a carve must keep the same clearance.
    const float clearance = m_Input.settings.agentRadius;
    dtStatus status;
    if (shape.cylinder) {
        status = m_TileCache->addObstacle(&shape.center.x, shape.radius + clearance, shape.height, &ref);
    } else {
        // Clearance widens the box sideways only: a half width of 1 becomes 1.5 for an agent of
        // radius 0.5, and the height stays.
        const Vector3 half = shape.halfExtents + Vector3(clearance, 0.0f, clearance);
        status = m_TileCache->addBoxObstacle(&shape.center.x, &half.x, shape.yRadians, &ref);
    }
    if (!dtStatusSucceed(status))
        return false;
    // Set only for accepted requests; the tile cache does the work in later UpdateTiles calls.
    m_CarvesPending = true;
    return true;
}

bool NavMeshWorld::RemoveObstacle(std::uint32_t ref) {
    if (!dtStatusSucceed(m_TileCache->removeObstacle(ref)))
        return false;
    m_CarvesPending = true;
    return true;
}

bool NavMeshWorld::UpdateTiles(int maxTiles) {
    bool upToDate = false;
    // Each update rebuilds at most one tile, so the loop count is the tile budget. Five affected
    // tiles with a budget of 2 take three calls, and the third returns true.
    for (int i = 0; i < maxTiles && !upToDate; ++i)
        m_TileCache->update(0.0f, m_NavMesh, &upToDate);
    // A rebuilt tile's polygons take new references: the crowd checks its agents' again.
    if (m_CarvesPending)
        m_Crowd->MeshChanged();
    // Must follow the check above: the call that finishes the last carve has changed tiles too,
    // and the crowd has to hear of it.
    m_CarvesPending = !upToDate;
    return upToDate;
}

bool NavMeshWorld::FindNearest(const Vector3& point, const Vector3& halfExtents, int filterSlot,
                               Vector3& nearest, NavPolyRef& ref) const {
    // Detour also reports success when the box holds no polygon, leaving the reference at 0. The
    // nearest point is meaningful only when this returns true.
    ref = 0;
    const dtStatus status =
        m_Query->findNearestPoly(&point.x, &halfExtents.x, &filter(filterSlot), &ref, &nearest.x);
    return dtStatusSucceed(status) && ref != 0;
}

} // namespace hf
