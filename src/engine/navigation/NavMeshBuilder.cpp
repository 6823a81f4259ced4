/*
 * Cuts the bounds into a grid of square tiles and voxelises the input triangles for one grid
 * square at a time. The constructor sizes the grid and flattens the corners into the arrays Recast
 * takes; BuildTile then runs rasterise, filter, compact, erode and split into layers, and hands
 * each layer to the tile cache. BuildTile changes nothing in the builder, so tiles do not depend
 * on each other here. The build input is held by reference and must outlive the builder.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace hf {

namespace {

// One deleter type overloaded for the three Recast objects, so every early return in BuildTile
// frees what was allocated up to then.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, HeightfieldDeleter>;

// Recast reports through a context; a silent one is enough, failures come back as false.
rcContext& SilentContext() {
    static rcContext context(false);
    return context;
}

} // namespace

NavMeshBuilder::NavMeshBuilder(const NavBuildInput& input, const Vector3& boundsMin, const Vector3& boundsMax)
    : m_Input(input), m_Min(boundsMin), m_Max(boundsMax) {
    // Counted in doubles first: far-flung geometry must not overflow the tile counts.
    const double tileWorld = tileWorldSize();
    // At least one tile even for geometry with no width. With the default 48 cells of 0.25 a tile
    // is 12 units wide, so 100 units need ceil(8.33) = 9 tiles.
    const double across = std::max(1.0, std::ceil((static_cast<double>(m_Max.x) - m_Min.x) / tileWorld));
    const double along = std::max(1.0, std::ceil((static_cast<double>(m_Max.z) - m_Min.z) / tileWorld));
    // On this return both counts stay 0, which is what fits() tests.
    if (!(across * along <= k_MaxTiles))
        return;
    m_TilesX = static_cast<int>(across);
    m_TilesZ = static_cast<int>(along);
    m_Vertices.reserve(input.corners.size() * 3);
    m_Triangles.reserve(input.corners.size());
    for (const Vector3& c : input.corners) {
        // Corners are not shared between triangles, so the index list is simply 0, 1, 2 and so on.
        m_Triangles.push_back(static_cast<int>(m_Triangles.size()));
        m_Vertices.insert(m_Vertices.end(), {c.x, c.y, c.z});
    }
}

float NavMeshBuilder::tileWorldSize() const {
    return static_cast<float>(m_Input.settings.tileSize) * m_Input.settings.cellSize;
}

int NavMeshBuilder::walkableRadius() const {
    // Radius and height round up so the agent is not taken for smaller than it is: 0.5 / 0.25
    // gives 2 cells.
    return static_cast<int>(std::ceil(m_Input.settings.agentRadius / m_Input.settings.cellSize));
}
int NavMeshBuilder::walkableHeight() const {
    return static_cast<int>(std::ceil(m_Input.settings.agentHeight / m_Input.settings.cellHeight));
}
int NavMeshBuilder::walkableClimb() const {
    // Climb rounds down instead, so a step higher than the agent can manage does not count as
    // climbable.
    return static_cast<int>(std::floor(m_Input.settings.agentClimb / m_Input.settings.cellHeight));
}

bool NavMeshBuilder::BuildTile(int tx, int tz, dtTileCacheCompressor& compressor, dtTileCache& cache) const {
    rcContext& ctx = SilentContext();
    // A border of cells around the tile lets erosion and regions see across tile edges.
    const int border = walkableRadius() + 3;
    // With a radius of 2 cells the border is 5, and a 48-cell tile is rasterised as 58 by 58.
    const int size = m_Input.settings.tileSize + border * 2;
    const float tileWorld = tileWorldSize();
    float bmin[3] = {m_Min.x + static_cast<float>(tx) * tileWorld, m_Min.y,
                     m_Min.z + static_cast<float>(tz) * tileWorld};
    float bmax[3] = {bmin[0] + tileWorld, m_Max.y, bmin[2] + tileWorld};
    const float pad = static_cast<float>(border) * m_Input.settings.cellSize;
    // Only x and z are padded, by the same border that widened the grid; bounds and cell count
    // have to agree.
    bmin[0] -= pad;
    bmin[2] -= pad;
    bmax[0] += pad;
    bmax[2] += pad;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, m_Input.settings.cellSize,
                                       m_Input.settings.cellHeight))
        return false;
    const int triangles = static_cast<int>(m_Input.areas.size());
    // The whole level is passed for each tile and Recast clips it to the padded bounds. There is
    // one area per triangle, so corners must hold three times as many entries.
    if (!rcRasterizeTriangles(&ctx, m_Vertices.data(), static_cast<int>(m_Input.corners.size()),
                              m_Triangles.data(), m_Input.areas.data(), triangles, *solid, walkableClimb()))
        return false;

    // This filter comes first because it marks spans walkable again, which would undo the results
    // of the next two.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb(), *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight(), walkableClimb(), *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight(), *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, walkableHeight(), walkableClimb(), *solid, *compact))
        return false;
    if (compact->spanCount == 0)
        return true;
    // After erosion the agent's centre can be treated as a point on what is left.
    if (!rcErodeWalkableArea(&ctx, walkableRadius(), *compact))
        return false;

    RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // Splits overlapping floors into separate layers and drops the border, so each layer is
    // tileSize cells wide.
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, border, walkableHeight(), *layers))
        return false;

    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile grid's second axis is called y in Detour but runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The byte casts hold because the tileSize field is limited to 240 cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);

        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
            return false;
        // The cache owns the data from here on.
        if (dtStatusFailed(cache.addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused layer still belongs to this function. Layers added earlier stay in the
            // cache, so a false result leaves the tile incomplete.
            dtFree(data);
            return false;
        }
    }
    return true;
}

} // namespace hf
