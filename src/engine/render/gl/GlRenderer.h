#pragma once

#include "engine/render/gl/GlInstanceBuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/PostProcessor.h"
#include "engine/render/gl/ShadowMap.h"

#include <filesystem>
#include <span>
#include <vector>

namespace hf {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class PostProcessProfile;
struct RenderStats;

// What one frame draws.
struct FrameInput {
    const Camera* camera = nullptr;
    const Light* sun = nullptr;
    std::span<MeshRenderer* const> meshes;
    std::span<ParticleSystem* const> particles;
    std::span<TrailRenderer* const> trails;
    const PostProcessProfile* profile = nullptr;
    float deltaTime = 0.0f;
    double time = 0.0;
    int width = 1, height = 1;
};

// The OpenGL forward renderer: shadow pass, instanced opaque meshes, transparent
// meshes back to front, particles and trails, then the image passes.
class GlRenderer {
public:
    GlRenderer(int msaaSamples, GlMeshCache::Resolver resolver);
    ~GlRenderer();

    void Draw(const FrameInput& frame, RenderStats& stats);
    // Writes the displayed frame (the default framebuffer) as a PNG; false on failure.
    bool SaveScreenshot(const std::filesystem::path& file, int width, int height) const;

private:
    struct Batch {
        GlMesh* mesh = nullptr;
        std::vector<MeshInstance> visible;        // opaque, inside the view
        std::vector<MeshInstance> casters;        // opaque, casting into the shadow map
        GLint visibleFirst = 0, castersFirst = 0; // in the frame's instance buffer
    };
    struct Transparent {
        float depth;
        size_t batch;
        MeshInstance instance;
    };
    // The sun's view and projection, fitted around what the camera looks at.
    static void ShadowMatrices(const FrameInput& frame, Matrix4& view, Matrix4& projection);
    // Sorts the renderers into batches, leaving out what neither the camera nor the
    // shadow map can see.
    void Collect(const FrameInput& frame, const Matrix4& view, const Matrix4& viewProjection,
                 const Matrix4* lightView, float shadowHalf);
    // Puts every instance collected into the instance buffer, batch by batch, then the
    // transparent ones in drawing order.
    void Upload();
    void DrawShadows(const Matrix4& lightViewProjection, RenderStats& stats);
    void DrawMeshes(const FrameInput& frame, const Matrix4& viewProjection,
                    const Matrix4& lightViewProjection, bool shadows, RenderStats& stats);
    void DrawParticles(const FrameInput& frame, const Matrix4& viewProjection, RenderStats& stats);
    void DrawTrails(const FrameInput& frame, const Matrix4& viewProjection, RenderStats& stats);

    GlMeshCache m_Meshes;
    GlProgram m_MeshProgram, m_DepthProgram, m_ParticleProgram, m_RibbonProgram;
    ShadowMap m_ShadowMap{2048};
    PostProcessor m_Post;
    std::vector<Batch> m_Batches;
    std::vector<Transparent> m_Transparent;
    std::vector<MeshInstance> m_Instances;
    GLint m_TransparentFirst = 0;
    GlInstanceBuffer m_InstanceBuffer;
    std::vector<Vector4> m_ParticleData;
    std::vector<float> m_RibbonData;
    GLuint m_ParticleVao = 0, m_ParticleCorners = 0, m_ParticleInstances = 0;
    GLuint m_RibbonVao = 0, m_RibbonVertices = 0;
};

} // namespace hf
