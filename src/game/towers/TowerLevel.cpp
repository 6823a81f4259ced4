/*
 * Prepares the live copy of a tower's level: it finds the abilities below it, gives them the enemy
 * mask and alignment, then lays bought upgrades over the designer's values. The upgrades come from
 * a saved record found by tower name and current level, so the tower must have moved to the new
 * level before it calls Initialize. The ability list is gathered once and used again whenever the
 * tower switches its abilities on or off.
 */
#include "game/towers/TowerLevel.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/SuperTowerLauncher.h"
#include "game/towers/Tower.h"
#include "game/ui/NumberText.h"
#include "shop/TowerSaveDataManager.h"

#include <cmath>
#include <optional>

namespace hf {
namespace {

// A bought value to apply, or none: 0 means not bought, and since the records can be
// edited by hand, anything but a finite number above 0 is refused with a warning.
std::optional<float> BoughtValue(const TowerSaveData& record, const char* field, float value) {
    if (value == 0.0f)
        return std::nullopt;
    // 2.5 passes; -5 fails the second test, infinity the first and NaN both.
    if (std::isfinite(value) && value > 0.0f)
        return value;
    Log::Warning("[TOWER UPGRADES] Ignoring " + std::string(field) + " " + GeneralNumber(value) +
                 " in the upgrade record '" + TowerSaveDataManager::Key(record.towerName, record.towerLevel) +
                 "': it must be a number above 0");
    return std::nullopt;
}

} // namespace

void TowerLevel::Reflect(FieldVisitor& v) {
    v.Field("towerGhostPrefab", towerGhostPrefab);
    v.Field("buildEffectPrefab", buildEffectPrefab);
    v.Field("levelData", levelData);
}

const std::vector<Ref<Affector>>& TowerLevel::Affectors() {
    // A flag rather than a test for an empty list, so a level without abilities is not searched
    // again. Abilities added after the first call are not picked up.
    if (!m_AffectorsFound) {
        std::vector<Affector*> found;
        sceneObject().GetComponentsInChildren(found);
        m_Affectors.assign(found.begin(), found.end());
        m_AffectorsFound = true;
    }
    return m_Affectors;
}

void TowerLevel::Initialize(Tower& tower, std::uint32_t enemyMask, const IAlignmentProvider* alignment) {
    m_Mask = enemyMask;
    for (const Ref<Affector>& affector : Affectors())
        if (Affector* ability = affector.Get())
            ability->Initialize(alignment, m_Mask);
    // Runs after the abilities' own setup, so the bought values are written last.
    SetTowerUpgradeValues(tower);
    m_ParentTower.Reset(&tower);
}

void TowerLevel::SetTowerUpgradeValues(Tower& tower) {
    PreferenceStore* store = Engine::Get().preferences();
    if (!store)
        return;
    const std::optional<TowerSaveData> record =
        TowerSaveDataManager(*store).Load(tower.towerName, tower.currentLevel());
    // With no store or no record, the designer's values stand.
    if (!record)
        return;
    if (const std::optional<float> health = BoughtValue(*record, "health", record->health)) {
        tower.configuration.maxHealth = *health;
        tower.configuration.SetHealthSilently(*health);
    }
    AttackAffector* attack = nullptr;
    // Only the first attack in hierarchy order is upgraded. Assigning inside the condition leaves
    // the pointer null when the last cast fails, which the check below relies on.
    for (const Ref<Affector>& affector : Affectors())
        if ((attack = dynamic_cast<AttackAffector*>(affector.Get())))
            break;
    // Health has been dealt with by now; the remaining values all need an attack to act on.
    if (!attack)
        return;
    // This tower's shots only: the shared projectile template is never written.
    if (const std::optional<float> damage = BoughtValue(*record, "damage", record->damage))
        attack->SetDamageOverride(*damage);
    // Each value is judged on its own, so a refused damage does not hold back a good fire rate.
    if (const std::optional<float> fireRate = BoughtValue(*record, "fireRate", record->fireRate))
        attack->fireRate = *fireRate;
    // The life span counts only when the launcher sits on the same object as the attack.
    if (SuperTowerLauncher* launcher = attack->GetComponent<SuperTowerLauncher>())
        if (const std::optional<float> life = BoughtValue(*record, "destroyTime", record->destroyTime))
            launcher->towerLifeSpan = *life;
}

void TowerLevel::SetAffectorState(bool state) {
    for (const Ref<Affector>& affector : Affectors())
        if (Affector* ability = affector.Get())
            ability->SetEnabled(state);
}

void TowerLevel::Kill() {
    // Does nothing until Initialize has set the parent.
    if (Tower* tower = m_ParentTower.Get())
        tower->Kill();
}

void TowerLevel::Start() {
    // Every level change makes a fresh copy, so the effect appears on upgrades and downgrades as
    // well as on placement.
    if (SceneObject* effect = buildEffectPrefab.Get())
        Instantiate(*effect, &transform());
}

} // namespace hf
