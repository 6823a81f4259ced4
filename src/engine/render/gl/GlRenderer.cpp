/*
 * Draws a frame in a fixed order: Collect() culls the meshes and groups them by mesh, Upload()
 * puts their instances in one buffer, then come shadows, opaque meshes, transparent meshes,
 * particles and trails, and the post stage finishes the image. The batches carry the data between
 * these steps, as ranges in the instance buffer. Particles and trails are also simulated here,
 * just before they are drawn. Passes share GL state, so each one sets what it needs and turns
 * depth writes back on if it turned them off.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stb/stb_image_write.h>

namespace hf {
namespace {

// Passes the components on unchanged, with no conversion to linear light; used for particles.
Vector4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Colours are authored as display colours; meshes are shaded in linear light.
Vector4 Decoded(const Color& c) {
    // Alpha is coverage, not light, so it is not converted. A channel of 0.5 becomes about 0.22.
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), c.a};
}

// The texture unit of the mesh instance buffers; unit 0 holds the shadow map.
constexpr GLenum k_InstanceUnit = GL_TEXTURE1;

} // namespace

GlRenderer::GlRenderer(int msaaSamples, GlMeshCache::Resolver resolver)
    : m_Meshes(std::move(resolver)), m_MeshProgram(shaders::k_MeshVertex, shaders::k_MeshFragment, "mesh"),
      m_DepthProgram(shaders::k_DepthVertex, shaders::k_DepthFragment, "depth"),
      m_ParticleProgram(shaders::k_ParticleVertex, shaders::k_ParticleFragment, "particle"),
      m_RibbonProgram(shaders::k_RibbonVertex, shaders::k_RibbonFragment, "ribbon"), m_Post(msaaSamples) {
    // The corners of a unit square about the origin, in triangle strip order, so that one square
    // can be scaled by each particle's size.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &m_ParticleVao);
    glBindVertexArray(m_ParticleVao);
    glGenBuffers(1, &m_ParticleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &m_ParticleInstances);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleInstances);
    // A particle is two Vector4s, 32 bytes: attribute 1 at offset 0 holds position and size,
    // attribute 2 at offset 16 the colour. DrawParticles() must write them in this order.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(Vector4),
                              reinterpret_cast<void*>((a - 1) * sizeof(Vector4)));
        // Advances once per particle, so all four corners read the same values.
        glVertexAttribDivisor(a, 1);
    }
    glGenVertexArrays(1, &m_RibbonVao);
    glBindVertexArray(m_RibbonVao);
    glGenBuffers(1, &m_RibbonVertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_RibbonVertices);
    glEnableVertexAttribArray(0);
    // Seven floats per vertex, position then RGBA. The VAO remembers the buffer, so DrawTrails()
    // can refill it without describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &m_ParticleInstances);
    glDeleteBuffers(1, &m_ParticleCorners);
    glDeleteVertexArrays(1, &m_ParticleVao);
    glDeleteBuffers(1, &m_RibbonVertices);
    glDeleteVertexArrays(1, &m_RibbonVao);
}

// Fits a box along the sun's direction over the area ahead of the camera. Needs both a sun and a
// camera. With a shadowDistance of 40 the box is 40 wide and centred 20 ahead of the camera; the
// light's eye is 80 behind that centre and the depth range runs to 160, so the centre lies about
// halfway.
void GlRenderer::ShadowMatrices(const FrameInput& frame, Matrix4& view, Matrix4& projection) {
    const Light& sun = *frame.sun;
    const Transform& camera = frame.camera->transform();
    const Vector3 direction = sun.transform().forward();
    const float half = sun.shadowDistance * 0.5f;
    const Vector3 center = camera.position() + camera.forward() * half;
    // lookAt has no solution when up is parallel to the view direction, so a nearly vertical sun
    // uses another axis.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Axis::Forward : Axis::Up;
    const float reach = sun.shadowDistance * 2.0f;
    view = glm::lookAtLH(center - direction * reach, center, up);
    projection = glm::orthoLH_NO(-half, half, -half, half, 0.1f, reach * 2.0f);
}

// Sorts the frame's meshes into visible, shadow casting and transparent lists. A null lightView
// means no shadows, and then nothing becomes a caster.
void GlRenderer::Collect(const FrameInput& frame, const Matrix4& view, const Matrix4& viewProjection,
                         const Matrix4* lightView, float shadowHalf) {
    // The batches stay from frame to frame, so their lists keep their memory; only the contents
    // are dropped.
    for (Batch& b : m_Batches) {
        b.visible.clear();
        b.casters.clear();
    }
    m_Transparent.clear();
    // The view frustum's planes, pointing inwards (rows of the combined matrix).
    const Matrix4 t = glm::transpose(viewProjection);
    // Clip space keeps -w <= x <= w, so w + x >= 0 and w - x >= 0 give two planes, and y and z
    // give the rest. The matrix is transposed because glm indexes columns.
    const Vector4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    auto inView = [&](const Vector3& c, float r) {
        // The planes are not normalised, so the radius is scaled by the normal's length instead. A
        // sphere is rejected only when it lies wholly outside one plane.
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r * glm::length(Vector3(p)))
                return false;
        return true;
    };
    static const Material k_Fallback; // renderers without a material draw plain white
    for (MeshRenderer* renderer : frame.meshes) {
        GlMesh* mesh = m_Meshes.Get(renderer->mesh);
        if (!mesh)
            continue;
        const Matrix4& model = renderer->transform().localToWorldMatrix();
        const Vector3 center(model[3]);
        // The largest axis scale keeps the sphere around a stretched mesh: radius 0.5 scaled by
        // (1, 3, 2) gives 1.5.
        const float radius =
            mesh->boundingRadius() * std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                               glm::length(Vector3(model[2]))});
        const bool visible = inView(center, radius);
        bool caster = false;
        if (lightView && renderer->castShadows) {
            const Vector4 l = *lightView * Vector4(center, 1.0f);
            // Tests the sides of the light's box, widened by the radius: with shadowHalf 20 and
            // radius 1.5, anything up to 21.5 from the axis is kept. Depth along the light is not
            // tested.
            caster = std::abs(l.x) <= shadowHalf + radius && std::abs(l.y) <= shadowHalf + radius;
        }
        const Material* material = renderer->drawnMaterial();
        const Material& m = material ? *material : k_Fallback;
        // An opaque mesh out of view is still kept if its shadow may fall into view. Transparent
        // ones cast none, so they are dropped.
        if (!visible && (!caster || m.transparent))
            continue;
        auto it =
            std::find_if(m_Batches.begin(), m_Batches.end(), [&](const Batch& b) { return b.mesh == mesh; });
        // Inserting may move the batches, so the iterator is replaced by the one returned.
        // Transparent entries hold an index for the same reason.
        if (it == m_Batches.end())
            it = m_Batches.insert(m_Batches.end(), Batch{mesh, {}, {}});
        const MeshInstance instance{model, Decoded(m.color),
                                    Vector4(m.emission.r, m.emission.g, m.emission.b, m.lit ? 1.0f : 0.0f)};
        if (m.transparent) {
            m_Transparent.push_back(
                {(view * Vector4(center, 1.0f)).z, static_cast<size_t>(it - m_Batches.begin()), instance});
            continue;
        }
        if (visible)
            it->visible.push_back(instance);
        if (caster)
            it->casters.push_back(instance);
    }
    // Blending needs the farthest first. View z grows away from the camera, so depths 3, 12 and 7
    // are drawn as 12, 7, 3.
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
}

// Lays out each batch's visible instances, then its casters, and all transparent ones at the end.
// If A has 3 visible and 2 casters and B has 1 visible, A starts at 0 and 3, B at 5 and 6, and the
// transparent part at 6.
void GlRenderer::Upload() {
    m_Instances.clear();
    auto append = [&](const std::vector<MeshInstance>& list) {
        const auto first = static_cast<GLint>(m_Instances.size());
        m_Instances.insert(m_Instances.end(), list.begin(), list.end());
        return first;
    };
    for (Batch& b : m_Batches) {
        b.visibleFirst = append(b.visible);
        b.castersFirst = append(b.casters);
    }
    // Copied in sorted order, so Collect() must have sorted the list already; DrawMeshes() uses
    // positions in m_Transparent as offsets from here.
    m_TransparentFirst = static_cast<GLint>(m_Instances.size());
    for (const Transparent& t : m_Transparent)
        m_Instances.push_back(t.instance);
    m_InstanceBuffer.Upload(m_Instances);
    // The shadow and mesh passes both read this binding, so code between them must leave the unit
    // alone.
    m_InstanceBuffer.Bind(k_InstanceUnit);
}

void GlRenderer::DrawShadows(const Matrix4& lightViewProjection, RenderStats& stats) {
    m_ShadowMap.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, so that a lit surface does not shadow itself
    // through rounding.
    glPolygonOffset(2.0f, 4.0f);
    m_DepthProgram.Use();
    m_DepthProgram.Set("uLightViewProjection", lightViewProjection);
    // Samplers take the unit's number, not its GL enum, so this 1 must match k_InstanceUnit.
    m_DepthProgram.Set("uInstances", 1);
    const GLint base = m_DepthProgram.Location("uInstanceBase");
    glFrontFace(GL_CW); // the light's view is left-handed too
    for (Batch& b : m_Batches) {
        // A closed mesh's far side is hidden behind its near side from the light too,
        // so only the faces towards the light are drawn; open ones cast from both sides.
        if (b.mesh->closed())
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        b.mesh->Draw(b.castersFirst, static_cast<GLsizei>(b.casters.size()), base);
        // Counts a batch as one draw even when GlMesh::Draw() splits it into several GL calls.
        stats.drawCalls += b.casters.empty() ? 0 : 1;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawMeshes(const FrameInput& frame, const Matrix4& viewProjection,
                            const Matrix4& lightViewProjection, bool shadows, RenderStats& stats) {
    m_MeshProgram.Use();
    m_MeshProgram.Set("uViewProjection", viewProjection);
    m_MeshProgram.Set("uLightViewProjection", lightViewProjection);
    const Light* sun = frame.sun;
    // The shader gets the direction towards the sun, hence the minus. Without a sun the direction
    // is a placeholder: the colour is black and only a grey ambient lights the scene.
    m_MeshProgram.Set("uSunDirection", sun ? -sun->transform().forward() : Axis::Up);
    const Color sunColor = sun ? sun->color : Color::Black();
    const float intensity = sun ? sun->intensity : 0.0f;
    m_MeshProgram.Set("uSunColor", Vector3(sunColor.r, sunColor.g, sunColor.b) * intensity);
    const Color ambient = sun ? sun->ambientColor : Color(0.5f, 0.5f, 0.5f);
    m_MeshProgram.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    m_MeshProgram.Set("uShadows", shadows ? 1 : 0);
    m_MeshProgram.Set("uShadowMap", 0);
    m_MeshProgram.Set("uInstances", 1);
    const GLint base = m_MeshProgram.Location("uInstanceBase");
    m_MeshProgram.Set("uShadowTexel", Vector2(1.0f / static_cast<float>(m_ShadowMap.size())));
    m_ShadowMap.BindTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // left-handed view: outward faces appear clockwise
    glDisable(GL_BLEND);
    for (Batch& b : m_Batches) {
        b.mesh->Draw(b.visibleFirst, static_cast<GLsizei>(b.visible.size()), base);
        stats.drawCalls += b.visible.empty() ? 0 : 1;
        stats.meshesDrawn += static_cast<int>(b.visible.size());
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones, but must not hide each other through
    // the depth buffer.
    glDepthMask(GL_FALSE);
    // Only neighbours with the same mesh share a draw, so that the depth order holds: meshes A, A,
    // B, A take three draws.
    for (size_t i = 0; i < m_Transparent.size();) {
        const size_t batch = m_Transparent[i].batch;
        const size_t first = i;
        while (i < m_Transparent.size() && m_Transparent[i].batch == batch)
            ++i;
        m_Batches[batch].mesh->Draw(m_TransparentFirst + static_cast<GLint>(first),
                                    static_cast<GLsizei>(i - first), base);
        ++stats.drawCalls;
        stats.meshesDrawn += static_cast<int>(i - first);
    }
    // Depth clears obey this mask too; left off, the next frame would start with old depth values.
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const FrameInput& frame, const Matrix4& viewProjection, RenderStats& stats) {
    m_ParticleData.clear();
    for (ParticleSystem* system : frame.particles) {
        // Simulated before the early return below, so a system with no particles yet can still
        // emit.
        system->Simulate(frame.deltaTime);
        for (const ParticleSystem::Particle& p : system->particles()) {
            m_ParticleData.emplace_back(p.position, system->SizeOf(p));
            m_ParticleData.push_back(ToVec(system->ColorOf(p)));
        }
    }
    // Two Vector4s make one particle.
    const auto count = static_cast<GLsizei>(m_ParticleData.size() / 2);
    stats.particles = count;
    if (count == 0)
        return;
    const Transform& camera = frame.camera->transform();
    m_ParticleProgram.Use();
    m_ParticleProgram.Set("uViewProjection", viewProjection);
    m_ParticleProgram.Set("uCameraRight", camera.right());
    m_ParticleProgram.Set("uCameraUp", camera.up());
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_ParticleData.size() * sizeof(Vector4)),
                 m_ParticleData.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_ParticleVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

void GlRenderer::DrawTrails(const FrameInput& frame, const Matrix4& viewProjection, RenderStats& stats) {
    m_RibbonData.clear();
    const Vector3 eye = frame.camera->transform().position();
    auto vertex = [&](const Vector3& p, const Color& c) {
        m_RibbonData.insert(m_RibbonData.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
    };
    for (TrailRenderer* trail : frame.trails) {
        trail->Simulate(frame.time);
        const auto points = trail->points();
        // A ribbon needs two points; a trail with fewer adds no vertices.
        for (size_t i = 1; i < points.size(); ++i) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            const Vector3 along = b.position - a.position;
            // Perpendicular to both the segment and the line to the eye, so the ribbon turns its
            // flat side to the camera.
            Vector3 side = glm::cross(along, eye - b.position);
            // The cross product vanishes when the points coincide or the segment points straight
            // at the eye, and normalising it would divide by zero.
            if (glm::length(side) < 1e-6f)
                continue;
            // Half a unit to each side, so that the two edges end up exactly `width` apart.
            side = glm::normalize(side) * 0.5f;
            auto edge = [&](const TrailRenderer::Point& p, Vector3& left, Vector3& right, Color& c) {
                // The point's age as a share of the trail's time; the lower limit guards against a
                // time of 0. At age 0.5 with time 2, t is 0.25, and a width going from 0.3 to 0 is
                // 0.225.
                const float t = std::clamp(
                    static_cast<float>((frame.time - p.birth) / std::max(trail->time, 1e-3f)), 0.0f, 1.0f);
                const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * t;
                left = p.position - side * width;
                right = p.position + side * width;
                c = Color::Lerp(trail->startColor, trail->endColor, t);
            };
            Vector3 al, ar, bl, br;
            Color ac, bc;
            edge(a, al, ar, ac);
            edge(b, bl, br, bc);
            // Two triangles per segment, split along the diagonal from al to br. Neighbouring
            // segments each compute their own side vector.
            vertex(al, ac), vertex(ar, ac), vertex(br, bc);
            vertex(al, ac), vertex(br, bc), vertex(bl, bc);
        }
    }
    if (m_RibbonData.empty())
        return;
    m_RibbonProgram.Use();
    m_RibbonProgram.Set("uViewProjection", viewProjection);
    glBindBuffer(GL_ARRAY_BUFFER, m_RibbonVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_RibbonData.size() * sizeof(float)),
                 m_RibbonData.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_RibbonVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_RibbonData.size() / 7));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Without a camera the frame is only cleared and finished, and particles and trails do not
// advance.
void GlRenderer::Draw(const FrameInput& frame, RenderStats& stats) {
    m_Post.BeginScene(frame.width, frame.height);
    const Color clear = frame.camera ? frame.camera->backgroundColor : Color::Black();
    // The scene is shaded in linear light, so the background is converted like the mesh colours.
    glClearColor(std::pow(clear.r, 2.2f), std::pow(clear.g, 2.2f), std::pow(clear.b, 2.2f), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.camera) {
        const Matrix4 view = frame.camera->worldToCameraMatrix();
        const Matrix4 viewProjection = frame.camera->projectionMatrix() * view;
        const bool shadows = frame.sun && frame.sun->shadows;
        // These stay identity without shadows, so the mesh pass gets a defined matrix even then.
        Matrix4 lightView(1.0f), lightProjection(1.0f);
        if (shadows)
            ShadowMatrices(frame, lightView, lightProjection);
        Collect(frame, view, viewProjection, shadows ? &lightView : nullptr,
                shadows ? frame.sun->shadowDistance * 0.5f : 0.0f);
        Upload();
        const Matrix4 lightViewProjection = lightProjection * lightView;
        if (shadows) {
            DrawShadows(lightViewProjection, stats);
            // The shadow pass draws into its own target, so the scene's has to be selected again
            // before the meshes.
            m_Post.BeginScene(frame.width, frame.height);
        }
        DrawMeshes(frame, viewProjection, lightViewProjection, shadows, stats);
        DrawParticles(frame, viewProjection, stats);
        DrawTrails(frame, viewProjection, stats);
    }
    m_Post.Finish(frame.profile);
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file, int width, int height) const {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. At width 1366 a row is 4098 bytes, which GL's default
    // alignment of 4 would pad to 4100, shifting the rows and overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

} // namespace hf
