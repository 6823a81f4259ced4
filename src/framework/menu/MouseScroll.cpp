/*
 * Scrolls a horizontal row by turning a button's place among its siblings into a normalized
 * position.
 */
#include "framework/menu/MouseScroll.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"

namespace hf {

void MouseScroll::SelectChild(const Selectable& button) {
    if (!m_ScrollRect)
        m_ScrollRect.Reset(GetComponent<ScrollRect>());
    const Transform* row = button.transform().parent();
    if (!m_ScrollRect || !row)
        return;
    const size_t count = row->childCount() - (m_HasRightBuffer && row->childCount() > 0 ? 1 : 0);
    if (count < 2)
        return;
    // The third of five buttons has index 2, so 2 / 4 = 0.5 centres the scroll range. The check
    // above keeps the divisor at 1 or more.
    const float position =
        static_cast<float>(button.transform().GetSiblingIndex()) / static_cast<float>(count - 1);
    m_ScrollRect->SetNormalizedPosition({position, 0.0f});
}

} // namespace hf
