/*
 * Lays out children by writing their anchors and positions, working in the parent's canvas units.
 * A forced rebuild first collects the groups from the root down, then runs them in reverse, so
 * that inner groups that fit their content have their final size before an outer group adds up its
 * items.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace hf {
namespace {

void CollectGroups(SceneObject& object, std::vector<LayoutGroup*>& out) {
    // An inactive object ends the descent, so its whole subtree keeps its old layout.
    if (!object.activeInHierarchy())
        return;
    object.GetComponents(out);
    for (const Transform* child : object.transform().children())
        CollectGroups(child->sceneObject(), out);
}

} // namespace

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<LayoutGroup*> groups;
    CollectGroups(root.sceneObject(), groups);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if ((*it)->enabled())
            (*it)->Rebuild();
}

void LayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own)
        return;
    std::vector<RectTransform*> items;
    for (const Transform* child : transform().children())
        if (child->sceneObject().activeSelf())
            if (auto* rect = child->sceneObject().GetComponent<RectTransform>())
                items.push_back(rect);

    const int main = m_Axis;
    const int cross = 1 - m_Axis;
    // Padding along each axis, as (start, end) with start at the left or the top.
    const Vector2 pad[2] = {{padding.x, padding.y}, {padding.z, padding.w}};
    float total = 0.0f;
    for (const RectTransform* item : items)
        total += item->sizeDelta[main];
    // The size is unsigned, so subtracting one from an empty list would wrap round to a huge gap
    // count.
    if (!items.empty())
        total += spacing * static_cast<float>(items.size() - 1);

    // Three items of 100 with spacing 10 and padding 5 at both ends need 320 + 10 = 330 units.
    if (fitContent) {
        // Own size = the anchors' span in the parent plus sizeDelta.
        own->sizeDelta[main] = total + pad[main].x + pad[main].y - own->anchorSpan()[main];
    }

    // This is read after the fit above, so the free space reflects the new size.
    const Vector2 size = own->rectSize();
    // Fractions of the free space before the items, measured from the left and the top.
    const Vector2 align(AnchorX(childAlignment), 1.0f - AnchorY(childAlignment));
    const float freeMain = size[main] - pad[main].x - pad[main].y - total;
    float cursor = pad[main].x + freeMain * align[main];
    for (RectTransform* item : items) {
        const Vector2 itemSize = item->sizeDelta;
        const float freeCross = size[cross] - pad[cross].x - pad[cross].y - itemSize[cross];
        Vector2 topLeft;
        topLeft[main] = cursor;
        topLeft[cross] = pad[cross].x + freeCross * align[cross];
        item->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        // Anchored to the parent's top-left corner with y upwards, distances down are negative: a
        // 100 by 40 item with a centred pivot and its corner at (10, 20) gets (60, -40).
        item->anchoredPosition = {topLeft.x + item->pivot.x * itemSize.x,
                                  -(topLeft.y + (1.0f - item->pivot.y) * itemSize.y)};
        cursor += itemSize[main] + spacing;
    }
}

} // namespace hf
