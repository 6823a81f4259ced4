#include "engine/navigation/internal/NeighbourGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace hf {

NeighbourGrid::NeighbourGrid(int capacity, float cellSize)
    : m_Capacity(std::max(capacity, 1)), m_MaxCells(std::max(4 * m_Capacity, 256)),
      m_BaseCellSize(std::max(cellSize, 1e-3f)), m_CellStart(std::make_unique<int[]>(m_MaxCells + 1)),
      m_CellOfPoint(std::make_unique<int[]>(m_Capacity)), m_Index(std::make_unique<int[]>(m_Capacity)),
      m_Sorted(std::make_unique<Point[]>(m_Capacity)) {}

int NeighbourGrid::CellOf(float v, float lo, int cells) const {
    return std::clamp(static_cast<int>((v - lo) * m_InvCellSize), 0, cells - 1);
}

void NeighbourGrid::Rebuild(const Point* points, int count) {
    m_Count = std::clamp(count, 0, m_Capacity);
    if (m_Count == 0)
        return;
    float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
    for (int i = 1; i < m_Count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minZ = std::min(minZ, points[i].z);
        maxZ = std::max(maxZ, points[i].z);
    }
    const float width = maxX - minX;
    const float depth = maxZ - minZ;
    m_CellSize = m_BaseCellSize;
    // Points spread wide get wider cells rather than more of them.
    const float area = (width + m_CellSize) * (depth + m_CellSize);
    if (area > static_cast<float>(m_MaxCells) * m_CellSize * m_CellSize)
        m_CellSize = std::sqrt(area / static_cast<float>(m_MaxCells)) * 1.01f + 1e-3f;
    m_InvCellSize = 1.0f / m_CellSize;
    m_MinX = minX;
    m_MinZ = minZ;
    m_CellsX = std::clamp(static_cast<int>(width * m_InvCellSize) + 1, 1, m_MaxCells);
    m_CellsZ = std::clamp(static_cast<int>(depth * m_InvCellSize) + 1, 1, m_MaxCells / m_CellsX);
    const int cells = m_CellsX * m_CellsZ;

    std::fill_n(m_CellStart.get(), cells + 1, 0);
    for (int i = 0; i < m_Count; ++i) {
        const int cell = CellOf(points[i].z, minZ, m_CellsZ) * m_CellsX + CellOf(points[i].x, minX, m_CellsX);
        m_CellOfPoint[i] = cell;
        ++m_CellStart[cell];
    }
    // Each cell's entry becomes the end of its run; filling every run from its end
    // backwards leaves the entry at the run's start, and keeps the points in their order.
    for (int c = 1; c < cells; ++c)
        m_CellStart[c] += m_CellStart[c - 1];
    m_CellStart[cells] = m_Count;
    for (int i = m_Count - 1; i >= 0; --i) {
        const int slot = --m_CellStart[m_CellOfPoint[i]];
        m_Index[slot] = i;
        m_Sorted[slot] = points[i];
    }
}

int NeighbourGrid::Scan(int from, int to, const Point& at, float rangeSq, int skip, Found* found, int count,
                        int maxFound) const {
    for (int slot = from; slot < to; ++slot) {
        const Point& p = m_Sorted[slot];
        const float dx = p.x - at.x;
        const float dz = p.z - at.z;
        const float d = dx * dx + dz * dz;
        if (d > rangeSq || (count == maxFound && d >= found[count - 1].distSq) ||
            std::abs(p.y - at.y) >= p.halfHeight + at.halfHeight || m_Index[slot] == skip)
            continue;
        // The new point goes along the list from the nearest, trading places with each one
        // farther than itself, which goes on in its stead. Masks stand in for branches:
        // where a point lands is too hard to foresee for a branch to guess it well.
        const int last = count < maxFound ? count++ : count - 1;
        auto carry = std::bit_cast<std::uint64_t>(Found{m_Index[slot], d});
        for (int i = 0; i < last; ++i) {
            const auto current = std::bit_cast<std::uint64_t>(found[i]);
            const std::uint64_t swap = (carry ^ current) & (0 - std::uint64_t{found[i].distSq > d});
            found[i] = std::bit_cast<Found>(current ^ swap);
            carry ^= swap;
        }
        found[last] = std::bit_cast<Found>(carry);
    }
    return count;
}

int NeighbourGrid::Nearest(const Point& at, float range, int skip, Found* found, int maxFound) const {
    if (m_Count == 0 || maxFound <= 0)
        return 0;
    const float rangeSq = range * range;
    const float fx = (at.x - m_MinX) * m_InvCellSize;
    const float fz = (at.z - m_MinZ) * m_InvCellSize;
    const int cx = static_cast<int>(std::floor(fx));
    const int cz = static_cast<int>(std::floor(fz));
    // Distance from the point to the nearest edge of its own cell: every point in ring d
    // lies at least d - 1 cells and this much further away.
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
            // The ring's first and last rows are read whole, its inner rows at their two ends;
            // the cells of a row lie one after another in the sorted points.
            const int row = gz * m_CellsX;
            const int x0 = cx - ring;
            const int x1 = cx + ring;
            if (ring == 0 || gz == cz - ring || gz == cz + ring) {
                const int from = std::max(x0, 0);
                const int to = std::min(x1, m_CellsX - 1);
                if (from <= to)
                    count = Scan(m_CellStart[row + from], m_CellStart[row + to + 1], at, rangeSq, skip, found,
                                 count, maxFound);
                continue;
            }
            if (x0 >= 0 && x0 < m_CellsX)
                count = Scan(m_CellStart[row + x0], m_CellStart[row + x0 + 1], at, rangeSq, skip, found,
                             count, maxFound);
            if (x1 >= 0 && x1 < m_CellsX)
                count = Scan(m_CellStart[row + x1], m_CellStart[row + x1 + 1], at, rangeSq, skip, found,
                             count, maxFound);
        }
    }
    return count;
}

} // namespace hf
