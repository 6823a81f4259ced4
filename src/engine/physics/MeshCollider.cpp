#include "engine/physics/MeshCollider.h"

#include "engine/core/Errors.h"

namespace hf {
namespace {

bool ValidMesh(const std::vector<Vector3>& vertices, const std::vector<std::int32_t>& triangles) {
    if (triangles.size() % 3 != 0)
        return false;
    for (std::int32_t index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size())
            return false;
    return true;
}

} // namespace

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
    if (!ValidMesh(vertices, triangles))
        throw ArgumentError("Triangle indices must come in threes and name existing vertices.", "triangles");
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    ShapeChanged();
}

bool MeshCollider::HasValidMesh() const {
    return ValidMesh(m_Vertices, m_Triangles);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    if (HasValidMesh()) { // data files may hold a broken list; such a mesh has no triangles
        s.vertices = m_Vertices;
        s.triangles = m_Triangles;
    }
    return s;
}

void MeshCollider::Reflect(FieldVisitor& visitor) {
    Collider::Reflect(visitor);
    visitor.Field("vertices", m_Vertices);
    visitor.Field("triangles", m_Triangles);
}

} // namespace hf
