/*
 * Walks from the object itself up to the root, stopping at the first enabled group that forbids
 * interaction; disabled groups are passed over.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace hf {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* group = t->sceneObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable)
            return false;
    }
    return true;
}

} // namespace hf
