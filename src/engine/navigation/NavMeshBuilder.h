#pragma once

#include "engine/navigation/NavMeshWorld.h"

struct dtTileCacheCompressor;

namespace hf {

// Turns level triangles into the tile cache's compressed layers, one tile at a time.
// The navigation mesh tiles are then made from those layers by the tile cache, which
// is also what re-makes them when obstacles carve.
class NavMeshBuilder {
public:
    // The mesh addresses 2^14 tiles, and each column of the grid may need a few layers.
    static constexpr double k_MaxTiles = 4096;

    NavMeshBuilder(const NavBuildInput& input, const Vector3& boundsMin, const Vector3& boundsMax);

    // False when the bounds span more tiles than the mesh can hold; there are no tiles then.
    bool fits() const { return m_TilesX > 0; }
    int tilesX() const { return m_TilesX; }
    int tilesZ() const { return m_TilesZ; }
    float tileWorldSize() const;
    // Cells the walls are eroded by: the agent radius.
    int walkableRadius() const;
    int walkableHeight() const;
    int walkableClimb() const;

    // Rasterises one tile's column and adds its layers to the cache. False on a
    // library failure; a tile with no walkable ground adds nothing and succeeds.
    bool BuildTile(int tx, int tz, dtTileCacheCompressor& compressor, dtTileCache& cache) const;

private:
    const NavBuildInput& m_Input;
    Vector3 m_Min;
    Vector3 m_Max;
    int m_TilesX = 0;
    int m_TilesZ = 0;
    std::vector<float> m_Vertices; // flat x, y, z
    std::vector<int> m_Triangles;  // corner indices
};

} // namespace hf
