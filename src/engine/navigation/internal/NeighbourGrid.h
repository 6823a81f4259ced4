#pragma once

#include <algorithm>
#include <memory>

namespace hf {

// Engine-internal: finds the nearest points of a set rebuilt every frame. Points are
// counting-sorted into a uniform grid over their bounds; a query walks rings of cells
// outward from the point and stops once no nearer point can be left, so the nearest come
// first whatever the density. Storage is sized once for a fixed number of points.
class NeighbourGrid {
public:
    struct Found {
        int id;
        float distSq; // on the ground plane
    };

    // Room for `capacity` points; cells are at least `cellSize` wide (wider when the
    // points spread over more cells than the storage holds).
    NeighbourGrid(int capacity, float cellSize);

    // Replaces the points: `xz` holds x and z of `count` points, with their ids.
    void Rebuild(const float* xz, const int* ids, int count);

    // Up to `maxFound` points nearest (x, z) within `range`, nearest first, skipping
    // `skipId` and those `accept(id)` turns down. Returns how many were written.
    template <class Accept>
    int Nearest(float x, float z, float range, int skipId, Found* found, int maxFound, Accept&& accept) const;

private:
    int CellOf(float v, float lo, int cells) const;

    int m_Capacity;
    int m_MaxCells;
    float m_BaseCellSize;
    float m_CellSize = 1.0f;
    float m_InvCellSize = 1.0f;
    float m_MinX = 0.0f;
    float m_MinZ = 0.0f;
    int m_CellsX = 0;
    int m_CellsZ = 0;
    int m_Count = 0;
    std::unique_ptr<int[]> m_CellStart; // by cell: its first sorted slot; one more entry ends the last
    std::unique_ptr<int[]> m_CellOfPoint;
    std::unique_ptr<int[]> m_Ids;      // by sorted slot
    std::unique_ptr<float[]> m_Points; // x, z by sorted slot
};

template <class Accept>
int NeighbourGrid::Nearest(float x, float z, float range, int skipId, Found* found, int maxFound,
                           Accept&& accept) const {
    if (m_Count == 0 || maxFound <= 0)
        return 0;
    const float rangeSq = range * range;
    const float fx = (x - m_MinX) * m_InvCellSize;
    const float fz = (z - m_MinZ) * m_InvCellSize;
    const int cx = static_cast<int>(fx < 0.0f ? fx - 1.0f : fx);
    const int cz = static_cast<int>(fz < 0.0f ? fz - 1.0f : fz);
    // Distance from the point to the nearest edge of its own cell: every point in ring d
    // lies at least (d - 1) cells plus this far away.
    const float inX = fx - static_cast<float>(cx);
    const float inZ = fz - static_cast<float>(cz);
    const float edge = std::min(std::min(inX, 1.0f - inX), std::min(inZ, 1.0f - inZ)) * m_CellSize;
    const int maxRing = static_cast<int>(range * m_InvCellSize) + 1;
    int count = 0;
    for (int ring = 0; ring <= maxRing; ++ring) {
        if (ring > 0) {
            const float nearestInRing = static_cast<float>(ring - 1) * m_CellSize + edge;
            const float bound = nearestInRing * nearestInRing;
            if (bound > rangeSq || (count == maxFound && bound >= found[count - 1].distSq))
                break;
        }
        const int z0 = std::max(cz - ring, 0);
        const int z1 = std::min(cz + ring, m_CellsZ - 1);
        for (int gz = z0; gz <= z1; ++gz) {
            const bool edgeRow = gz == cz - ring || gz == cz + ring;
            const int step = edgeRow ? 1 : 2 * ring;
            for (int gx = cx - ring; gx <= cx + ring; gx += std::max(step, 1)) {
                if (gx < 0 || gx >= m_CellsX)
                    continue;
                const int cell = gz * m_CellsX + gx;
                for (int slot = m_CellStart[cell]; slot < m_CellStart[cell + 1]; ++slot) {
                    const int id = m_Ids[slot];
                    if (id == skipId)
                        continue;
                    const float dx = m_Points[slot * 2] - x;
                    const float dz = m_Points[slot * 2 + 1] - z;
                    const float d = dx * dx + dz * dz;
                    if (d > rangeSq || (count == maxFound && d >= found[count - 1].distSq) || !accept(id))
                        continue;
                    int at = count < maxFound ? count++ : count - 1;
                    while (at > 0 && found[at - 1].distSq > d) {
                        found[at] = found[at - 1];
                        --at;
                    }
                    found[at] = {id, d};
                }
            }
        }
    }
    return count;
}

} // namespace hf
