/*
 * Works out a widget's state from its interactable flag, the canvas groups above it and the
 * current event system, and passes the matching tint to its target graphic. The state is computed
 * on demand and not stored, so a tint stays as it is until ApplyTint runs again. A press on an
 * interactable widget makes it the event system's selected object, which currentState later reads
 * back through IsSelected.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace hf {

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(sceneObject());
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == &sceneObject();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current())
        events->SetSelectedGameObject(&sceneObject());
}

// The order of the tests is the priority: a selected widget under the pointer counts as
// Highlighted, and a disabled one ignores the pointer. Without an event system only Disabled or
// Normal can result.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable())
        return State::Disabled;
    const EventSystem* events = EventSystem::current();
    if (events && events->IsPressed(sceneObject()))
        return State::Pressed;
    if (events && events->IsHovered(sceneObject()))
        return State::Highlighted;
    return IsSelected() ? State::Selected : State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    switch (currentState()) {
    case State::Normal:
        graphic->SetTint(colors.normalColor);
        break;
    case State::Highlighted:
        graphic->SetTint(colors.highlightedColor);
        break;
    case State::Pressed:
        graphic->SetTint(colors.pressedColor);
        break;
    case State::Selected:
        graphic->SetTint(colors.selectedColor);
        break;
    case State::Disabled:
        graphic->SetTint(colors.disabledColor);
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable())
        Select();
}

} // namespace hf
