#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "framework/menu/IMainMenuPage.h"

namespace hf {

// A page shown by enabling its canvas, or, without one, by activating its own object.
class SimpleMainMenuPage : public Component, public IMainMenuPage {
public:
    Ref<Canvas> canvas;

    void Reflect(FieldVisitor& v) override { v.Field("canvas", canvas); }

    void Show() override;
    void Hide() override;
};

// Shows or hides a page's canvas, or its object when it has none.
void SetPageVisible(Component& page, const Ref<Canvas>& canvas, bool visible);

} // namespace hf
