#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <vector>

struct ImDrawList;

namespace hf {

class Canvas;
class UiPainter;

// The UI in the frame: after the per-frame hooks it rebuilds layouts, delivers pointer
// and key events and updates the widgets' state tints; Paint draws every shown canvas.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    EventSystem& eventSystem() { return m_Events; }
    UiPainter& painter() { return *m_Painter; }

    void Update(float dt) override;
    // Draws the shown canvases, lowest sorting order first, into a draw list whose
    // coordinates are screen pixels with the origin top-left.
    void Paint(ImDrawList& drawList);

    // Rebuilds every layout group below the shown canvases, children first.
    void RebuildLayouts();
    // The shown root canvases in drawing order.
    const std::vector<Canvas*>& canvases();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    void ApplyTints();

    EventSystem m_Events{*this};
    std::unique_ptr<UiPainter> m_Painter;
    std::vector<Ref<Canvas>> m_Canvases;
    std::vector<Canvas*> m_Sorted;
};

} // namespace hf
