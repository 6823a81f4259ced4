#pragma once

#include "game/agents/Triangle.h"

#include <vector>

namespace hf {

// A triangulated area, sampled uniformly by surface.
class MeshObject {
public:
    MeshObject() = default;
    explicit MeshObject(std::vector<Triangle> newTriangles);

    std::vector<Triangle> triangles;
    float completeArea = 0.0f;

    // A uniformly distributed point of the area, in its local space.
    Vector3 RandomPointInMesh() const;

    void Reflect(FieldVisitor& v) {
        v.Field("triangles", triangles);
        v.Field("completeArea", completeArea, k_AreaRange);
    }
};

} // namespace hf
