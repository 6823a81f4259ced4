/*
 * Turns mesh names into GPU meshes and draws them in batches. GlMeshCache::Get() builds a
 * primitive or parses an OBJ file on the first request and keeps the result. The GlMesh
 * constructor replicates the vertices, measures the mesh and fills its buffers; Draw() then covers
 * many instances with each indexed call by telling the shader where the batch starts in the
 * instance buffer.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/assets/DataFile.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjParser.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace hf {

namespace {

// Vertices per batch: enough that the per-draw cost of the vertex pipeline is small
// next to the shading, few enough that big meshes do not need huge replicas.
constexpr size_t k_BatchVertices = 16384;
// A model bigger than this is a mistake in the data, not scenery.
constexpr std::uintmax_t k_MaxObjBytes = 64u << 20;

// Closed when every edge is used once in each direction. Positions are compared, not
// indices, since flat-shaded shapes repeat corners with different normals.
bool IsClosed(const MeshData& data) {
    // Each edge is stored once, with its smaller corner first, and counts its uses with a sign for
    // direction. Two triangles that share an edge and face the same way round walk it in opposite
    // directions, giving +1 - 1 = 0; a border edge is left at 1 or -1.
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
    auto key = [&](std::uint32_t i) {
        const Vector3& p = data.positions[i];
        return std::array<float, 3>{p.x, p.y, p.z};
    };
    for (size_t t = 0; t + 2 < data.indices.size(); t += 3)
        for (size_t e = 0; e < 3; ++e) {
            auto a = key(data.indices[t + e]), b = key(data.indices[t + (e + 1) % 3]);
            // A collapsed edge has no direction and borders nothing, so it is not counted.
            if (a == b)
                continue;
            // +1 for a -> b, -1 for b -> a: a closed surface sums every edge to zero.
            if (a < b)
                ++edges[{a, b}];
            else
                --edges[{b, a}];
        }
    // A mesh without edges would pass all_of trivially, hence the separate test for empty.
    return !edges.empty() &&
           std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 0; });
}

} // namespace

GlMesh::GlMesh(const MeshData& data) : m_IndexCount(static_cast<GLsizei>(data.indices.size())) {
    const size_t vertices = data.positions.size();
    // As many whole replicas as fit in a batch, but at least one. A mesh of 24 vertices gets 16384
    // / 24 = 682 copies; one of 20000 would get 0 and is raised to 1. The inner max avoids
    // dividing by zero for an empty mesh.
    m_Copies = static_cast<GLsizei>(std::max<size_t>(1, k_BatchVertices / std::max<size_t>(vertices, 1)));
    std::vector<float> interleaved;
    interleaved.reserve(vertices * 7 * static_cast<size_t>(m_Copies));
    std::vector<std::uint32_t> indices;
    indices.reserve(data.indices.size() * static_cast<size_t>(m_Copies));
    for (GLsizei copy = 0; copy < m_Copies; ++copy) {
        for (size_t i = 0; i < vertices; ++i) {
            const Vector3& p = data.positions[i];
            const Vector3& n = data.normals[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, static_cast<float>(copy)});
        }
        // Each replica's indices are moved past the vertices of those before it: with 24 vertices,
        // index 5 of copy 2 becomes 53.
        const auto first = static_cast<std::uint32_t>(static_cast<size_t>(copy) * vertices);
        for (const std::uint32_t index : data.indices)
            indices.push_back(first + index);
    }
    for (const Vector3& p : data.positions)
        m_Radius = std::max(m_Radius, glm::length(p));
    m_Closed = IsClosed(data);

    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(7 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &m_Indices);
    // The VAO records this binding, so it must be made while the VAO is bound; Draw() binds
    // nothing but the VAO.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &m_Indices);
    glDeleteBuffers(1, &m_Vertices);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlMesh::Draw(GLint first, GLsizei count, GLint baseLocation) const {
    if (count == 0)
        return;
    glBindVertexArray(m_Vao);
    // With 682 copies, 1500 instances take three draws of 682, 682 and 136, with bases first,
    // first + 682 and first + 1364. The last draw stops early in the index buffer, which works
    // because the replicas lie in order.
    for (GLsizei done = 0; done < count; done += m_Copies) {
        glUniform1i(baseLocation, first + done);
        glDrawElements(GL_TRIANGLES, std::min(m_Copies, count - done) * m_IndexCount, GL_UNSIGNED_INT,
                       nullptr);
    }
    glBindVertexArray(0);
}

GlMeshCache::GlMeshCache(Resolver resolver) : m_Resolver(std::move(resolver)) {}

GlMeshCache::~GlMeshCache() = default;

// The cache keeps ownership. The returned pointer survives later insertions, since the map may
// move its unique_ptr entries but not the meshes they own.
GlMesh* GlMeshCache::Get(const std::string& name) {
    if (auto it = m_Meshes.find(name); it != m_Meshes.end())
        return it->second.get();
    std::unique_ptr<GlMesh> mesh;
    try {
        if (const auto primitive = PrimitiveFromName(name)) {
            mesh = std::make_unique<GlMesh>(BuildPrimitive(*primitive));
        } else {
            mesh = std::make_unique<GlMesh>(
                ParseObj(DataFile::Read(m_Resolver(name), name, k_MaxObjBytes), name));
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Mesh not drawn: ") + error.what());
    }
    // A failure is stored too, as null, so the next request finds the entry and neither reads the
    // file nor logs again.
    return m_Meshes.emplace(name, std::move(mesh)).first->second.get();
}

} // namespace hf
