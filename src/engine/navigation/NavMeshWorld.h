#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace hf {

class Crowd;

// Engine-internal: the library objects behind a scene's navigation. Only the navigation
// module (and the benchmark that compares against the raw library) includes this.

// World triangles with one Recast area each (0: blocks but is never walked on).
struct NavBuildInput {
    std::vector<Vector3> corners;    // three per triangle
    std::vector<std::uint8_t> areas; // by triangle; Recast area = area index + 1
    NavBuildSettings settings;
};

struct NavObstacleShape {
    bool cylinder = false;
    Vector3 center{0.0f};      // box: centre; cylinder: centre of its base
    Vector3 halfExtents{0.5f}; // box
    float yRadians = 0.0f;     // box: turn about the vertical axis
    float radius = 0.5f;       // cylinder
    float height = 1.0f;       // cylinder
};

using NavPolyRef = std::uint32_t;

class NavMeshWorld {
public:
    // Null (and an error logged) when the geometry gives no mesh.
    static std::unique_ptr<NavMeshWorld> Build(const NavBuildInput& input);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    dtNavMesh& navMesh() { return *m_NavMesh; }
    dtNavMeshQuery& query() { return *m_Query; }
    Crowd& crowd() { return *m_Crowd; }
    dtTileCache& tileCache() { return *m_TileCache; }
    const NavBuildInput& input() const { return m_Input; }

    // The crowd filter slot admitting exactly the areas of the mask. Slot 0 admits every
    // area and serves when the slots run out.
    int FilterFor(std::uint32_t areaMask);
    const dtQueryFilter& filter(int slot) const;

    // Carving. False when the obstacle store or request queue is full: try again later.
    bool AddObstacle(const NavObstacleShape& shape, std::uint32_t& ref);
    bool RemoveObstacle(std::uint32_t ref);
    // Applies pending carves, rebuilding up to `maxTiles` tiles. True once every carve is in.
    bool UpdateTiles(int maxTiles);

    // The nearest mesh point inside the box around `point`.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, int filterSlot, Vector3& nearest,
                     NavPolyRef& ref) const;

private:
    NavMeshWorld();
    bool Init(const NavBuildInput& input);

    struct Library;
    std::unique_ptr<Library> m_Lib;
    NavBuildInput m_Input;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    std::unique_ptr<Crowd> m_Crowd;
    dtTileCache* m_TileCache = nullptr;
    std::vector<std::uint32_t> m_FilterMasks; // by slot
    bool m_CarvesPending = false;             // carves given to the tile cache and not all in yet
};

} // namespace hf
