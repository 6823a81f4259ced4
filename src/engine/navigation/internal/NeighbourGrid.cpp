#include "engine/navigation/internal/NeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace hf {

NeighbourGrid::NeighbourGrid(int capacity, float cellSize)
    : m_Capacity(std::max(capacity, 1)), m_MaxCells(std::max(4 * m_Capacity, 256)),
      m_BaseCellSize(std::max(cellSize, 1e-3f)), m_CellStart(std::make_unique<int[]>(m_MaxCells + 1)),
      m_CellOfPoint(std::make_unique<int[]>(m_Capacity)), m_Ids(std::make_unique<int[]>(m_Capacity)),
      m_Points(std::make_unique<float[]>(2 * static_cast<size_t>(m_Capacity))) {}

int NeighbourGrid::CellOf(float v, float lo, int cells) const {
    return std::clamp(static_cast<int>((v - lo) * m_InvCellSize), 0, cells - 1);
}

void NeighbourGrid::Rebuild(const float* xz, const int* ids, int count) {
    m_Count = std::min(count, m_Capacity);
    if (m_Count == 0)
        return;
    float minX = xz[0], maxX = xz[0], minZ = xz[1], maxZ = xz[1];
    for (int i = 1; i < m_Count; ++i) {
        minX = std::min(minX, xz[i * 2]);
        maxX = std::max(maxX, xz[i * 2]);
        minZ = std::min(minZ, xz[i * 2 + 1]);
        maxZ = std::max(maxZ, xz[i * 2 + 1]);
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
        const int cell = CellOf(xz[i * 2 + 1], minZ, m_CellsZ) * m_CellsX + CellOf(xz[i * 2], minX, m_CellsX);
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
        m_Ids[slot] = ids[i];
        m_Points[slot * 2] = xz[i * 2];
        m_Points[slot * 2 + 1] = xz[i * 2 + 1];
    }
}

} // namespace hf
