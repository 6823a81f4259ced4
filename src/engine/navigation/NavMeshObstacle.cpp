/*
 * Ties an obstacle component to the navigation system while it is enabled, and converts its local
 * shape into the world shape used for carving. Enabling registers it if a system exists; disabling
 * and destruction both unregister it, guarded by the system pointer.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace hf {

NavMeshObstacle::~NavMeshObstacle() {
    if (m_System)
        m_System->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
    if (NavigationSystem* system = NavigationSystem::Find())
        system->Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (m_System)
        m_System->Unregister(*this);
}

NavObstacleShape NavMeshObstacle::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 worldCenter = t.TransformPoint(center);
    NavObstacleShape s;
    s.cylinder = shape == NavMeshObstacleShape::Cylinder;
    if (s.cylinder) {
        // A cylinder has to stay round, so uneven scaling takes the wider horizontal axis.
        s.radius = radius * std::max(scale.x, scale.z);
        s.height = height * scale.y;
        // The carve wants the centre of the base: a middle at y = 1 with height 2 gives y = 0.
        s.center = worldCenter - Vector3(0.0f, s.height * 0.5f, 0.0f);
    } else {
        s.center = worldCenter;
        s.halfExtents = glm::abs(size) * scale * 0.5f;
        // Only the turn about the vertical axis is kept; tilt does not reach the carve.
        s.yRadians = t.eulerAngles().y * k_Deg2Rad;
    }
    return s;
}

void NavMeshObstacle::Reflect(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("center", center);
    v.Field("size", size, k_LengthRange);
    v.Field("radius", radius, k_LengthRange);
    v.Field("height", height, k_LengthRange);
    v.Field("carving", carving);
}

} // namespace hf
