#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace hf {

// What applies to an element from the groups and masks above it.
struct UiContext {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<ScreenRect> clip;
};

// Visits the active objects below a canvas in drawing order (parents before children,
// earlier siblings first), skipping hidden nested canvases. `visit(object, context)`
// sees the context of the groups and masks above and on the object; the clip of the
// object's own mask applies to its children only.
template <class Visit> void WalkUi(SceneObject& object, const UiContext& inherited, Visit& visit) {
    if (!object.activeInHierarchy())
        return;
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled())
        return;
    UiContext context = inherited;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        context.alpha *= group->alpha;
        context.blocksRaycasts = context.blocksRaycasts && group->blocksRaycasts;
    }
    visit(object, context);
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled())
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            const ScreenRect r = rect->screenRect();
            context.clip = context.clip ? context.clip->Intersect(r) : r;
        }
    for (size_t i = 0; i < object.transform().childCount(); ++i)
        WalkUi(object.transform().GetChild(i)->sceneObject(), context, visit);
}

} // namespace hf
