/*
 * Places, upgrades, sells and removes a tower, keeping one live copy of its current level under
 * it. SetLevel alone changes the level: it replaces the old copy, lets the new one set up its
 * abilities and bought upgrades, then rescales health and switches the abilities to suit the level
 * state. Initialize comes first, as it takes the footprint and subscribes to state changes; Remove
 * gives the footprint back and OnDestroy ends the subscription. Placements, single-step upgrades,
 * sales and deaths also go to the run record.
 */
#include "game/towers/Tower.h"

#include "engine/core/Errors.h"
#include "engine/core/RunRecorder.h"
#include "engine/scene/Engine.h"
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hf {
namespace {

// Shared by SetLevel and OnLevelStateChanged, so a copy made in the middle of a wave gets the same
// answer as one that was there when the state changed.
bool AbilitiesRun(LevelState state) {
    return state == LevelState::SpawningEnemies || state == LevelState::AllEnemiesSpawned;
}

// The report names the tower by kind and by where it stands.
void Record(const Tower& tower, const char* type, nlohmann::json fields) {
    if (!RunRecorder::isRecording())
        return;
    fields["tower"] = tower.towerName;
    // A tower placed nowhere gets neither an area nor a cell in its entry.
    if (const IPlacementArea* area = tower.placementArea()) {
        fields["area"] = area->transform().sceneObject().name();
        fields["cell"] = {tower.gridPosition().x, tower.gridPosition().y};
    }
    RunRecorder::Record(type, std::move(fields));
}

} // namespace

void Tower::Reflect(FieldVisitor& v) {
    Targetable::Reflect(v);
    v.Field("levels", levels);
    v.Field("towerName", towerName);
    v.Field("dimensions", dimensions);
    v.Field("enemyLayerMask", enemyLayerMask);
}

const TowerLevel& Tower::Level(int index) const {
    // With no levels at all even index 0 throws, which covers purchaseCost and the ghost lookup
    // too.
    if (index < 0 || index >= static_cast<int>(levels.size()))
        throw ArgumentOutOfRangeError("index");
    return *levels[static_cast<size_t>(index)];
}

SceneObject* Tower::towerGhostPrefab() const {
    return Level(m_CurrentLevel).towerGhostPrefab.Get();
}

void Tower::Initialize(IPlacementArea* targetArea, IntVector2 destination) {
    m_GridPosition = destination;
    m_PlacementArea.Reset(targetArea);
    if (targetArea) {
        transform().SetPosition(targetArea->GridToWorld(destination, dimensions));
        transform().SetRotation(targetArea->transform().rotation());
        // This does not ask whether the cells are free; that has to be settled with Fits
        // beforehand.
        targetArea->Occupy(destination, dimensions);
    }
    SetLevel(0);
    // The null test keeps a repeated Initialize from subscribing twice. SetLevel has already read
    // the present state, so only later changes need the event.
    if (!m_LevelManager && LevelManager::instanceExists()) {
        m_LevelManager = LevelManager::instance();
        m_LevelManager->levelStateChanged.Subscribe(this, &Tower::OnLevelStateChanged);
    }
    Record(*this, "towerPlaced", {{"cost", purchaseCost()}});
}

void Tower::SetLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()))
        return;
    // Must change before the copy is initialized, because the copy looks up its bought upgrades by
    // the tower's current level.
    m_CurrentLevel = level;
    if (TowerLevel* old = m_CurrentTowerLevel.Get())
        Destroy(old->sceneObject());
    TowerLevel& copy = Instantiate(Level(m_CurrentLevel), &transform());
    m_CurrentTowerLevel.Reset(&copy);
    copy.Initialize(*this, enemyLayerMask, configuration.alignmentProvider());
    ScaleHealth();
    // A new copy has missed earlier state changes, so it is told the present one. Without a level
    // manager its abilities keep the state they came with.
    if (LevelManager::instanceExists())
        copy.SetAffectorState(AbilitiesRun(LevelManager::instance()->levelState()));
}

bool Tower::UpgradeTower() {
    if (isAtMaxLevel())
        return false;
    SetLevel(m_CurrentLevel + 1);
    // SetLevel has moved the index on, so both values describe the level just reached. The cost is
    // recorded here, not charged.
    Record(*this, "towerUpgraded", {{"level", m_CurrentLevel}, {"cost", Level(m_CurrentLevel).cost()}});
    return true;
}

bool Tower::DowngradeTower() {
    if (m_CurrentLevel == 0)
        return false;
    SetLevel(m_CurrentLevel - 1);
    return true;
}

bool Tower::UpgradeTowerToLevel(int level) {
    // Asking for the current level is accepted below the last one and rebuilds the live copy.
    if (level < 0 || isAtMaxLevel() || level >= static_cast<int>(levels.size()))
        return false;
    SetLevel(level);
    return true;
}

int Tower::GetCostForNextLevel() const {
    return isAtMaxLevel() ? -1 : Level(m_CurrentLevel + 1).cost();
}

int Tower::GetSellLevel(int level) const {
    if (LevelManager::instanceExists() && LevelManager::instance()->levelState() == LevelState::Building) {
        // Widened and capped: designer prices must not overflow the sum.
        std::int64_t paid = 0;
        // With costs 100, 50 and 70, level 1 gives 150, level 9 is cut back to the last level and
        // gives 220, and a negative level gives 0.
        const int last = std::min(level, static_cast<int>(levels.size()) - 1);
        for (int i = 0; i <= last; ++i)
            paid += Level(i).cost();
        return static_cast<int>(
            std::clamp<std::int64_t>(paid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return Level(m_CurrentLevel).sell();
}

void Tower::Sell() {
    // The refund is only recorded; paying it out is not done here.
    Record(*this, "towerSold", {{"refund", GetSellLevel()}});
    Remove();
}

void Tower::Remove() {
    // A second removal would clear cells another tower may have taken since.
    if (m_Removed)
        return;
    // Raised before the steps below, so anything they set off that calls Remove again returns at
    // once.
    m_Removed = true;
    Targetable::Remove();
    // Clears the same cell and dimensions that Initialize occupied, so neither may change while
    // the tower stands.
    if (IPlacementArea* area = m_PlacementArea.Get())
        area->Clear(m_GridPosition, dimensions);
    Destroy(sceneObject());
}

void Tower::ScaleHealth() {
    const float levelMax = static_cast<float>(Level(m_CurrentLevel).maxHealth());
    configuration.SetMaxHealth(levelMax);
    // Level 0 starts at full health, and so does a tower downgraded to it.
    if (m_CurrentLevel == 0) {
        configuration.SetHealth(levelMax);
        return;
    }
    const float normalised = configuration.normalisedHealth();
    // Once the new maximum took, normalised x maximum is the current health itself; use
    // it, since the float ratio can land a hair below a whole number and lose a point.
    const float kept =
        configuration.maxHealth == levelMax ? configuration.currentHealth() : normalised * levelMax;
    // Fractions of a point are dropped: on the ratio path, 0.5 of a level maximum of 75 is 37.5
    // and becomes 37.
    configuration.SetHealth(std::floor(kept));
}

void Tower::OnLevelStateChanged(LevelState, LevelState current) {
    if (TowerLevel* level = m_CurrentTowerLevel.Get())
        level->SetAffectorState(AbilitiesRun(current));
}

void Tower::OnDeath() {
    Record(*this, "towerDied", {});
}

void Tower::OnDestroy() {
    Targetable::OnDestroy();
    // Done here rather than in Remove, so a tower destroyed in another way also drops its handler.
    if (LevelManager* level = m_LevelManager.Get())
        level->levelStateChanged.Unsubscribe(this, &Tower::OnLevelStateChanged);
}

} // namespace hf
