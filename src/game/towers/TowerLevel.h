#pragma once

#include "engine/scene/Component.h"
#include "game/combat/Affector.h"
#include "game/towers/TowerLevelData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

class SceneObject;
class Tower;

// One upgrade stage of a tower. Templates are designer objects; the tower owns one live
// copy of its current level as a child, which carries the level's model and abilities.
class TowerLevel : public Component {
public:
    // Shown while placing a tower whose current level is this one.
    Ref<SceneObject> towerGhostPrefab;
    // Created under the copy when it first runs.
    Ref<SceneObject> buildEffectPrefab;
    Ref<TowerLevelData> levelData;

    std::int32_t cost() const { return levelData->cost; }
    std::int32_t sell() const { return levelData->sell; }
    std::int32_t maxHealth() const { return levelData->maxHealth; }
    std::int32_t startingHealth() const { return levelData->startingHealth; }
    const std::string& description() const { return levelData->description; }
    const std::string& upgradeDescription() const { return levelData->upgradeDescription; }
    // Layers this level's abilities treat as enemies.
    std::uint32_t mask() const { return m_Mask; }
    Tower* parentTower() const { return m_ParentTower.Get(); }

    // Every ability on the copy and its active descendants, in hierarchy order; found
    // on first use.
    const std::vector<Ref<Affector>>& Affectors();

    // Sets up the abilities for the tower's side, then applies the bought upgrades of
    // the tower's kind at its current level.
    virtual void Initialize(Tower& tower, std::uint32_t enemyMask, const IAlignmentProvider* alignment);
    // A switched-off ability gets no per-frame updates.
    void SetAffectorState(bool state);
    // Kills the owning tower; for designer-wired events.
    void Kill();

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void SetTowerUpgradeValues(Tower& tower);

    Ref<Tower> m_ParentTower;
    std::vector<Ref<Affector>> m_Affectors;
    bool m_AffectorsFound = false;
    std::uint32_t m_Mask = 0;
};

} // namespace hf
