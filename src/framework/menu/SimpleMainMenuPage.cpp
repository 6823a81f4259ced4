/*
 * Turns a menu page on or off through one helper, which leaves the page's object alone when a
 * canvas is set.
 */
#include "framework/menu/SimpleMainMenuPage.h"

#include "engine/scene/SceneObject.h"

namespace hf {

void SetPageVisible(Component& page, const Ref<Canvas>& canvas, bool visible) {
    if (canvas)
        canvas->SetEnabled(visible);
    else
        page.sceneObject().SetActive(visible);
}

void SimpleMainMenuPage::Show() {
    SetPageVisible(*this, canvas, true);
}

void SimpleMainMenuPage::Hide() {
    SetPageVisible(*this, canvas, false);
}

} // namespace hf
