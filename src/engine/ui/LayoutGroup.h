#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace hf {

class RectTransform;

// Places the active children of its rectangle one after another along an axis, each
// at its own size, from the top-left corner inwards. With fitContent its own size along
// the axis grows to hold them (the content of a scroll view). The UI rebuilds layouts
// every frame; Rebuild or ForceRebuildLayoutImmediate do it at once.
class LayoutGroup : public Component {
public:
    Vector4 padding{0.0f}; // left, right, top, bottom
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    void Reflect(FieldVisitor& v) override {
        v.Field("padding", padding, {-1.0e4, 1.0e4});
        v.Field("spacing", spacing, {-1.0e4, 1.0e4});
        v.Field("childAlignment", childAlignment);
        v.Field("fitContent", fitContent);
    }

    void Rebuild();
    // Rebuilds every layout group in the subtree, children before parents.
    static void ForceRebuildLayoutImmediate(RectTransform& root);

protected:
    explicit LayoutGroup(int axis) : m_Axis(axis) {}

private:
    int m_Axis; // 0: a row, 1: a column
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

} // namespace hf
