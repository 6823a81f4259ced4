#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace hf {

class Canvas;
class SceneObject;
class UiSystem;

// Turns pointer and key input into UI events: presses, releases, clicks, drags, wheel
// scrolls, selection and arrow-key navigation. It also answers whether a pointer is
// over the UI.
class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : m_Ui(&ui) {}

    // The running engine's event system, or null when the UI is not running.
    static EventSystem* current();

    // Whether a UI element that catches the pointer is under it now. Ids: −1 − button
    // for mouse buttons (all at the mouse position), the finger id for touches.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The topmost pointer-catching element at a screen point, or null.
    SceneObject* Raycast(const Vector2& screenPoint) const;

    SceneObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(SceneObject* object);

    // Whether a pointer is over the object or one of its children, and whether a
    // pointer pressed it and is still over it.
    bool IsHovered(const SceneObject& object) const;
    bool IsPressed(const SceneObject& object) const;

    // Movement in pixels after which a press becomes a drag and is no longer a click.
    float pixelDragThreshold = 10.0f;

    // Reads this frame's input and delivers the events.
    void Process();

private:
    struct Pointer {
        int id = 0;
        bool active = false;
        bool pressed = false;
        bool eligibleForClick = false;
        bool dragging = false;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Ref<SceneObject> hover;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
    };

    Pointer& PointerFor(int id);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPointer(Pointer& pointer, const Vector2& position, bool down, bool up, float scroll);
    void Press(Pointer& pointer, PointerEventData& data);
    void Move(Pointer& pointer, PointerEventData& data);
    void Release(Pointer& pointer, PointerEventData& data);
    void ProcessNavigation();
    PointerEventData MakeData(const Pointer& pointer, const Vector2& position) const;

    UiSystem* m_Ui;
    std::vector<Pointer> m_Pointers;
    Ref<SceneObject> m_Selected;
};

} // namespace hf
