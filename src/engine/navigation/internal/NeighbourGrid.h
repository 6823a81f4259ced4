#pragma once

#include <memory>

namespace hf {

// Engine-internal: finds the nearest of a set of points rebuilt every frame. Points are
// counting-sorted into a uniform grid over their bounds; a query walks rings of cells
// outward and stops once no nearer point can be left, so the nearest come first whatever
// the density. Each point stands for an upright body: points whose vertical spans do not
// overlap (another floor) are never neighbours. Storage is sized once.
class NeighbourGrid {
public:
    struct Point {
        float x, y, z;
        float halfHeight;
    };
    struct Found {
        int index;    // into the points given to Rebuild
        float distSq; // on the ground plane
    };

    // Room for `capacity` points; cells are at least `cellSize` wide (wider when the
    // points spread over more cells than the storage holds).
    NeighbourGrid(int capacity, float cellSize);

    // Replaces the points (at most the capacity are kept).
    void Rebuild(const Point* points, int count);

    // Up to `maxFound` points nearest `at` on the ground plane within `range`, nearest
    // first, skipping point `skip`. Returns how many were written.
    int Nearest(const Point& at, float range, int skip, Found* found, int maxFound) const;

private:
    int CellOf(float v, float lo, int cells) const;
    // Keeps the nearest of sorted slots [from, to) among the `count` found so far.
    int Scan(int from, int to, const Point& at, float rangeSq, int skip, Found* found, int count,
             int maxFound) const;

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
    std::unique_ptr<int[]> m_Index;    // by sorted slot: the point's index
    std::unique_ptr<Point[]> m_Sorted; // by sorted slot
};

} // namespace hf
