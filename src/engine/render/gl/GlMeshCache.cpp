#include "engine/render/gl/GlMeshCache.h"

#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace hf {

GlMesh::GlMesh(const MeshData& data) : m_IndexCount(static_cast<GLsizei>(data.indices.size())) {
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3& p = data.positions[i];
        const Vector3& n = data.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        m_Radius = std::max(m_Radius, glm::length(p));
    }
    glGenVertexArrays(1, &m_Vao);
    glBindVertexArray(m_Vao);
    glGenBuffers(1, &m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m_Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    glGenBuffers(1, &m_Instances);
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(column * sizeof(Vector4)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, emission)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &m_Instances);
    glDeleteBuffers(1, &m_Indices);
    glDeleteBuffers(1, &m_Vertices);
    glDeleteVertexArrays(1, &m_Vao);
}

void GlMesh::DrawInstances(std::span<const MeshInstance> instances) {
    if (instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
    const auto bytes = static_cast<GLsizeiptr>(instances.size_bytes());
    if (instances.size() > m_InstanceCapacity) {
        m_InstanceCapacity = instances.size() * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(m_Vao);
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

GlMeshCache::GlMeshCache(Resolver resolver) : m_Resolver(std::move(resolver)) {}

GlMeshCache::~GlMeshCache() = default;

GlMesh* GlMeshCache::Get(const std::string& name) {
    if (auto it = m_Meshes.find(name); it != m_Meshes.end())
        return it->second.get();
    std::unique_ptr<GlMesh> mesh;
    try {
        if (const auto primitive = PrimitiveFromName(name)) {
            mesh = std::make_unique<GlMesh>(BuildPrimitive(*primitive));
        } else {
            const std::string path = m_Resolver(name);
            std::ifstream in(path);
            if (!in)
                throw LoadError(name, "cannot be read");
            mesh = std::make_unique<GlMesh>(ParseObj(in, name));
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Mesh not drawn: ") + error.what());
    }
    return m_Meshes.emplace(name, std::move(mesh)).first->second.get();
}

} // namespace hf
