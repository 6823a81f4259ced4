#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace hf {

// A dialog shown over a screen: its canvas group decides whether its widgets take input.
class Modal : public Component {
public:
    Ref<CanvasGroup> canvasGroup;

    void Reflect(FieldVisitor& v) override { v.Field("canvasGroup", canvasGroup); }

    virtual void CloseModal();
    virtual void Show();
    virtual void EnableInteractivity();
    virtual void DisableInteractivity();

protected:
    // Takes the canvas group of this object when none is set.
    virtual void LazyLoad();
};

} // namespace hf
