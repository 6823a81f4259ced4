#pragma once

#include <functional>
#include <utility>
#include <vector>

struct ImGuiContext;
struct ImFont;

namespace hf {

// The immediate-mode UI context: fed from the input state (so scripted input reaches
// it too), sized to the screen, with DejaVu Sans scaled for the display's DPI. With a
// GL back end its draw lists are drawn; otherwise they are built and dropped.
class ImGuiLayer {
public:
    explicit ImGuiLayer(bool drawWithGl);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    int AddDrawer(std::function<void()> drawer);
    void RemoveDrawer(int id);
    // Large fonts for game UI text (null when DejaVu Sans is not installed).
    ImFont* uiFont() const { return m_UiFont; }
    ImFont* uiBoldFont() const { return m_UiBoldFont; }
    // One UI frame: the drawers, then `last` (the debug overlay), then drawing.
    void Frame(float deltaTime, const std::function<void()>& last);

private:
    void FeedInput(float deltaTime);

    ImGuiContext* m_Context = nullptr;
    bool m_Gl;
    ImFont* m_UiFont = nullptr;
    ImFont* m_UiBoldFont = nullptr;
    std::vector<std::pair<int, std::function<void()>>> m_Drawers;
    int m_NextId = 1;
};

} // namespace hf
