#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"

namespace hf {

class Selectable;

// Scrolls a row of buttons (the scroll view on this object) so that the selected one
// shows: the first fully left, the last fully right. A spacer that ends the row is not
// counted as a button.
class MouseScroll : public Component {
public:
    void SelectChild(const Selectable& button);
    void SetHasRightBuffer(bool hasRightBuffer) { m_HasRightBuffer = hasRightBuffer; }

protected:
    void Start() override { m_ScrollRect.Reset(GetComponent<ScrollRect>()); }

private:
    Ref<ScrollRect> m_ScrollRect;
    bool m_HasRightBuffer = false;
};

} // namespace hf
