#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace hf {

// Raises onClick when clicked (a press and release on it without a drag) or submitted
// from the keyboard while selected, as long as it is interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    EventList<> onClick;

    void Reflect(FieldVisitor& v) override {
        Selectable::Reflect(v);
        v.Field("onClick", onClick);
    }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

protected:
    // What a click does; derived buttons may replace it.
    virtual void Press();
};

} // namespace hf
