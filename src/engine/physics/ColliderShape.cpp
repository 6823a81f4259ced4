/*
 * Scales collider shapes and finds the point on them nearest to a given one. Scaled comes first:
 * it turns raw dimensions into non-negative ones, which ClosestPointOnShape then takes as they
 * are. Capsules are reduced to a point on their inner segment plus a radius, and meshes to the
 * best result over their triangles.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hf {
namespace {

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Both ends coincide, as in a capsule no taller than its two caps; dividing by the length
    // would fail.
    if (length2 <= 0.0f)
        return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

// Closest point of triangle abc to p, by the Voronoi regions of its features.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are the unscaled weights of corners c, b and a. One at or below zero puts p on
    // or beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // No corner or edge claimed p, so it projects into the face; a takes the share that b and c
    // leave.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 CapsuleHalfSegment(const ColliderShape& s) {
    Vector3 axis{0.0f};
    // Height includes the caps: height 2 and radius 0.5 give 0.5 each way. The floor of zero turns
    // a too short capsule into a sphere.
    axis[s.direction] = std::max(0.0f, s.height * 0.5f - s.radius);
    return axis;
}

} // namespace

ColliderShape ColliderShape::Scaled(const Vector3& scale) const {
    const Vector3 a = glm::abs(scale);
    ColliderShape s = *this;
    // The centre keeps the scale's sign, so a mirrored object mirrors its offset.
    s.center = center * scale;
    switch (kind) {
    case ShapeKind::Box:
        s.size = glm::abs(size) * a;
        break;
    case ShapeKind::Sphere:
        s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
        break;
    case ShapeKind::Capsule: {
        // The two axes across the capsule. With direction 1 and scale (2, 3, 1), radius 0.5
        // becomes 1 and height 2 becomes 6.
        const int u = (direction + 1) % 3, v = (direction + 2) % 3;
        s.radius = std::abs(radius) * std::max(a[u], a[v]);
        s.height = std::abs(height) * a[direction];
        break;
    }
    case ShapeKind::Mesh:
        s.meshScale = meshScale * scale;
        break;
    }
    return s;
}

float ColliderShape::InnerRadius() const {
    switch (kind) {
    case ShapeKind::Box:
        return 0.5f * std::min({size.x, size.y, size.z});
    case ShapeKind::Sphere:
    case ShapeKind::Capsule:
        return radius;
    case ShapeKind::Mesh:
        return 0.0f;
    }
    return 0.0f;
}

Vector3 ClosestPointOnShape(const ColliderShape& s, const Vector3& p) {
    switch (s.kind) {
    case ShapeKind::Box: {
        const Vector3 half = s.size * 0.5f;
        // Clamping needs -half no greater than half, which the absolute values taken in Scaled
        // ensure.
        return s.center + glm::clamp(p - s.center, -half, half);
    }
    case ShapeKind::Sphere: {
        const Vector3 d = p - s.center;
        const float distance = glm::length(d);
        // A point at the centre returns before the division by its zero distance.
        return distance <= s.radius ? p : s.center + d * (s.radius / distance);
    }
    case ShapeKind::Capsule: {
        const Vector3 half = CapsuleHalfSegment(s);
        const Vector3 onAxis = ClosestPointOnSegment(s.center - half, s.center + half, p);
        const Vector3 d = p - onAxis;
        const float distance = glm::length(d);
        return distance <= s.radius ? p : onAxis + d * (s.radius / distance);
    }
    case ShapeKind::Mesh: {
        Vector3 best = p;
        float bestDistance2 = std::numeric_limits<float>::max();
        // Leftover indices that make no whole triangle are not read; with no triangles the answer
        // is p itself.
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            const Vector3 q =
                ClosestPointOnTriangle(p, s.MeshVertex(s.triangles[i]), s.MeshVertex(s.triangles[i + 1]),
                                       s.MeshVertex(s.triangles[i + 2]));
            const Vector3 d = q - p;
            if (const float d2 = glm::dot(d, d); d2 < bestDistance2) {
                bestDistance2 = d2;
                best = q;
            }
        }
        return best;
    }
    }
    return p;
}

} // namespace hf
