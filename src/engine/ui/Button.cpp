/*
 * Pointer clicks and keyboard submits pass the same two checks, then reach the virtual Press,
 * which invokes onClick.
 */
#include "engine/ui/Button.h"

namespace hf {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable())
        Press();
}

void Button::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable())
        Press();
}

void Button::Press() {
    onClick.Invoke();
}

} // namespace hf
