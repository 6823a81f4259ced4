#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace hf {

// A static triangle mesh (terrain, scenery) in the object's local space: three indices
// into `vertices` per triangle. It never drives a dynamic body.
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    const std::vector<std::int32_t>& triangles() const { return m_Triangles; }
    // Raises an argument error when the indices do not form whole triangles of existing vertices.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles);
    // True when the indices form whole triangles of existing vertices.
    bool HasValidMesh() const;

    std::string ValidateLoaded() const override;
    ColliderShape shape() const override;
    void Reflect(FieldVisitor& visitor) override;

private:
    std::vector<Vector3> m_Vertices;
    std::vector<std::int32_t> m_Triangles;
};

} // namespace hf
