/*
 * Gives the scene a 16-bit float target to be drawn into, then turns that image into the displayed
 * frame. Each frame calls BeginScene, draws, then calls Finish, which resolves the samples, runs
 * bloom if the profile asks for it and composes into framebuffer 0. The image passes read
 * m_Resolved whether or not the scene is multisampled. Targets are rebuilt only when the size
 * changes.
 */
#include "engine/render/gl/PostProcessor.h"

#include "engine/render/PostProcessProfile.h"
#include "engine/render/gl/Shaders.h"

#include <algorithm>

namespace hf {

PostProcessor::PostProcessor(int msaaSamples)
    : m_Samples(std::max(msaaSamples, 1)),
      m_Bright(shaders::k_FullscreenVertex, shaders::k_BrightFragment, "bright"),
      m_Blur(shaders::k_FullscreenVertex, shaders::k_BlurFragment, "blur"),
      m_Compose(shaders::k_FullscreenVertex, shaders::k_ComposeFragment, "compose") {
    glGenVertexArrays(1, &m_EmptyVao);
}

PostProcessor::~PostProcessor() {
    Release();
    glDeleteVertexArrays(1, &m_EmptyVao);
}

// Float storage keeps values above 1 for the bright and compose passes. The new framebuffer stays
// bound on return, so callers must bind their own afterwards.
PostProcessor::Target PostProcessor::MakeTarget(int width, int height) {
    Target t;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    return t;
}

void PostProcessor::DeleteTarget(Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.texture);
    t = {};
}

void PostProcessor::Allocate(int width, int height) {
    Release();
    m_Width = width;
    m_Height = height;
    m_Resolved = MakeTarget(width, height);
    glGenRenderbuffers(1, &m_SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SceneDepth);
    glGenFramebuffers(1, &m_SceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFramebuffer);
    if (multisampled()) {
        // Storage calls act on the bound renderbuffer, so depth gets its storage before m_MsColor
        // is bound in its place. Both use the same sample count, as a complete framebuffer
        // requires.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_DEPTH_COMPONENT24, width, height);
        glGenRenderbuffers(1, &m_MsColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_MsColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Samples, GL_RGBA16F, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_MsColor);
    } else {
        // One sample: the scene is drawn straight into the texture the image passes read.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Resolved.texture, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_SceneDepth);
    // Bloom works at quarter size, so 1920 x 1080 gives 480 x 270. The floor of 1 keeps a window
    // under four pixels wide or high from asking for an empty texture. Bloom() repeats this sum
    // and must agree with it.
    const int bw = std::max(width / 4, 1), bh = std::max(height / 4, 1);
    m_BloomA = MakeTarget(bw, bh);
    m_BloomB = MakeTarget(bw, bh);
}

// The scene framebuffer stands for the whole set: zero means nothing is allocated, as on the first
// Allocate. With one sample m_MsColor is 0, which GL ignores when deleting.
void PostProcessor::Release() {
    if (!m_SceneFramebuffer)
        return;
    glDeleteFramebuffers(1, &m_SceneFramebuffer);
    glDeleteRenderbuffers(1, &m_MsColor);
    glDeleteRenderbuffers(1, &m_SceneDepth);
    m_SceneFramebuffer = m_MsColor = m_SceneDepth = 0;
    DeleteTarget(m_Resolved);
    DeleteTarget(m_BloomA);
    DeleteTarget(m_BloomB);
}

// Binds without clearing, so the previous frame's image is still there until the caller clears it.
void PostProcessor::BeginScene(int width, int height) {
    if (width != m_Width || height != m_Height)
        Allocate(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFramebuffer);
    glViewport(0, 0, width, height);
}

void PostProcessor::Bloom(const PostProcessProfile& profile) {
    const int bw = std::max(m_Width / 4, 1), bh = std::max(m_Height / 4, 1);
    glViewport(0, 0, bw, bh);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BloomA.framebuffer);
    m_Bright.Use();
    m_Bright.Set("uSource", 0);
    m_Bright.Set("uThreshold", profile.bloomThreshold);
    glBindTexture(GL_TEXTURE_2D, m_Resolved.texture);
    // The vertex shader makes corners (-1,-1), (3,-1) and (-1,3) from vertex numbers 0 to 2, so no
    // vertex buffer is needed.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    m_Blur.Use();
    m_Blur.Set("uSource", 0);
    // Each round blurs across from A to B, then down from B to A, so a target is never read while
    // being written. The result ends in m_BloomA, which Finish samples.
    for (int pass = 0; pass < 2; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_BloomB.framebuffer);
        // Steps are in texture coordinates: 1.5 texels at width 480 is 0.003125, and the shader's
        // fourth tap lands 6 texels away.
        m_Blur.Set("uStep", Vector2(1.5f / static_cast<float>(bw), 0.0f));
        glBindTexture(GL_TEXTURE_2D, m_BloomA.texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, m_BloomA.framebuffer);
        m_Blur.Set("uStep", Vector2(0.0f, 1.5f / static_cast<float>(bh)));
        glBindTexture(GL_TEXTURE_2D, m_BloomB.texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

void PostProcessor::Finish(const PostProcessProfile* profile) {
    if (multisampled()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_SceneFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Resolved.framebuffer);
        // A multisample resolve needs source and destination rectangles of equal size.
        glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The core profile refuses to draw without a bound vertex array, even one with no attributes.
    glBindVertexArray(m_EmptyVao);
    const bool bloom = profile && profile->bloom;
    if (bloom)
        Bloom(*profile);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_Width, m_Height);
    m_Compose.Use();
    m_Compose.Set("uScene", 0);
    m_Compose.Set("uBloom", 1);
    m_Compose.Set("uExposure", profile ? profile->exposure : 1.0f);
    // Zero makes the compose shader skip uBloom, whose texture may hold an earlier frame's bloom
    // or nothing yet.
    m_Compose.Set("uBloomIntensity", bloom ? profile->bloomIntensity : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_BloomA.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Resolved.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace hf
