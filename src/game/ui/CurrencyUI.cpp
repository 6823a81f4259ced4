/*
 * Keeps a text equal to the level's currency by redrawing it on each currencyChanged event.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/core/Log.h"
#include "game/level/LevelManager.h"

namespace hf {

void CurrencyUI::Start() {
    if (!LevelManager::instanceExists()) {
        Log::Error("[UI] No level manager to get currency from");
        return;
    }
    m_LevelManager = LevelManager::instance();
    m_Currency = &m_LevelManager->currency();
    // Drawn once by hand, as the event reports only later changes.
    UpdateDisplay();
    m_Currency->currencyChanged.Subscribe(this, &CurrencyUI::UpdateDisplay);
}

void CurrencyUI::OnDestroy() {
    // The currency is part of the level manager, so the raw pointer may be followed only while
    // that Ref still holds.
    if (m_Currency && m_LevelManager)
        m_Currency->currencyChanged.Unsubscribe(this, &CurrencyUI::UpdateDisplay);
    m_Currency = nullptr;
}

void CurrencyUI::UpdateDisplay() {
    if (m_Currency && m_LevelManager && display)
        display->text = std::to_string(m_Currency->currentCurrency());
}

} // namespace hf
