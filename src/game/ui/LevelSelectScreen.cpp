/*
 * Builds the row of level buttons once in Start, and plays a camera animation whenever the page is
 * shown or hidden. Start creates the buttons in list order, settles which are unlocked, then links
 * them for left and right navigation.
 */
#include "game/ui/LevelSelectScreen.h"

#include "engine/scene/Transform.h"
#include "game/persistence/GameManager.h"

namespace hf {

void LevelSelectScreen::Show() {
    SimpleMainMenuPage::Show();
    if (cameraAnimator && !enterCameraAnim.empty())
        cameraAnimator->Play(enterCameraAnim);
}

void LevelSelectScreen::Hide() {
    SimpleMainMenuPage::Hide();
    if (cameraAnimator && !exitCameraAnim.empty())
        cameraAnimator->Play(exitCameraAnim);
}

LevelSelectButton& LevelSelectScreen::CreateButton(const LevelItem& item) {
    LevelSelectButton& button = Instantiate(*selectionPrefab, &layout->transform());
    button.Initialize(item, mouseScroll.Get());
    return button;
}

void LevelSelectScreen::SetUpNavigation(Selectable& selectable, Selectable* left, Selectable* right) {
    selectable.navigation.selectOnLeft.Reset(left);
    selectable.navigation.selectOnRight.Reset(right);
}

void LevelSelectScreen::Start() {
    if (!GameManager::instanceExists())
        return;
    m_LevelList = GameManager::instance()->levelList;
    if (!layout || !selectionPrefab || !m_LevelList)
        return;
    std::vector<LevelSelectButton*> levels;
    for (const LevelItem& item : *m_LevelList) {
        LevelSelectButton& level = CreateButton(item);
        level.transform().SetLocalScale(Vector3(1.0f));
        // A button component that is missing still takes an entry, so indexes here match the level
        // order.
        m_Buttons.emplace_back(level.button());
        levels.push_back(&level);
    }
    // Runs after the loop because it reads the lock that Initialize set on each button and its
    // predecessor.
    Unlock(levels);
    // Moves the buffer to the last place under its parent, behind buttons created under that same
    // parent.
    if (rightBuffer && rightBuffer->transform().parent())
        rightBuffer->transform().SetSiblingIndex(rightBuffer->transform().parent()->childCount() - 1);
    LinkNavigation();
    if (mouseScroll)
        mouseScroll->SetHasRightBuffer(static_cast<bool>(rightBuffer));
}

void LevelSelectScreen::Unlock(const std::vector<LevelSelectButton*>& levels) {
    // With no levels, size() - 1 below would wrap around to a huge index.
    if (levels.empty())
        return;
    // From the end, so a level unlocked here does not unlock the next one in turn.
    for (size_t i = levels.size() - 1; i >= 1; --i)
        if (!levels[i - 1]->IsLocked())
            levels[i]->UnlockLevel();
    // With stars on level 0 only, the loop opens level 1 and leaves level 2 shut; level 0 has no
    // predecessor, so it is opened here.
    levels[0]->UnlockLevel();
}

void LevelSelectScreen::LinkNavigation() {
    const size_t n = m_Buttons.size();
    for (size_t k = 0; k < n; ++k) {
        Button* button = m_Buttons[k].Get();
        if (!button)
            continue;
        // The first button leads left to the back button and the last leads nowhere on the right;
        // a null neighbour ends the chain there.
        Selectable* left = k == 0 ? backButton.Get() : m_Buttons[k - 1].Get();
        Selectable* right = k + 1 < n ? m_Buttons[k + 1].Get() : nullptr;
        SetUpNavigation(*button, left, right);
    }
}

} // namespace hf
