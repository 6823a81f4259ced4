/*
 * Opens and closes a dialog by switching its scene object and the interactable flag of its canvas
 * group together; without a canvas group only the object is switched.
 */
#include "framework/menu/Modal.h"

#include "engine/scene/SceneObject.h"

namespace hf {

void Modal::Show() {
    LazyLoad();
    sceneObject().SetActive(true);
    EnableInteractivity();
}

void Modal::CloseModal() {
    sceneObject().SetActive(false);
    DisableInteractivity();
}

void Modal::EnableInteractivity() {
    if (canvasGroup)
        canvasGroup->interactable = true;
}

void Modal::DisableInteractivity() {
    if (canvasGroup)
        canvasGroup->interactable = false;
}

void Modal::LazyLoad() {
    if (!canvasGroup)
        canvasGroup.Reset(GetComponent<CanvasGroup>());
}

} // namespace hf
