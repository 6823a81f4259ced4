/*
 * Builds the primitive shapes as lists of positions, normals and indices. BuildPrimitive picks a
 * builder, and the builders put their shapes together from flat quads, round caps and surfaces of
 * revolution. Vertices with outward normals always go in before the triangles that use them,
 * because AddTriangle reads those normals to settle the winding. Builders can therefore list
 * corners in either direction. Where two surfaces meet at a hard edge, each has its own vertices,
 * so that the normals are not shared.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <functional>

namespace hf {
namespace {

constexpr float k_Pi = 3.14159265358979f;
constexpr int k_Segments = 24;

// `u` and `v` are half the sides, so the quad reaches that far either way from `center`.
void AddQuad(MeshData& m, const Vector3& center, const Vector3& u, const Vector3& v, const Vector3& normal) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.AddVertex(center - u - v, normal);
    m.AddVertex(center + u - v, normal);
    m.AddVertex(center + u + v, normal);
    m.AddVertex(center - u + v, normal);
    m.AddTriangle(base, base + 1, base + 2);
    m.AddTriangle(base, base + 2, base + 3);
}

MeshData Cube() {
    MeshData m;
    const Vector3 axes[3] = {Axis::Right, Axis::Up, Axis::Forward};
    // The two axes after `a`, wrapping round, span the face: for axis 2 they are 0 and 1. Six
    // faces with four vertices of their own give 24 vertices and keep the shading flat.
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            const Vector3 n = axes[a] * s;
            AddQuad(m, n * 0.5f, axes[(a + 1) % 3] * 0.5f, axes[(a + 2) % 3] * 0.5f, n);
        }
    return m;
}

// A surface of revolution about y: profile(t) gives (radius, height, normal radial part,
// normal y part) for t in [0, 1] from bottom to top.
MeshData Revolve(int rings, const std::function<Vector4(float)>& profile) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const Vector4 p = profile(static_cast<float>(r) / static_cast<float>(rings));
        // The last column repeats the first at a full turn, which gives 25 vertices per ring and
        // lets the strip close without wrapping indices.
        for (int s = 0; s <= k_Segments; ++s) {
            const float a = 2.0f * k_Pi * static_cast<float>(s) / k_Segments;
            const Vector3 radial(std::cos(a), 0.0f, std::sin(a));
            const Vector3 n = radial * p.z + Vector3(0.0f, p.w, 0.0f);
            // A profile whose normal parts are both zero has nothing to normalise, so the normal
            // falls back to up.
            m.AddVertex(radial * p.x + Vector3(0.0f, p.y, 0.0f),
                        glm::length(n) > 0 ? glm::normalize(n) : Axis::Up);
        }
    }
    // With 25 vertices to a row, ring 1 and segment 2 start at vertex 27; the two triangles are
    // 27, 28, 53 and 27, 53, 52. Where a ring shrinks to a point, one triangle of the pair has
    // almost no area.
    const std::uint32_t row = k_Segments + 1;
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < k_Segments; ++s) {
            const std::uint32_t i = r * row + s;
            m.AddTriangle(i, i + 1, i + row + 1);
            m.AddTriangle(i, i + row + 1, i + row);
        }
    return m;
}

// A fan of 24 triangles round a centre vertex. `facing` is 1 for up and -1 for down and becomes
// the normal's y. The rim gets its own vertices because the side wall's normals point elsewhere.
void AddCap(MeshData& m, float y, float radius, float facing) {
    const auto center = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 n(0.0f, facing, 0.0f);
    m.AddVertex({0.0f, y, 0.0f}, n);
    for (int s = 0; s <= k_Segments; ++s) {
        const float a = 2.0f * k_Pi * static_cast<float>(s) / k_Segments;
        m.AddVertex({std::cos(a) * radius, y, std::sin(a) * radius}, n);
    }
    for (std::uint32_t s = 0; s < k_Segments; ++s)
        m.AddTriangle(center, center + 1 + s, center + 2 + s);
}

void Append(MeshData& into, const MeshData& part) {
    // Must be read before the insertion, since the part's index 0 lands at the old vertex count.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    for (std::uint32_t i : part.indices)
        into.indices.push_back(base + i);
}

MeshData Sphere(float radius, float yOffset, float from, float to) {
    // Latitude from `from` to `to` (radians, -pi/2 at the bottom pole).
    return Revolve(16, [=](float t) {
        // The cosine and sine of the latitude serve as both the scaled position and the normal.
        // `yOffset` moves only the position, so a shifted half sphere keeps correct normals.
        const float lat = from + (to - from) * t;
        return Vector4(std::cos(lat) * radius, std::sin(lat) * radius + yOffset, std::cos(lat),
                       std::sin(lat));
    });
}

MeshData Cylinder() {
    MeshData m = Revolve(1, [](float t) { return Vector4(0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f); });
    AddCap(m, 1.0f, 0.5f, 1.0f);
    AddCap(m, -1.0f, 0.5f, -1.0f);
    return m;
}

// The lower half sphere spans y from -1 to -0.5, the wall -0.5 to 0.5 and the upper half 0.5 to 1.
// At both joins the normals are horizontal on either side, so no crease shows.
MeshData Capsule() {
    MeshData m = Sphere(0.5f, -0.5f, -k_Pi / 2, 0.0f);
    Append(m, Revolve(1, [](float t) { return Vector4(0.5f, -0.5f + t, 1.0f, 0.0f); }));
    Append(m, Sphere(0.5f, 0.5f, 0.0f, k_Pi / 2));
    return m;
}

MeshData Cone() {
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const Vector2 n = glm::normalize(Vector2(1.0f, 0.5f));
    // The radius falls to 0 at the top, where all the vertices share one point but keep the
    // normals of their own directions.
    MeshData m = Revolve(1, [n](float t) { return Vector4(0.5f * (1.0f - t), -0.5f + t, n.x, n.y); });
    AddCap(m, -0.5f, 0.5f, -1.0f);
    return m;
}

MeshData Plane(float half) {
    MeshData m;
    AddQuad(m, Vector3(0.0f), Vector3(half, 0, 0), Vector3(0, 0, half), Axis::Up);
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, Vector3(0.0f), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0), -Axis::Forward);
    return m;
}

MeshData Disc() {
    MeshData m;
    AddCap(m, 0.0f, 0.5f, 1.0f);
    return m;
}

// The profile runs once round the tube, so its first and last rings coincide and close it. The
// outer radius is 0.35 + 0.15 = 0.5 and the hole's is 0.2; at the hole the radial part is -1,
// pointing at the axis.
MeshData Torus() {
    constexpr float major = 0.35f, minor = 0.15f;
    return Revolve(16, [](float t) {
        const float a = 2.0f * k_Pi * t;
        return Vector4(major + std::cos(a) * minor, std::sin(a) * minor, std::cos(a), std::sin(a));
    });
}

} // namespace

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // For corners (0,0,0), (1,0,0) and (0,0,1) with normals up, the cross product is (0,-1,0) and
    // the dot product -3, so `b` and `c` swap. A result of exactly zero, as for a triangle with no
    // area, keeps the given order.
    const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f)
        std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    // The size must match the number of entries: a spare slot would hold an empty name and make ""
    // match as a cube. Matching is exact, including case.
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 9> k_Names{{
        {"cube", PrimitiveType::Cube},
        {"sphere", PrimitiveType::Sphere},
        {"cylinder", PrimitiveType::Cylinder},
        {"capsule", PrimitiveType::Capsule},
        {"cone", PrimitiveType::Cone},
        {"plane", PrimitiveType::Plane},
        {"quad", PrimitiveType::Quad},
        {"disc", PrimitiveType::Disc},
        {"torus", PrimitiveType::Torus},
    }};
    for (const auto& [n, type] : k_Names)
        if (n == name)
            return type;
    return std::nullopt;
}

MeshData BuildPrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Sphere:
        return Sphere(0.5f, 0.0f, -k_Pi / 2, k_Pi / 2);
    case PrimitiveType::Cylinder:
        return Cylinder();
    case PrimitiveType::Capsule:
        return Capsule();
    case PrimitiveType::Cone:
        return Cone();
    case PrimitiveType::Plane:
        // Half the side, which makes the plane 10 x 10.
        return Plane(5.0f);
    case PrimitiveType::Quad:
        return Quad();
    case PrimitiveType::Disc:
        return Disc();
    case PrimitiveType::Torus:
        return Torus();
    }
    // Reached only by a value outside the enum.
    return Cube();
}

} // namespace hf
