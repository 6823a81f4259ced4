#pragma once

#include "engine/render/gl/GlMeshCache.h"

#include <span>

namespace hf {

// Every mesh instance of a frame in one buffer texture (RGBA32F texels), uploaded once
// per frame before the first draw: software GL waits for all queued drawing before it
// lets a buffer that those draws read be overwritten, so uploading between passes
// would serialise the frame.
class GlInstanceBuffer {
public:
    // Texels of one MeshInstance, as the vertex shaders index them.
    static constexpr int k_TexelsPerInstance = sizeof(MeshInstance) / sizeof(Vector4);

    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void Upload(std::span<const MeshInstance> instances);
    // Binds the buffer texture to texture `unit` (GL_TEXTUREi).
    void Bind(GLenum unit) const;

private:
    GLuint m_Buffer = 0, m_Texture = 0;
};

} // namespace hf
