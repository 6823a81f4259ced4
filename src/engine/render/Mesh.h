#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// Triangles with per-vertex normals. Every triangle winds so that the cross product of
// its edges (b - a) x (c - a) points along its outward normal.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;

    void AddVertex(const Vector3& p, const Vector3& n) {
        positions.push_back(p);
        normals.push_back(n);
    }
    // Adds a triangle, turning it round when it faces against its vertices' normals.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

// Unit-sized shapes centred on the origin: cube of side 1, sphere of diameter 1,
// cylinder and capsule of diameter 1 and height 2, cone of base diameter 1 and height 1
// (apex up), plane of 10 x 10 and disc of diameter 1 facing up, quad of 1 x 1 facing -z,
// torus of outer diameter 1 lying flat.
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Disc, Torus };

// "cube", "sphere", ...; nothing for other names.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
MeshData BuildPrimitive(PrimitiveType type);

} // namespace hf
