#pragma once

#include "game/towers/IntVector2.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hf {

// One timed step of a build plan.
struct PlanAction {
    enum class Kind { Place, Upgrade, Sell, StartWaves };

    int index = 0;  // position in the file, from 0
    double t = 0.0; // simulated seconds since the start of the run
    Kind kind = Kind::Place;
    std::string tower; // place: the tower's name in the level's library
    std::string area;  // place, upgrade, sell: the placement area's object name
    IntVector2 cell;   // place: the footprint's first cell; upgrade, sell: any cell of the tower

    const char* actionName() const;
};

// A build plan: a JSON list of timed actions that plays a level as a player would,
// [{"t": 3, "action": "place", "tower": "Gatling", "area": "Grid North", "cell": [2, 1]},
//  {"t": 20, "action": "upgrade", "area": "Grid North", "cell": [2, 1]},
//  {"t": 40, "action": "sell", "area": "Grid North", "cell": [2, 1]}, {"t": 5, "action": "startWaves"}].
class BuildPlan {
public:
    // LoadError naming the file and the entry when the file cannot be read or an entry is malformed.
    static BuildPlan Load(const std::filesystem::path& file);
    static BuildPlan Parse(const std::string& text, const std::string& source);

    // In time order; actions due at the same time keep their order in the file.
    const std::vector<PlanAction>& actions() const { return m_Actions; }

    static constexpr std::size_t k_MaxFileBytes = 1u << 20;

private:
    std::vector<PlanAction> m_Actions;
};

} // namespace hf
