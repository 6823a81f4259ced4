/*
 * Cuts a polygon outline into triangles by clipping one corner at a time. Triangulate keeps a ring
 * of indices into the points, ordered by the sign of Area, and asks Snip whether a corner can go;
 * Snip in turn uses InsideTriangle to make sure that no other ring point lies in the cut.
 */
#include "game/agents/Triangulator.h"

#include <algorithm>
#include <limits>

namespace hf {

namespace {
float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

// Sums the cross product of each edge's end points and halves it: the square (0,0), (1,0), (1,1),
// (0,1) gives 2 / 2 = 1, and -1 in reverse order.
float Triangulator::Area() const {
    const int n = static_cast<int>(m_Points.size());
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += m_Points[static_cast<size_t>(p)].x * m_Points[static_cast<size_t>(q)].y -
                m_Points[static_cast<size_t>(q)].x * m_Points[static_cast<size_t>(p)].y;
    return area * 0.5f;
}

// Expects a, b and c counter-clockwise; in clockwise order the signs flip and points inside are
// turned down.
bool Triangulator::InsideTriangle(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p) {
    return Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f && Cross(b - a, p - a) >= 0.0f;
}

// u, v and w are positions in the ring, not indices into the outline, and count is the ring's
// current length.
bool Triangulator::Snip(int u, int v, int w, int count, const std::vector<int>& indices) const {
    const Vector2& a = m_Points[static_cast<size_t>(indices[static_cast<size_t>(u)])];
    const Vector2& b = m_Points[static_cast<size_t>(indices[static_cast<size_t>(v)])];
    const Vector2& c = m_Points[static_cast<size_t>(indices[static_cast<size_t>(w)])];
    if (Cross(b - a, c - a) < std::numeric_limits<float>::denorm_min())
        return false; // reflex or degenerate corner
    for (int p = 0; p < count; ++p) {
        if (p == u || p == v || p == w)
            continue;
        if (InsideTriangle(a, b, c, m_Points[static_cast<size_t>(indices[static_cast<size_t>(p)])]))
            return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> result;
    const int n = static_cast<int>(m_Points.size());
    if (n < 3)
        return result;

    // The ring is always walked counter-clockwise.
    std::vector<int> ring(static_cast<size_t>(n));
    const bool counterClockwise = Area() > 0.0f;
    for (int i = 0; i < n; ++i)
        ring[static_cast<size_t>(i)] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    // Allows two rounds of the ring without a cut before giving up; each cut renews the allowance
    // for the shorter ring.
    int attempts = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (attempts-- <= 0)
            break; // not a simple polygon: keep what was clipped
        int u = v;
        if (u >= nv)
            u = 0;
        v = u + 1;
        if (v >= nv)
            v = 0;
        int w = v + 1;
        if (w >= nv)
            w = 0;
        if (Snip(u, v, w, nv, ring)) {
            result.push_back(ring[static_cast<size_t>(u)]);
            result.push_back(ring[static_cast<size_t>(v)]);
            result.push_back(ring[static_cast<size_t>(w)]);
            // Only the middle corner goes. Position v now holds the old w, or lies past the end
            // and wraps to 0, so the walk continues from there.
            ring.erase(ring.begin() + v);
            --nv;
            attempts = 2 * nv;
        }
    }
    // Reversing the whole list also turns each triangle clockwise: the square 0, 1, 2, 3 is cut as
    // 3 0 1 and 1 2 3, and comes out as 3 2 1 and 1 0 3.
    std::reverse(result.begin(), result.end());
    return result;
}

} // namespace hf
