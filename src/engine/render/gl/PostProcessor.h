#pragma once

#include "engine/render/gl/GlProgram.h"

#include <GL/glew.h>

namespace hf {

class PostProcessProfile;

// The scene's high-range image (multisampled unless one sample is asked for) and the
// passes that turn it into the displayed frame: resolve, optional bloom, tone mapping.
class PostProcessor {
public:
    explicit PostProcessor(int msaaSamples);
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // Binds the scene target (resized to width x height) for drawing.
    void BeginScene(int width, int height);
    // Draws the finished frame into the default framebuffer. Null profile: tone mapping only.
    void Finish(const PostProcessProfile* profile);

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
    };
    void Allocate(int width, int height);
    void Release();
    static Target MakeTarget(int width, int height);
    static void DeleteTarget(Target& t);
    void Bloom(const PostProcessProfile& profile);
    bool multisampled() const { return m_Samples > 1; }

    int m_Samples;
    int m_Width = 0, m_Height = 0;
    GLuint m_SceneFramebuffer = 0, m_SceneDepth = 0;
    GLuint m_MsColor = 0; // multisampled only
    Target m_Resolved, m_BloomA, m_BloomB;
    GLuint m_EmptyVao = 0;
    GlProgram m_Bright, m_Blur, m_Compose;
};

} // namespace hf
