#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {

class SceneObject;

// What the event system knows about one pointer when it delivers an event.
// Pointer ids: −1 − button for mouse buttons, the finger id for touches.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position{0.0f};      // pixels, origin bottom-left
    Vector2 delta{0.0f};         // movement since the previous event
    Vector2 pressPosition{0.0f}; // where the press began
    float scrollDelta = 0.0f;    // wheel steps, positive away from the player
    bool dragging = false;
    Ref<SceneObject> pointerPress;
};

// Components implement these to receive UI events; the event system looks for them
// on the object under the pointer and then up its parents.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and a release on the same object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    // False for handlers that follow the pointer from its first movement (sliders).
    virtual bool usesDragThreshold() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// The selected object was activated from the keyboard (Return or Space).
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

} // namespace hf
