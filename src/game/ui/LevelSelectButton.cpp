/*
 * Ties one level entry to its button: Initialize stores the entry and fills the texts, then
 * HasPlayedState sets the lock and stars from the save. The screen may later lift the lock through
 * UnlockLevel. A click loads the scene named in the entry.
 */
#include "game/ui/LevelSelectButton.h"

#include "game/persistence/GameManager.h"

#include <algorithm>

namespace hf {

Button* LevelSelectButton::button() {
    if (!m_Button)
        m_Button.Reset(GetComponent<Button>());
    return m_Button.Get();
}

void LevelSelectButton::Initialize(const LevelItem& item, MouseScroll* mouseScroll) {
    button();
    if (!titleDisplay)
        return;
    // Set before HasPlayedState, which returns early without an item and looks up the stars by its
    // id.
    m_Item = &item;
    titleDisplay->text = item.name;
    if (description)
        description->text = item.description;
    HasPlayedState();
    m_MouseScroll.Reset(mouseScroll);
}

void LevelSelectButton::SetLocked(bool locked) {
    if (lockedImage)
        lockedImage->SetEnabled(locked);
    if (Button* b = button())
        b->SetInteractable(!locked);
    m_IsLocked = locked;
}

void LevelSelectButton::HasPlayedState() {
    if (!GameManager::instanceExists() || !m_Item)
        return;
    const std::int32_t earned = GameManager::instance()->GetStarsForLevel(m_Item->id);
    // Zero stars locks the level even if it should be playable as the next one; the screen's pass
    // over its neighbours opens it afterwards.
    if (earned == 0) {
        SetLocked(true);
        return;
    }
    SetLocked(false);
    // The count comes from a user-writable file: never more slots than there are.
    const size_t filled = std::min(static_cast<size_t>(std::max(earned, 0)), stars.size());
    for (size_t i = 0; i < filled; ++i)
        if (stars[i])
            stars[i]->sprite = starAchieved;
}

void LevelSelectButton::UnlockLevel() {
    SetLocked(false);
}

void LevelSelectButton::ButtonClicked() {
    if (m_Item)
        Engine::Get().scenes().LoadScene(m_Item->sceneName);
}

void LevelSelectButton::OnSelect() {
    // Calling button() first fills m_Button if it was not yet looked up, so the dereference below
    // has a target.
    if (m_MouseScroll && button())
        m_MouseScroll->SelectChild(*m_Button);
}

void LevelSelectButton::OnDestroy() {
    if (m_Button)
        m_Button->onClick.RemoveAllListeners();
}

} // namespace hf
