/*
 * Runs one frame at a time: Render() handles the keys, gathers the registered components and the
 * main camera's profile into a FrameInput for the GL renderer, runs the UI frame, then writes a
 * screenshot if one is waiting. The GL renderer and the texture cache exist only when a window was
 * given, and their null pointers mark the headless case. A wanted screenshot is held as a file
 * name in m_ScreenshotFile, where empty means none.
 */
#include "engine/render/RenderSystem.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/PostProcessStack.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <ctime>

namespace hf {
namespace {

std::filesystem::path DefaultScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "holdfast-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return name;
}

} // namespace

RenderSystem::RenderSystem(Window* window, RenderSettings settings)
    : m_Settings(std::move(settings)), m_Overlay(std::make_unique<DebugOverlay>()) {
    if (window) {
        const std::filesystem::path root = m_Settings.assetsRoot;
        // The root is captured by value because the renderer keeps this resolver after the
        // constructor has returned.
        m_Gl = std::make_unique<GlRenderer>(m_Settings.msaaSamples, [root](const std::string& name) {
            return AssetDatabase::ResolveUnder(root, name).string();
        });
        m_Textures = std::make_unique<GlTextureCache>(root);
    }
    // Built after m_Gl because it has to be told whether a GL renderer exists; it is needed
    // headless too.
    m_Ui = std::make_unique<ImGuiLayer>(m_Gl != nullptr);
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Find() {
    return Engine::Exists() ? Engine::Get().GetSystem<RenderSystem>() : nullptr;
}

int RenderSystem::AddOverlayDrawer(std::function<void()> drawer) {
    return m_Ui->AddDrawer(std::move(drawer));
}

void RenderSystem::RemoveOverlayDrawer(int id) {
    m_Ui->RemoveDrawer(id);
}

ImFont* RenderSystem::uiFont(bool bold) const {
    return bold ? m_Ui->uiBoldFont() : m_Ui->uiFont();
}

std::uintptr_t RenderSystem::UiTexture(const std::string& path) {
    return m_Textures ? m_Textures->Get(path) : 0;
}

void RenderSystem::RequestScreenshot(std::filesystem::path file) {
    m_ScreenshotFile = std::move(file);
}

void RenderSystem::Select(SceneObject* object) {
    m_Selection.Reset(object);
}

SceneObject* RenderSystem::selection() const {
    return m_Selection.Get();
}

void RenderSystem::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F1))
        m_OverlayVisible = !m_OverlayVisible;
    // A file that is already requested keeps its name; the key does not replace it.
    if (Input::GetKeyDown(KeyCode::F12) && m_ScreenshotFile.empty())
        m_ScreenshotFile = DefaultScreenshotName();
}

void RenderSystem::SaveScreenshot() {
    // Emptied before anything can fail, so a failed save is logged once and not tried again every
    // frame.
    const std::filesystem::path file = std::exchange(m_ScreenshotFile, {});
    if (!m_Gl) {
        Log::Warning("No screenshot without a window: " + file.string());
        return;
    }
    if (m_Gl->SaveScreenshot(file, Screen::width(), Screen::height()))
        Log::Info("Screenshot saved to " + file.string());
    else
        Log::Error("Cannot write the screenshot " + file.string());
}

void RenderSystem::Render() {
    const auto start = std::chrono::steady_clock::now();
    HandleKeys();
    const Time& time = Time::Get();
    RenderStats stats;
    if (m_Gl) {
        FrameInput frame;
        frame.camera = Camera::main();
        frame.sun = sun();
        frame.meshes = m_Meshes;
        frame.particles = m_Particles;
        frame.trails = m_Trails;
        if (frame.camera)
            if (const auto* stack = frame.camera->GetComponent<PostProcessStack>())
                frame.profile = stack->profile();
        frame.deltaTime = time.deltaTime;
        frame.time = time.time;
        frame.width = Screen::width();
        frame.height = Screen::height();
        m_Gl->Draw(frame, stats);
    }
    // Runs with or without a window, and on unscaled time, so slowing the game does not slow the
    // UI.
    m_Ui->Frame(time.unscaledDeltaTime, [this] {
        if (m_OverlayVisible)
            m_Overlay->Draw(*this);
    });
    if (!m_ScreenshotFile.empty())
        SaveScreenshot();
    stats.frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Stored last, so stats() read during the UI frame still gives the previous frame's figures.
    // frameMs covers the UI and a screenshot as well as the scene.
    m_Stats = stats;
}

} // namespace hf
