/*
 * Carries out the timed actions of a build plan against the level that is running. Advance takes
 * the actions that are due and hands them to Run, which picks the operation by kind. An operation
 * answers with a reason text, and an empty one means it was done; Run logs and records the others.
 * Place adds to m_Towers, Sell removes from it, and FindTower searches it for Upgrade and Sell, so
 * towers built by other means are not touched.
 */
#include "app/BuildPlanPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/RunRecorder.h"
#include "engine/scene/Engine.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"

namespace hf {
namespace {

// Searches the active scene on each call, so no area pointer is kept from one action to the next.
// With two areas of the same name, the first one found is used.
IPlacementArea* FindArea(const std::string& name) {
    std::vector<IPlacementArea*> areas;
    Engine::Get().scenes().activeScene().FindObjectsOfType(areas);
    for (IPlacementArea* area : areas)
        if (area->transform().sceneObject().name() == name)
            return area;
    return nullptr;
}

std::string CannotAfford(int cost, const LevelManager& level) {
    return "cannot afford " + std::to_string(cost) + " with " +
           std::to_string(level.currency().currentCurrency());
}

} // namespace

void BuildPlanPlayer::Advance(double time) {
    const std::vector<PlanAction>& actions = m_Plan.actions();
    // m_Next moves on before the action runs, so a rejected action is not tried again. With times
    // 3, 3 and 5, a call with 4 runs the first two and leaves the third.
    while (m_Next < actions.size() && actions[m_Next].t <= time)
        Run(actions[m_Next++]);
}

void BuildPlanPlayer::Run(const PlanAction& action) {
    std::string reason;
    LevelManager* level = LevelManager::instanceExists() ? LevelManager::instance().Get() : nullptr;
    if (!level)
        reason = "no level is running";
    else if (level->isGameOver())
        reason = "the level is over";
    else
        switch (action.kind) {
        case PlanAction::Kind::Place:
            reason = Place(*level, action);
            break;
        case PlanAction::Kind::Upgrade:
            reason = Upgrade(*level, action);
            break;
        case PlanAction::Kind::Sell:
            reason = Sell(*level, action);
            break;
        case PlanAction::Kind::StartWaves:
            reason = StartWaves(*level);
            break;
        }
    if (reason.empty())
        return;
    Log::Warning("[PLAN] Action " + std::to_string(action.index) + " (" + action.actionName() +
                 ") not done: " + reason);
    RunRecorder::Record("planRejected",
                        {{"index", action.index}, {"action", action.actionName()}, {"reason", reason}});
}

std::string BuildPlanPlayer::Place(LevelManager& level, const PlanAction& action) {
    TowerLibrary* library = level.towerLibrary.Get();
    Tower* prefab = nullptr;
    if (!library || !library->TryGetValue(action.tower, prefab) || !prefab)
        return "no tower named '" + action.tower + "' in the level's library";
    IPlacementArea* area = FindArea(action.area);
    if (!area)
        return "no placement area named '" + action.area + "'";
    // The cell as the area itself resolves it, the way a pointer over the area would be.
    const IntVector2 size = prefab->dimensions;
    const IntVector2 cell = area->WorldToGrid(area->GridToWorld(action.cell, size), size);
    const TowerFitStatus fit = area->Fits(cell, size);
    if (fit != TowerFitStatus::Fits)
        return std::string("does not fit at ") + cell.ToString() + ": " + TowerFitStatusName(fit);
    // Paying comes last of the checks, because a successful purchase takes the money and no later
    // step here gives it back.
    if (!level.currency().TryPurchase(prefab->purchaseCost()))
        return CannotAfford(prefab->purchaseCost(), level);
    Tower& tower = Instantiate(*prefab);
    tower.Initialize(area, cell);
    m_Towers.emplace_back(&tower);
    return {};
}

std::string BuildPlanPlayer::Upgrade(LevelManager& level, const PlanAction& action) {
    std::string reason;
    Tower* tower = FindTower(action, reason);
    if (!tower)
        return reason;
    if (tower->isAtMaxLevel())
        return "the tower is at its last level";
    // A tower at its last level has been turned away above, before a next-level price is asked
    // for.
    if (!level.currency().TryPurchase(tower->GetCostForNextLevel()))
        return CannotAfford(tower->GetCostForNextLevel(), level);
    tower->UpgradeTower();
    return {};
}

std::string BuildPlanPlayer::Sell(LevelManager& level, const PlanAction& action) {
    std::string reason;
    Tower* tower = FindTower(action, reason);
    if (!tower)
        return reason;
    // Read while the tower still stands; a refund of 0 or less leaves it in place.
    const int refund = tower->GetSellLevel(tower->currentLevel());
    if (refund < 1)
        return "the tower is worth nothing";
    level.currency().AddCurrency(refund);
    tower->Sell();
    // Only the address is compared, so the tower itself is not used after Sell.
    std::erase_if(m_Towers, [&](const Ref<Tower>& t) { return t.Raw() == tower; });
    return {};
}

std::string BuildPlanPlayer::StartWaves(LevelManager& level) {
    if (level.levelState() != LevelState::Building)
        return "the waves have already started";
    level.BuildingCompleted();
    return {};
}

Tower* BuildPlanPlayer::FindTower(const PlanAction& action, std::string& reason) {
    IPlacementArea* area = FindArea(action.area);
    if (!area) {
        reason = "no placement area named '" + action.area + "'";
        return nullptr;
    }
    // The area's own idea of the cell (a single slot has only one).
    const IntVector2 cell =
        area->WorldToGrid(area->GridToWorld(action.cell, IntVector2::one), IntVector2::one);
    for (const Ref<Tower>& ref : m_Towers) {
        Tower* tower = ref.Get();
        // Entries whose tower is gone give null and are passed over.
        if (!tower || tower->placementArea() != area)
            continue;
        const IntVector2 from = tower->gridPosition();
        const IntVector2 size = tower->dimensions;
        // The footprint excludes its far edge: size 2 by 2 from (2, 1) covers x 2 to 3 and y 1 to
        // 2, so cell (4, 1) misses. The sums are made in 64 bits because from plus size can exceed
        // the 32-bit range.
        if (cell.x >= from.x && cell.y >= from.y && std::int64_t{cell.x} < std::int64_t{from.x} + size.x &&
            std::int64_t{cell.y} < std::int64_t{from.y} + size.y)
            return tower;
    }
    reason = "no tower stands on '" + action.area + "' at " + action.cell.ToString();
    return nullptr;
}

} // namespace hf
