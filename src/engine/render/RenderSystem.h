#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImFont;

namespace hf {

class Window;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class SceneObject;
class GlRenderer;
class ImGuiLayer;
class GlTextureCache;
class DebugOverlay;

struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int particles = 0;
    double frameMs = 0.0; // CPU time of the last Render()
};

struct RenderSettings {
    int msaaSamples = 4;
    // Asset root for mesh files named by MeshRenderers.
    std::filesystem::path assetsRoot = "assets";
};

// Draws the main camera's view each frame and hosts the immediate-mode UI context
// (Dear ImGui) that the debug overlay and the game's UI draw into. Without a window
// it is a null back end: components register, the UI frame runs, nothing is drawn and
// particles and trails are not simulated.
class RenderSystem : public EngineSystem {
public:
    // `window` null: the null back end. The window's GL context must outlive the system.
    explicit RenderSystem(Window* window = nullptr, RenderSettings settings = {});
    ~RenderSystem() override;

    // The running engine's render system, or null when there is none.
    static RenderSystem* Find();

    bool drawing() const { return m_Gl != nullptr; }

    // Called inside every UI frame, in the order added, before the debug overlay.
    // Returns an id for RemoveOverlayDrawer.
    int AddOverlayDrawer(std::function<void()> drawer);
    void RemoveOverlayDrawer(int id);
    // The UI context's large fonts for game UI text; null when not installed.
    ImFont* uiFont(bool bold) const;
    // A UI-drawable texture of an image under the assets folder; 0 without a window or
    // when the file cannot be read.
    std::uintptr_t UiTexture(const std::string& path);

    // Saves the next drawn frame as a PNG (window only; logged either way).
    void RequestScreenshot(std::filesystem::path file);

    bool overlayVisible() const { return m_OverlayVisible; }
    void SetOverlayVisible(bool visible) { m_OverlayVisible = visible; }
    // The object the overlay's inspector shows.
    void Select(SceneObject* object);
    SceneObject* selection() const;

    const RenderStats& stats() const { return m_Stats; }
    Light* sun() const { return m_Lights.empty() ? nullptr : m_Lights.front(); }

    void Register(MeshRenderer& r) { m_Meshes.push_back(&r); }
    void Unregister(MeshRenderer& r) { Remove(m_Meshes, &r); }
    void Register(Light& l) { m_Lights.push_back(&l); }
    void Unregister(Light& l) { Remove(m_Lights, &l); }
    void Register(ParticleSystem& p) { m_Particles.push_back(&p); }
    void Unregister(ParticleSystem& p) { Remove(m_Particles, &p); }
    void Register(TrailRenderer& t) { m_Trails.push_back(&t); }
    void Unregister(TrailRenderer& t) { Remove(m_Trails, &t); }
    size_t meshRendererCount() const { return m_Meshes.size(); }
    size_t particleSystemCount() const { return m_Particles.size(); }
    size_t trailCount() const { return m_Trails.size(); }

    void Render() override;

private:
    template <class T> static void Remove(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }
    void HandleKeys();
    void SaveScreenshot();

    RenderSettings m_Settings;
    std::unique_ptr<GlRenderer> m_Gl;
    std::unique_ptr<ImGuiLayer> m_Ui;
    std::unique_ptr<GlTextureCache> m_Textures;
    std::unique_ptr<DebugOverlay> m_Overlay;
    Ref<SceneObject> m_Selection;
    std::vector<MeshRenderer*> m_Meshes;
    std::vector<Light*> m_Lights;
    std::vector<ParticleSystem*> m_Particles;
    std::vector<TrailRenderer*> m_Trails;
    std::filesystem::path m_ScreenshotFile;
    bool m_OverlayVisible = false;
    RenderStats m_Stats;
};

} // namespace hf
