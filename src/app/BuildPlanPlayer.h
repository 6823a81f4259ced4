#pragma once

#include "app/BuildPlan.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hf {

class IPlacementArea;
class LevelManager;
class Tower;

// Plays a build plan on the running level as a player would, through the operations the
// level's own controls use: the fit test, a purchase on the level's money, a copy of the
// library's template set up on its cells, paid upgrades and refunded sales. An action
// that cannot be done is logged and reported as "planRejected" with its reason.
class BuildPlanPlayer {
public:
    explicit BuildPlanPlayer(BuildPlan plan) : m_Plan(std::move(plan)) {}

    // Carries out every action due by `time` (simulated seconds); call between frames.
    void Advance(double time);

private:
    // Each returns why the action cannot be done, or nothing when it was done.
    std::string Place(LevelManager& level, const PlanAction& action);
    std::string Upgrade(LevelManager& level, const PlanAction& action);
    std::string Sell(LevelManager& level, const PlanAction& action);
    std::string StartWaves(LevelManager& level);

    void Run(const PlanAction& action);
    // The tower of this plan standing on the area over the cell; the reason it is not found otherwise.
    Tower* FindTower(const PlanAction& action, std::string& reason);

    BuildPlan m_Plan;
    size_t m_Next = 0;
    std::vector<Ref<Tower>> m_Towers;
};

} // namespace hf
