/*
 * Keeps a vertex list and a triangle index list and lends them to shapes without copying. One
 * check, TriangleListProblem, serves setting, loading and shape building alike.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Errors.h"

namespace hf {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
    // Checked before the moves, so a rejected mesh leaves the old lists and shape version as they
    // were.
    if (!TriangleListProblem(triangles, vertices.size()).empty())
        throw ArgumentError("Triangle indices must come in threes and name existing vertices.", "triangles");
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    ShapeChanged();
}

bool MeshCollider::HasValidMesh() const {
    return TriangleListProblem(m_Triangles, m_Vertices.size()).empty();
}

std::string MeshCollider::ValidateLoaded() const {
    const std::string problem = TriangleListProblem(m_Triangles, m_Vertices.size());
    return problem.empty() ? problem : "field 'triangles': " + problem;
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    if (HasValidMesh()) { // the inspector may edit the list into a broken one; it then has no triangles
        // Both spans view this collider's own lists, so a shape must not be used after the lists
        // change or the collider is destroyed.
        s.vertices = m_Vertices;
        s.triangles = m_Triangles;
    }
    return s;
}

void MeshCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("vertices", m_Vertices);
    visitor.Field("triangles", m_Triangles, {0, INT32_MAX});
}

} // namespace hf
