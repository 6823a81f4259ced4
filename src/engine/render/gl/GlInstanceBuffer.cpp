/*
 * Keeps one GL buffer and a texture that views it, refilled by Upload() and read by shaders after
 * Bind().
 */
#include "engine/render/gl/GlInstanceBuffer.h"

namespace hf {

// The shaders step through raw texels, so padding in MeshInstance would shift every later field.
static_assert(sizeof(MeshInstance) == GlInstanceBuffer::k_TexelsPerInstance * sizeof(Vector4));

GlInstanceBuffer::GlInstanceBuffer() {
    glGenBuffers(1, &m_Buffer);
    glBindBuffer(GL_TEXTURE_BUFFER, m_Buffer);
    glBufferData(GL_TEXTURE_BUFFER, sizeof(MeshInstance), nullptr, GL_STREAM_DRAW);
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_BUFFER, m_Texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, m_Buffer);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

GlInstanceBuffer::~GlInstanceBuffer() {
    glDeleteTextures(1, &m_Texture);
    glDeleteBuffers(1, &m_Buffer);
}

void GlInstanceBuffer::Upload(std::span<const MeshInstance> instances) {
    if (instances.empty())
        return;
    glBindBuffer(GL_TEXTURE_BUFFER, m_Buffer);
    // Gives the buffer new storage of the right size; the texture stays attached to the buffer
    // object, so it needs no new glTexBuffer call.
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void GlInstanceBuffer::Bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_BUFFER, m_Texture);
}

} // namespace hf
