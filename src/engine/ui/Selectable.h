#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace hf {

class Selectable;

// The tints a selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Reflect(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("selectedColor", selectedColor);
        v.Field("disabledColor", disabledColor);
    }
};

// Where the arrow keys move the selection from a selectable: nowhere, or to the
// explicitly given neighbours.
struct Navigation {
    enum class Mode : std::uint8_t { None, Explicit };
    Mode mode = Mode::Explicit;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    void Reflect(FieldVisitor& v);
};

// Base of the widgets the player operates: an interactable flag, colour tints of a
// target graphic per state, selection by pointer or arrow keys.
class Selectable : public Component, public IPointerDownHandler {
public:
    enum class State : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation;

    void Reflect(FieldVisitor& v) override {
        v.Field("interactable", interactable);
        v.Field("targetGraphic", targetGraphic);
        v.Field("colors", colors);
        v.Field("navigation", navigation);
    }

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    State currentState() const;
    // Gives the target graphic the tint of the current state.
    void ApplyTint();

    bool IsSelected() const;
    void Select();
    Selectable* FindSelectableOnLeft() const { return navigation.selectOnLeft.Get(); }
    Selectable* FindSelectableOnRight() const { return navigation.selectOnRight.Get(); }
    Selectable* FindSelectableOnUp() const { return navigation.selectOnUp.Get(); }
    Selectable* FindSelectableOnDown() const { return navigation.selectOnDown.Get(); }

    void OnPointerDown(PointerEventData& data) override;

protected:
    void Awake() override;
};

inline void Navigation::Reflect(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("selectOnUp", selectOnUp);
    v.Field("selectOnDown", selectOnDown);
    v.Field("selectOnLeft", selectOnLeft);
    v.Field("selectOnRight", selectOnRight);
}

} // namespace hf

HF_ENUM_NAMES(hf::Navigation::Mode, {0, "None"}, {1, "Explicit"});
