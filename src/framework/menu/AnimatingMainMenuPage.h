#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "framework/menu/IMainMenuPage.h"

namespace hf {

// A page that may animate in and out: showing starts its entry, hiding its exit; a
// subclass finishes each when its animation ends.
class AnimatingMainMenuPage : public Component, public IMainMenuPage {
public:
    Ref<Canvas> canvas;

    void Reflect(FieldVisitor& v) override { v.Field("canvas", canvas); }

    void Show() override { BeginActivatingPage(); }
    void Hide() override { BeginDeactivatingPage(); }

protected:
    virtual void BeginDeactivatingPage() = 0;
    virtual void FinishedDeactivatingPage();
    virtual void BeginActivatingPage();
    virtual void FinishedActivatingPage() = 0;
};

// An animating page without animations: it hides at once.
class BasicAnimatingMainMenuPage : public AnimatingMainMenuPage {
protected:
    void BeginDeactivatingPage() override { FinishedDeactivatingPage(); }
    void FinishedActivatingPage() override {}
};

} // namespace hf
