#pragma once

#include <GL/glew.h>

namespace hf {

// The sun's depth image: rendered from the light, sampled with depth comparison.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the depth target and clears it; the caller draws the casters.
    void BeginPass() const;
    void BindTexture(GLenum unit) const;
    int size() const { return m_Size; }

private:
    int m_Size;
    GLuint m_Framebuffer = 0, m_Depth = 0;
};

} // namespace hf
