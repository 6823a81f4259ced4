/*
 * Changes pages by hiding the current one, then showing the next and pushing it on the stack. Both
 * forms of Back pop entries first and reuse that same push.
 */
#include "framework/menu/MainMenu.h"

namespace hf {

void MainMenu::DeactivateCurrentPage() {
    if (m_CurrentPage)
        m_CurrentPage->Hide();
}

void MainMenu::ActivateCurrentPage(IMainMenuPage& newPage) {
    m_CurrentPage.Reset(&newPage);
    newPage.Show();
    m_PageStack.emplace_back(&newPage);
}

void MainMenu::ChangePage(IMainMenuPage& newPage) {
    DeactivateCurrentPage();
    ActivateCurrentPage(newPage);
}

void MainMenu::Back() {
    // The page to return to must exist before anything is hidden.
    if (m_PageStack.size() < 2)
        return;
    DeactivateCurrentPage();
    m_PageStack.pop_back();
    const Ref<IMainMenuPage> previous = m_PageStack.back();
    // Popped as well, since ActivateCurrentPage pushes it again: A, B must become A, not A, A.
    m_PageStack.pop_back();
    if (previous)
        ActivateCurrentPage(*previous);
}

void MainMenu::Back(IMainMenuPage& backPage) {
    while (!m_PageStack.empty()) {
        const Ref<IMainMenuPage> popped = m_PageStack.back();
        m_PageStack.pop_back();
        // backPage is already popped here, and the activation below puts it back.
        if (popped == &backPage)
            break;
    }
    DeactivateCurrentPage();
    ActivateCurrentPage(backPage);
}

} // namespace hf
