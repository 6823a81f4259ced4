/*
 * Fills a buy button from a tower's first level and keeps it clickable while the player's currency
 * covers the purchase cost. InitializeButton binds the tower and subscribes UpdateButton to the
 * currency's change event, so the button follows the balance without polling. Clicks and drags buy
 * nothing here: they raise events that carry the tower to whoever listens. OnDestroy ends the
 * currency subscription.
 */
#include "game/ui/TowerSpawnButton.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"

namespace hf {

void TowerSpawnButton::Reflect(FieldVisitor& v) {
    v.Field("buttonText", buttonText);
    v.Field("towerIcon", towerIcon);
    v.Field("buyButton", buyButton);
    v.Field("energyIcon", energyIcon);
    v.Field("energyDefaultColor", energyDefaultColor);
    v.Field("energyInvalidColor", energyInvalidColor);
    v.Field("keyText", keyText);
}

void TowerSpawnButton::ShowKey(int index) {
    // Index 9 wraps through (9 + 1) % 10 to "0"; an index outside 0 to 9 clears the text.
    if (keyText)
        keyText->text = index >= 0 && index < 10 ? std::to_string((index + 1) % 10) : std::string();
}

void TowerSpawnButton::InitializeButton(Tower* towerData) {
    m_Tower.Reset(towerData);
    // No tower, no levels and an empty first slot all end as null, so one test covers them.
    const TowerLevel* first = towerData && !towerData->levels.empty() ? towerData->levels[0].Get() : nullptr;
    if (first && first->levelData) {
        if (buttonText)
            buttonText->text = std::to_string(first->cost());
        if (towerIcon)
            towerIcon->sprite = first->levelData->icon;
    } else {
        Log::Warning("[Tower Spawn Button] No level data for tower");
        // Nothing to buy: the button never becomes clickable.
        if (buyButton)
            buyButton->SetInteractable(false);
    }
    if (LevelManager::instanceExists()) {
        m_CurrencySource = LevelManager::instance();
        m_Currency = &m_CurrencySource->currency();
        m_Currency->currencyChanged.Subscribe(this, &TowerSpawnButton::UpdateButton);
    } else {
        Log::Warning("[Tower Spawn Button] No level manager to get currency object");
    }
    // The event reports only later changes, so the present balance is applied here.
    UpdateButton();
}

void TowerSpawnButton::OnDestroy() {
    // m_Currency is a plain pointer, so it is used only while m_CurrencySource still refers to its
    // owner.
    if (m_Currency && m_CurrencySource)
        m_Currency->currencyChanged.Unsubscribe(this, &TowerSpawnButton::UpdateButton);
    m_Currency = nullptr;
}

void TowerSpawnButton::UpdateButton() {
    const Tower* tower = m_Tower.Get();
    Button* button = buyButton.Get();
    if (!m_Currency || !m_CurrencySource || !tower || !button)
        return;
    // Without level data the button stays unclickable, as InitializeButton left it.
    if (tower->levels.empty() || !tower->levels[0] || !tower->levels[0]->levelData)
        return;
    const bool affordable = m_Currency->CanAfford(tower->purchaseCost());
    // The tint is written only when affordability flips, so a designer's tint stays until then.
    if (affordable && !button->interactable) {
        button->SetInteractable(true);
        if (energyIcon)
            energyIcon->color = energyDefaultColor;
    } else if (!affordable && button->interactable) {
        button->SetInteractable(false);
        if (energyIcon)
            energyIcon->color = energyInvalidColor;
    }
}

void TowerSpawnButton::OnClick() {
    buttonTapped.Raise(m_Tower.Get());
}

void TowerSpawnButton::OnDrag(PointerEventData& eventData) {
    const RectTransform* rect = m_RectTransform.Get();
    // Each drag event outside the rectangle raises this again, so a listener can get it several
    // times in one drag.
    if (rect && !rect->ContainsScreenPoint(eventData.position))
        draggedOff.Raise(m_Tower.Get());
}

} // namespace hf
