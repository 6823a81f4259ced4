/*
 * Listens for its own object's death while enabled and pays the level's currency for it, at most
 * once per enabling, since the handler unsubscribes itself before it decides whether to pay.
 */
#include "game/economy/LootDrop.h"

#include "engine/scene/Transform.h"
#include "game/level/LevelManager.h"
#include "game/ui/CoinValueText.h"

namespace hf {

void LootDrop::OnEnable() {
    // Looked up once and kept for later enables.
    if (!m_DamageableBehaviour)
        m_DamageableBehaviour.Reset(GetComponent<DamageableBehaviour>());
    if (DamageableBehaviour* damageable = m_DamageableBehaviour.Get())
        damageable->configuration.died.Subscribe(this, &LootDrop::OnDeath);
}

void LootDrop::OnDisable() {
    if (DamageableBehaviour* damageable = m_DamageableBehaviour.Get())
        damageable->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
}

void LootDrop::OnDeath(HealthChangeInfo info) {
    Damageable& health = m_DamageableBehaviour->configuration;
    // Subscribed again when the pooled object is next enabled.
    health.died.Unsubscribe(this, &LootDrop::OnDeath);
    // A death without a damage alignment, or by a side that cannot harm this one, pays nothing.
    if (!info.damageAlignment || !info.damageAlignment->CanHarm(health.alignmentProvider()))
        return;
    if (!LevelManager::instanceExists())
        return;
    LevelManager::instance()->currency().AddCurrency(lootDropped);
    if (CoinValueText::instanceExists())
        CoinValueText::instance()->ShowText(lootDropped, transform().position());
}

} // namespace hf
