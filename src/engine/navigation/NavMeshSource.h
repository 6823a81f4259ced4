#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

enum class NavMeshSourceShape { Plane, Box, Triangles };

// Level geometry that the navigation mesh is built from: ground, roads, walls. Shapes
// are in the object's local space and follow its transform at build time. Walkable
// geometry becomes mesh where its slope allows; unwalkable geometry only blocks.
class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Plane;
    Vector3 center{0.0f};
    Vector3 size{10.0f, 0.0f, 10.0f};  // plane: x and z; box: full extents
    std::vector<Vector3> vertices;     // Triangles: corners
    std::vector<std::int32_t> indices; // Triangles: three per triangle
    std::string area = "Walkable";
    bool walkable = true;

    // Farther out than this from its object, a corner is a typing slip, not level geometry.
    static constexpr float k_MaxCoordinate = 1.0e5f;

    // Appends this source's triangles in world space, three corners each.
    // ArgumentError when the shape's own data is unusable (see ValidateLoaded).
    void AppendWorldTriangles(std::vector<Vector3>& corners) const;

    void Reflect(FieldVisitor& v) override;
    // Triangles: whole triangles whose corners name existing vertices; every shape:
    // corners that are finite numbers within k_MaxCoordinate (the size has a field range).
    std::string ValidateLoaded() const override;
};

} // namespace hf

HF_ENUM_NAMES(hf::NavMeshSourceShape, {0, "Plane"}, {1, "Box"}, {2, "Triangles"});
