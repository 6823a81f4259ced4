/*
 * Shows, hides and places a panel; the canvas is looked up on first use and then kept.
 */
#include "framework/MovingCanvas.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace hf {

Canvas* MovingCanvas::LazyCanvas() {
    if (!m_Canvas)
        m_Canvas.Reset(GetComponent<Canvas>());
    return m_Canvas.Get();
}

void MovingCanvas::Awake() {
    SetCanvasEnabled(false);
}

// Reads only the kept canvas and never looks it up, so it is false until LazyCanvas has found one,
// which Awake first tries.
bool MovingCanvas::canvasEnabled() const {
    return m_Canvas && m_Canvas->enabled();
}

void MovingCanvas::SetCanvasEnabled(bool enabled) {
    if (Canvas* canvas = LazyCanvas())
        canvas->SetEnabled(enabled);
}

void MovingCanvas::TryMove(const Vector3& position) {
    const Vector3 p = position + Vector3(offset.x, offset.y, 0.0f);
    const Vector2 size = content ? content->screenRect().size : Vector2(0.0f);
    // A panel 200 wide on a screen 800 wide keeps its centre between 100 and 700; the upper limit
    // is applied last, so it wins when the two cross.
    const float x =
        std::min(std::max(p.x, size.x * 0.5f), static_cast<float>(Screen::width()) - size.x * 0.5f);
    const float y =
        std::min(std::max(p.y, size.y * 0.5f), static_cast<float>(Screen::height()) - size.y * 0.5f);
    transform().SetPosition({x, y, p.z});
}

} // namespace hf
