/*
 * Keeps a trail's points as a queue in time order, dropping old ones at the front and adding new
 * ones at the back, and lists the trail with the render system while it is enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace hf {

void TrailRenderer::Reflect(FieldVisitor& v) {
    v.Field("time", time, {0, 60});
    v.Field("startWidth", startWidth, k_LengthRange);
    v.Field("endWidth", endWidth, k_LengthRange);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("minVertexDistance", minVertexDistance, k_LengthRange);
    v.Field("emitting", emitting);
}

void TrailRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Register(*this);
}

void TrailRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Unregister(*this);
}

void TrailRenderer::Simulate(double now) {
    // Births only grow along the list, so the first live point ends the expired part. With time 1
    // and now 5, a birth of 3.8 goes and 4.2 stays.
    const auto expired =
        std::find_if(m_Points.begin(), m_Points.end(), [&](const Point& p) { return now - p.birth < time; });
    m_Points.erase(m_Points.begin(), expired);
    if (!emitting)
        return;
    const Vector3 here = transform().position();
    if (m_Points.empty() || glm::distance(m_Points.back().position, here) >= minVertexDistance)
        m_Points.push_back({here, now});
}

} // namespace hf
