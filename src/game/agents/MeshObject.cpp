/*
 * Picks a triangle with a chance proportional to its area, then a random point within it.
 */
#include "game/agents/MeshObject.h"

#include "engine/core/Random.h"
#include "framework/IListExtensions.h"

namespace hf {

MeshObject::MeshObject(std::vector<Triangle> newTriangles) : triangles(std::move(newTriangles)) {
    for (const Triangle& t : triangles)
        completeArea += t.area;
}

Vector3 MeshObject::RandomPointInMesh() const {
    const Triangle& t = IListExtensions::WeightedSelection(triangles, completeArea,
                                                           [](const Triangle& item) { return item.area; });
    float u = Random::value();
    float v = Random::value();
    // Folds the outer half of the unit square back into the triangle: 0.8 and 0.7 become 0.2 and
    // 0.3, leaving 0.5 for v0's and v1's partner v2 instead of -0.5.
    if (u + v >= 1.0f) {
        u = 1.0f - u;
        v = 1.0f - v;
    }
    return u * t.v0 + v * t.v1 + (1.0f - u - v) * t.v2;
}

} // namespace hf
