/*
 * Runs the UI steps of a frame over the registered canvases. Update rebuilds layouts before the
 * events, so they meet current rectangles, and tints afterwards, so the tints show the states the
 * events caused. Paint rebuilds layouts once more, picking up changes made since. All of them go
 * through canvases(), which refills the shared m_Sorted, so a returned list holds only until the
 * next call.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>

namespace hf {

UiSystem::UiSystem() : m_Painter(std::make_unique<UiPainter>()) {}
// Defined here, where UiPainter is complete, because unique_ptr needs the full type to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) == m_Canvases.end())
        m_Canvases.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(m_Canvases, [&](const Ref<Canvas>& c) { return c.Raw() == &canvas; });
}

const std::vector<Canvas*>& UiSystem::canvases() {
    // Dead references must go first, as the loop below dereferences each one.
    std::erase_if(m_Canvases, [](const Ref<Canvas>& c) { return !c; });
    m_Sorted.clear();
    for (const Ref<Canvas>& c : m_Canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            m_Sorted.push_back(c.Get());
    // Stable, so canvases with equal sorting order keep the order they were registered in.
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return m_Sorted;
}

void UiSystem::RebuildLayouts() {
    for (Canvas* canvas : canvases())
        if (auto* rect = canvas->GetComponent<RectTransform>())
            LayoutGroup::ForceRebuildLayoutImmediate(*rect);
}

void UiSystem::ApplyTints() {
    std::vector<Selectable*> selectables;
    auto visit = [&](SceneObject& object, const UiContext&) { object.GetComponents(selectables); };
    for (Canvas* canvas : canvases())
        WalkUi(canvas->sceneObject(), UiContext{}, visit);
    for (Selectable* selectable : selectables)
        selectable->ApplyTint();
}

void UiSystem::Update(float) {
    RebuildLayouts();
    m_Events.Process();
    ApplyTints();
}

void UiSystem::Paint(ImDrawList& drawList) {
    RebuildLayouts();
    m_Painter->Paint(canvases(), drawList);
}

} // namespace hf
