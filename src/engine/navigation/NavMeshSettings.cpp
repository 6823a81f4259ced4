#include "engine/navigation/NavMeshSettings.h"

namespace hf {

std::vector<NavArea> NavBuildSettings::DefaultAreas() {
    return {{"Walkable", 1.0f}, {k_NotWalkableArea, 1.0f}, {"Road", 1.0f}, {"Flying", 1.0f}};
}

void NavBuildSettings::Reflect(FieldVisitor& v) {
    v.Field("agentRadius", agentRadius);
    v.Field("agentHeight", agentHeight);
    v.Field("agentClimb", agentClimb);
    v.Field("agentSlope", agentSlope);
    v.Field("cellSize", cellSize);
    v.Field("cellHeight", cellHeight);
    v.Field("tileSize", tileSize);
    v.Field("maxAgents", maxAgents);
    v.Field("maxObstacles", maxObstacles);
    v.Field("areas", areas);
}

} // namespace hf
