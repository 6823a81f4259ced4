#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>

namespace hf {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// The geometry of a collider in its object's frame (the object's position and rotation;
// scale already applied once Scaled has run). Triangle meshes ignore `center`.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    std::span<const Vector3> vertices;
    std::span<const std::int32_t> triangles;
    Vector3 meshScale{1.0f}; // applied to `vertices`

    // Primitive dimensions with an object scale applied: boxes per axis, spheres by the
    // largest axis, capsules by the axis for the height and the larger other axis for
    // the radius, meshes through `meshScale`.
    ColliderShape Scaled(const Vector3& scale) const;
    // Largest sphere centred on `center` that fits inside the shape.
    float InnerRadius() const;
    Vector3 MeshVertex(std::int32_t index) const { return vertices[static_cast<size_t>(index)] * meshScale; }
};

// The point of the (scaled) shape nearest to `point`, both in the shape's frame. Points
// inside a box, sphere or capsule are their own answer; meshes answer on their surface.
Vector3 ClosestPointOnShape(const ColliderShape& shape, const Vector3& point);

} // namespace hf
