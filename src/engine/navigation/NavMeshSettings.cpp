/*
 * Supplies the default areas, the allowed range of each build setting, and a check across settings
 * that single ranges cannot express.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <cmath>
#include <fmt/format.h>

namespace hf {
namespace {

// Recast erodes walls by a distance kept in a byte, twice the radius in cells; the tile
// cache keeps heights in cells in a byte.
constexpr double k_MaxRadiusCells = 127;
constexpr double k_MaxHeightCells = 255;

} // namespace

std::vector<NavArea> NavBuildSettings::DefaultAreas() {
    // Order matters, since a list index is both the mask bit and, plus one, the Recast area. Road
    // at index 2 is bit value 4 and area 3.
    return {{"Walkable", 1.0f}, {k_NotWalkableArea, 1.0f}, {"Road", 1.0f}, {"Flying", 1.0f}};
}

void NavBuildSettings::Reflect(FieldVisitor& v) {
    v.Field("agentRadius", agentRadius, {0.05, 10});
    v.Field("agentHeight", agentHeight, {0.05, 100});
    v.Field("agentClimb", agentClimb, {0, 100});
    v.Field("agentSlope", agentSlope, {0, 90});
    v.Field("cellSize", cellSize, {0.01, 10});
    v.Field("cellHeight", cellHeight, {0.01, 10});
    v.Field("tileSize", tileSize, {8, 240});
    v.Field("maxAgents", maxAgents, {1, 8192});
    v.Field("maxObstacles", maxObstacles, {1, 8192});
    v.Field("areas", areas);
}

// Reports just the first misfit found. A radius of 10 and a cell size of 0.05 are each in range,
// yet together make 200 cells, over the limit of 127.
std::string NavBuildSettings::Problem() const {
    const auto tooMany = [](const char* field, double cells, const char* unit, double most) {
        return fmt::format("field '{}': {} cells of {}, more than the {} the mesh can hold", field,
                           std::ceil(cells), unit, most);
    };
    // Comparing the unrounded ratio suffices: the limit is whole, so anything above it also rounds
    // up past it.
    if (agentRadius / cellSize > k_MaxRadiusCells)
        return tooMany("agentRadius", agentRadius / cellSize, "cellSize", k_MaxRadiusCells);
    if (agentHeight / cellHeight > k_MaxHeightCells)
        return tooMany("agentHeight", agentHeight / cellHeight, "cellHeight", k_MaxHeightCells);
    if (agentClimb / cellHeight > k_MaxHeightCells)
        return tooMany("agentClimb", agentClimb / cellHeight, "cellHeight", k_MaxHeightCells);
    return {};
}

} // namespace hf
