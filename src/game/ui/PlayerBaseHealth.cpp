/*
 * Start finds the first home base, subscribes to both of its health events and draws once. After
 * that either event redraws the number from the level manager, and OnDestroy drops what Start
 * subscribed.
 */
#include "game/ui/PlayerBaseHealth.h"

#include "game/level/LevelManager.h"
#include "game/ui/NumberText.h"

namespace hf {

void PlayerBaseHealth::Start() {
    if (!LevelManager::instanceExists())
        return; // the text keeps what the designer wrote
    const auto& bases = LevelManager::instance()->playerHomeBases();
    if (!bases.empty() && bases.front()) {
        m_Base = bases.front();
        m_Base->configuration.damaged.Subscribe(this, &PlayerBaseHealth::OnBaseDamaged);
        m_Base->configuration.healthChanged.Subscribe(this, &PlayerBaseHealth::BaseConfig_healthChanged);
    }
    UpdateDisplay();
}

void PlayerBaseHealth::OnDestroy() {
    // Start leaves m_Base empty when there is no level or no first base, so in that case there is
    // nothing to unsubscribe.
    if (!m_Base)
        return;
    m_Base->configuration.damaged.Unsubscribe(this, &PlayerBaseHealth::OnBaseDamaged);
    m_Base->configuration.healthChanged.Unsubscribe(this, &PlayerBaseHealth::BaseConfig_healthChanged);
}

void PlayerBaseHealth::OnBaseDamaged(HealthChangeInfo) {
    UpdateDisplay();
}

void PlayerBaseHealth::BaseConfig_healthChanged(HealthChangeInfo) {
    UpdateDisplay();
}

void PlayerBaseHealth::UpdateDisplay() {
    if (LevelManager::instanceExists() && display)
        display->text = GeneralNumber(LevelManager::instance()->GetAllHomeBasesHealth());
}

} // namespace hf
