#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hf {

// A screen-space panel that follows a point on screen, kept inside the screen.
class MovingCanvas : public Component {
public:
    Ref<RectTransform> content;
    Vector2 offset{0.0f};

    void Reflect(FieldVisitor& v) override {
        v.Field("content", content);
        v.Field("offset", offset);
    }

    bool canvasEnabled() const;
    void SetCanvasEnabled(bool enabled);

    // Centres the panel on position + offset (pixels), moved back inside the screen; on a
    // screen narrower than the panel its right (top) edge stays on the screen.
    void TryMove(const Vector3& position);

protected:
    void Awake() override;

private:
    Canvas* LazyCanvas();

    Ref<Canvas> m_Canvas;
};

} // namespace hf
