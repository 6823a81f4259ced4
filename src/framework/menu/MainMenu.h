#pragma once

#include "engine/scene/Component.h"
#include "framework/menu/IMainMenuPage.h"

#include <vector>

namespace hf {

// Shows one page at a time and keeps the pages visited, most recent last, so Back returns
// to the previous one.
class MainMenu : public Component {
public:
    virtual void ChangePage(IMainMenuPage& newPage);
    // To the page below the current one; with fewer than two pages nothing happens.
    virtual void Back();
    // Cuts the stack back to backPage (or to backPage alone when it was not on it) and shows it.
    virtual void Back(IMainMenuPage& backPage);

    IMainMenuPage* currentPage() const { return m_CurrentPage.Get(); }
    const std::vector<Ref<IMainMenuPage>>& pageStack() const { return m_PageStack; }

protected:
    void DeactivateCurrentPage();
    void ActivateCurrentPage(IMainMenuPage& newPage);

private:
    Ref<IMainMenuPage> m_CurrentPage;
    std::vector<Ref<IMainMenuPage>> m_PageStack;
};

} // namespace hf
