/*
 * Makes the page visible as its entry begins and hides it only once its exit has finished.
 */
#include "framework/menu/AnimatingMainMenuPage.h"

#include "framework/menu/SimpleMainMenuPage.h"

namespace hf {

void AnimatingMainMenuPage::BeginActivatingPage() {
    SetPageVisible(*this, canvas, true);
}

void AnimatingMainMenuPage::FinishedDeactivatingPage() {
    SetPageVisible(*this, canvas, false);
}

} // namespace hf
