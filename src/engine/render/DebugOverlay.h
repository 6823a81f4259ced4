#pragma once

namespace hf {

class RenderSystem;

// The F1 window: frame time, object counts, the active scene's objects and an
// inspector of the selected object's components.
class DebugOverlay {
public:
    void Draw(RenderSystem& system);

private:
    double m_SmoothedMs = 0.0;
};

} // namespace hf
