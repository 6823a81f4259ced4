#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace hf {

// Ear clipping of a simple polygon given as an outline of points in order.
class Triangulator {
public:
    explicit Triangulator(std::vector<Vector2> points) : m_Points(std::move(points)) {}

    // Three indices into the outline per triangle.
    std::vector<int> Triangulate() const;
    // Signed: positive for a counter-clockwise outline.
    float Area() const;
    bool Snip(int u, int v, int w, int count, const std::vector<int>& indices) const;
    // Points on an edge count as inside.
    static bool InsideTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p);

private:
    const std::vector<Vector2> m_Points;
};

} // namespace hf
