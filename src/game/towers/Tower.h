#pragma once

#include "framework/Targetable.h"
#include "game/level/LevelState.h"
#include "game/towers/IPlacementArea.h"
#include "game/towers/TowerLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

class LevelManager;

// A placed tower, or a template of one in the tower library: a damageable unit with an
// ordered list of levels, of which one live copy is a child at any time, a footprint on
// a placement area and its prices. Its abilities run only while waves run. A dead tower
// stays where it is until it is sold or removed.
class Tower : public Targetable {
public:
    // Level 0 first; at least one.
    std::vector<Ref<TowerLevel>> levels;
    // The kind's name: the library's key and the first part of its upgrade records' keys.
    std::string towerName;
    // Footprint in cells, x by y.
    IntVector2 dimensions;
    std::uint32_t enemyLayerMask = 0;

    int currentLevel() const { return m_CurrentLevel; }
    TowerLevel* currentTowerLevel() const { return m_CurrentTowerLevel.Get(); }
    // The footprint's lowest-x, lowest-y cell on the area.
    const IntVector2& gridPosition() const { return m_GridPosition; }
    IPlacementArea* placementArea() const { return m_PlacementArea.Get(); }

    bool isAtMaxLevel() const { return m_CurrentLevel >= static_cast<int>(levels.size()) - 1; }
    // The ghost of the current level's template.
    SceneObject* towerGhostPrefab() const;
    int purchaseCost() const { return Level(0).cost(); }

    // Places a fresh copy on the area (none: nowhere) and sets up level 0.
    virtual void Initialize(IPlacementArea* targetArea, IntVector2 destination);
    // Makes `level` the live level; an index outside the list is ignored.
    void SetLevel(int level);
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    // A lower level is allowed, but nothing happens at the last level.
    virtual bool UpgradeTowerToLevel(int level);
    // -1 at the last level.
    int GetCostForNextLevel() const;
    int GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }
    // Everything paid up to `level` before the first wave, the current level's sell value after.
    int GetSellLevel(int level) const;
    void Sell();
    // Out of play once: removed is raised, the footprint cleared and the object destroyed.
    void Remove() override;
    void KillTower() { Kill(); }
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(LevelState previous, LevelState current);

    void Reflect(FieldVisitor& v) override;

protected:
    void OnDestroy() override;
    void OnDeath() override;

private:
    const TowerLevel& Level(int index) const;

    int m_CurrentLevel = 0;
    Ref<TowerLevel> m_CurrentTowerLevel;
    IntVector2 m_GridPosition;
    Ref<IPlacementArea> m_PlacementArea;
    Ref<LevelManager> m_LevelManager; // set while subscribed to its state changes
    bool m_Removed = false;
};

} // namespace hf
