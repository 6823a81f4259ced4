#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace hf {

class NavigationSystem;
struct NavObstacleShape;

enum class NavMeshObstacleShape { Box, Cylinder };

// A shape that cuts a hole in the navigation mesh while it is enabled, such as a tower
// placed on a road. Adding, moving or removing it updates the mesh within a few frames.
class NavMeshObstacle : public Component {
public:
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center{0.0f}; // local
    Vector3 size{1.0f};   // box, local full extents
    float radius = 0.5f;  // cylinder, local
    float height = 2.0f;  // cylinder, local
    bool carving = true;  // a non-carving obstacle leaves the mesh alone

    // The shape in world space, as the carve uses it.
    NavObstacleShape WorldShape() const;
    // The carve is in the mesh (false while it is queued or being rebuilt).
    bool isCarved() const { return m_Carved; }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* m_System = nullptr;
    std::uint32_t m_Ref = 0;         // the tile cache's obstacle, 0 while none
    std::uint64_t m_PoseVersion = 0; // the pose the carve was made for
    bool m_Carved = false;
    bool m_Warned = false;
};

} // namespace hf

HF_ENUM_NAMES(hf::NavMeshObstacleShape, {0, "Box"}, {1, "Cylinder"});
