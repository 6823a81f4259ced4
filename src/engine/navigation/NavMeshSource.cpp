/*
 * Produces the triangles a level object contributes to the navigation mesh and checks its data
 * after loading. Each shape is first laid out in local space around its centre, then the new
 * corners are moved to world space together. Loading and appending apply the same triangle list
 * check, so a list broken after loading is still caught.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Errors.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cmath>
#include <string>

namespace hf {

namespace {

// Splits a quad along its a-c diagonal. The corners must follow the outline in order, and both
// triangles keep its winding.
void AppendQuad(std::vector<Vector3>& out, const Vector3& a, const Vector3& b, const Vector3& c,
                const Vector3& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace

void NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& corners) const {
    // The list may already hold other sources' corners in world space; the transform below must
    // start after them.
    const size_t first = corners.size();
    const Vector3 h = size * 0.5f;
    switch (shape) {
    case NavMeshSourceShape::Plane:
        // Faces are wound so that (b - a) x (c - a) points out of the shape.
        AppendQuad(corners, center + Vector3(-h.x, 0, -h.z), center + Vector3(-h.x, 0, h.z),
                   center + Vector3(h.x, 0, h.z), center + Vector3(h.x, 0, -h.z));
        break;
    case NavMeshSourceShape::Box: {
        std::array<Vector3, 8> p;
        // The bits of i choose the side: bit 0 is x, bit 1 is y, bit 2 is z. So p[6] lies at -x,
        // +y, +z.
        for (int i = 0; i < 8; ++i)
            p[i] = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        AppendQuad(corners, p[2], p[6], p[7], p[3]); // top
        AppendQuad(corners, p[0], p[1], p[5], p[4]); // bottom
        AppendQuad(corners, p[0], p[4], p[6], p[2]); // -x
        AppendQuad(corners, p[1], p[3], p[7], p[5]); // +x
        AppendQuad(corners, p[0], p[2], p[3], p[1]); // -z
        AppendQuad(corners, p[4], p[5], p[7], p[6]); // +z
        break;
    }
    case NavMeshSourceShape::Triangles:
        // Checked before anything is appended, so the caller's list is unchanged when this throws,
        // and the indexing below stays in bounds.
        if (const std::string problem = TriangleListProblem(indices, vertices.size()); !problem.empty())
            throw ArgumentError("The triangle list is broken: " + problem + ".", "indices");
        for (std::int32_t index : indices)
            corners.push_back(center + vertices[static_cast<size_t>(index)]);
        break;
    }
    const Matrix4& toWorld = transform().localToWorldMatrix();
    for (size_t i = first; i < corners.size(); ++i)
        corners[i] = Vector3(toWorld * Vector4(corners[i], 1.0f));
}

std::string NavMeshSource::ValidateLoaded() const {
    const auto usable = [](const Vector3& v) {
        return std::abs(v.x) <= k_MaxCoordinate && std::abs(v.y) <= k_MaxCoordinate &&
               std::abs(v.z) <= k_MaxCoordinate; // false for NaN too
    };
    const std::string range =
        "must be finite and within " + std::to_string(static_cast<int>(k_MaxCoordinate));
    if (!usable(center))
        return "field 'center': " + range;
    // Vertices and indices are ignored by the other shapes, so leftovers in them are no error.
    if (shape != NavMeshSourceShape::Triangles)
        return {};
    for (size_t i = 0; i < vertices.size(); ++i)
        if (!usable(vertices[i]))
            return "field 'vertices[" + std::to_string(i) + "]': " + range;
    const std::string problem = TriangleListProblem(indices, vertices.size());
    return problem.empty() ? problem : "field 'indices': " + problem;
}

void NavMeshSource::Reflect(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("center", center);
    v.Field("size", size, k_LengthRange);
    v.Field("vertices", vertices);
    // The field range only rules out negative indices; the upper bound depends on the vertex count
    // and is checked in ValidateLoaded.
    v.Field("indices", indices, {0, INT32_MAX});
    v.Field("area", area);
    v.Field("walkable", walkable);
}

} // namespace hf
