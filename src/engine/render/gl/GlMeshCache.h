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

// What one drawn copy of a mesh needs: where it is and how it is coloured. Read by the
// shaders as consecutive RGBA32F texels of a buffer texture.
struct MeshInstance {
    Matrix4 model{1.0f};
    Vector4 color{1.0f};    // linear light
    Vector4 emission{0.0f}; // rgb emitted, w = 1 when lit
};

// A mesh on the GPU, stored as `copies` back-to-back replicas, each vertex tagged with
// its replica's number. Drawing n instances is ceil(n / copies) plain indexed draws whose
// vertex shader fetches its instance from the frame's instance buffer texture: software
// GL runs its whole vertex pipeline once per instance of an instanced draw, which costs
// far more than shading the same vertices in large batches.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws instances [first, first + count) of the bound instance buffer with the bound
    // program, whose int uniform at `baseLocation` receives each batch's first instance.
    void Draw(GLint first, GLsizei count, GLint baseLocation) const;
    // Radius of the sphere about the origin that holds every vertex.
    float boundingRadius() const { return m_Radius; }
    // Every edge joins exactly two triangles: no face can be seen from behind.
    bool closed() const { return m_Closed; }

private:
    GLuint m_Vao = 0, m_Vertices = 0, m_Indices = 0;
    GLsizei m_IndexCount = 0; // of one copy
    GLsizei m_Copies = 1;
    float m_Radius = 0.0f;
    bool m_Closed = false;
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
