#pragma once

#include "engine/core/Math.h"

#include <GL/glew.h>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace hf {

struct MeshData;

// What one instanced copy of a mesh needs: where it is and how it is coloured.
struct MeshInstance {
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
    Vector4 emission{0.0f}; // rgb emitted, w = 1 when lit
};

// A mesh on the GPU with its own instance buffer.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // One draw call for every instance.
    void DrawInstances(std::span<const MeshInstance> instances);
    // Radius of the sphere about the origin that holds every vertex.
    float boundingRadius() const { return m_Radius; }

private:
    GLuint m_Vao = 0, m_Vertices = 0, m_Indices = 0, m_Instances = 0;
    GLsizei m_IndexCount = 0;
    size_t m_InstanceCapacity = 0;
    float m_Radius = 0.0f;
};

// Meshes by the name a MeshRenderer gives: primitives, or OBJ files read through
// `readFile` (which returns the full path of an asset). A mesh that cannot be loaded is
// reported once and then drawn as nothing.
class GlMeshCache {
public:
    using Resolver = std::function<std::string(const std::string&)>;
    explicit GlMeshCache(Resolver resolver);
    ~GlMeshCache();

    // Null for a mesh that cannot be loaded.
    GlMesh* Get(const std::string& name);

private:
    Resolver m_Resolver;
    std::unordered_map<std::string, std::unique_ptr<GlMesh>> m_Meshes;
};

} // namespace hf
