/*
 * Owns one Dear ImGui context, builds its font atlas at construction and then runs one UI frame
 * per call. Frame makes the context current, copies the screen size and input into it, opens the
 * frame, runs the registered drawers in the order they were added and closes with the caller's
 * callback. The GL choice is fixed at construction and guards each back-end call, so that start,
 * frame and shutdown stay matched.
 */
#include "engine/render/ImGuiLayer.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace hf {
namespace {

constexpr const char* k_FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* k_BoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float k_FontPixels = 15.0f;
// Game UI text is drawn from glyphs rasterised this large and scaled down, so titles stay crisp.
constexpr float k_UiFontPixels = 48.0f;
// Latin-1 plus general punctuation (dashes, quotes, ellipsis) and the euro sign.
constexpr ImWchar k_GlyphRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};

} // namespace

ImGuiLayer::ImGuiLayer(bool drawWithGl) : m_Gl(drawWithGl) {
    IMGUI_CHECKVERSION();
    m_Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no layout file next to the game
    // 96 DPI is scale 1. At 144 DPI the scale is 1.5 and the 15 pixel font becomes 22.5; lower
    // densities stay at 1 and very high ones stop at 4.
    const float scale = std::clamp(Screen::dpi() / 96.0f, 1.0f, 4.0f);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(scale);
    // With an error code, a failing lookup counts as a missing file and does not throw.
    std::error_code ignored;
    if (std::filesystem::exists(k_FontFile, ignored))
        io.Fonts->AddFontFromFileTTF(k_FontFile, k_FontPixels * scale, nullptr, k_GlyphRanges);
    // Without the regular font the built-in one keeps the UI readable, and both game UI fonts stay
    // null.
    if (io.Fonts->Fonts.empty()) {
        ImFontConfig config;
        config.SizePixels = 13.0f * scale;
        io.Fonts->AddFontDefault(&config);
    } else {
        // ImGui uses the first font added as its default, so the large fonts must come after the
        // normal one.
        m_UiFont = io.Fonts->AddFontFromFileTTF(k_FontFile, k_UiFontPixels * scale, nullptr, k_GlyphRanges);
        if (std::filesystem::exists(k_BoldFontFile, ignored))
            m_UiBoldFont =
                io.Fonts->AddFontFromFileTTF(k_BoldFontFile, k_UiFontPixels * scale, nullptr, k_GlyphRanges);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels builds the atlas, which NewFrame needs even when no back end uploads
    // it. The results themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (m_Gl)
        ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The back end keeps its state in the current context, so it must shut down before that context is
// destroyed.
ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(m_Context);
    if (m_Gl)
        ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(m_Context);
}

// Ids count up from 1 and are not reused. Frame iterates over this list, so a drawer must not add
// or remove drawers while it runs.
int ImGuiLayer::AddDrawer(std::function<void()> drawer) {
    m_Drawers.emplace_back(m_NextId, std::move(drawer));
    return m_NextId++;
}

void ImGuiLayer::RemoveDrawer(int id) {
    std::erase_if(m_Drawers, [id](const auto& d) { return d.first == id; });
}

void ImGuiLayer::FeedInput(float deltaTime) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // ImGui requires a positive time step, so a paused frame with 0 passes 0.0001 seconds.
    io.DeltaTime = std::max(deltaTime, 1e-4f);
    const InputState& input = Input::state();
    // The game's pixels start bottom-left, the UI's top-left.
    const Vector2 mouse = input.mousePosition();
    // On a screen 720 high, a y of 700 from the bottom becomes 20 from the top. ImGui reads
    // -FLT_MAX as no mouse at all.
    io.MousePos = input.mousePresent() ? ImVec2(mouse.x, static_cast<float>(Screen::height()) - mouse.y)
                                       : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b)
        io.MouseDown[b] = input.GetMouseButton(b);
    io.MouseWheel = input.scroll();
}

void ImGuiLayer::Frame(float deltaTime, const std::function<void()>& last) {
    ImGui::SetCurrentContext(m_Context);
    FeedInput(deltaTime);
    if (m_Gl)
        ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    for (const auto& [id, drawer] : m_Drawers) {
        // A drawer that throws is logged and the remaining drawers still run.
        try {
            drawer();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    last();
    ImGui::Render();
    if (m_Gl)
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace hf
