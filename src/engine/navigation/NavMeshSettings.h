#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

// A named kind of navigation surface. Its index in the settings' list is its bit in an
// area mask; the cost multiplies the length of a path across it.
struct NavArea {
    std::string name;
    float cost = 1.0f;

    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("cost", cost, {1, 1000});
    }
};

// Every area, for masks that should accept any surface.
inline constexpr std::uint32_t k_AllNavAreas = 0xFFFFFFFFu;
// Areas past this could not be told apart by the mesh: polygons carry 16 flag bits.
inline constexpr size_t k_MaxNavAreas = 16;
// The area that never becomes part of the mesh, whatever a source is marked.
inline constexpr const char* k_NotWalkableArea = "NotWalkable";

// How a navigation mesh is built: the agent it is built for, its precision and its areas.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;  // highest step an agent walks up
    float agentSlope = 45.0f; // steepest walkable slope in degrees
    float cellSize = 0.25f;   // horizontal precision of the mesh
    float cellHeight = 0.2f;
    std::int32_t tileSize = 48; // cells per tile side; a carve rebuilds whole tiles
    std::int32_t maxAgents = 1024;
    std::int32_t maxObstacles = 256;
    std::vector<NavArea> areas = DefaultAreas();

    static std::vector<NavArea> DefaultAreas();
    void Reflect(FieldVisitor& v);
    // What the mesh builder could not work with although each field is in its range,
    // or empty when nothing: the agent measured in cells must fit its byte-sized counts.
    std::string Problem() const;
};

// The build settings of a scene's navigation mesh. One per scene; a scene without one
// is built with the defaults.
class NavMeshSettings : public Component {
public:
    NavBuildSettings settings;

    void Reflect(FieldVisitor& v) override { settings.Reflect(v); }
    std::string ValidateLoaded() const override { return settings.Problem(); }
};

} // namespace hf
