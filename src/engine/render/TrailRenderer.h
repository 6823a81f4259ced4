#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace hf {

// A ribbon left behind by its moving object: points are recorded while emitting and
// fade out after `time` seconds. Like particles, points are recorded only while the
// trail is drawn; clearing and switching it on and off work everywhere.
class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 position{0.0f};
        double birth = 0.0;
    };

    float time = 1.0f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Reflect(FieldVisitor& v) override;

    void Clear() { m_Points.clear(); }
    std::span<const Point> points() const { return m_Points; }
    // Records the object's position at `now` (scaled seconds) and drops expired points.
    void Simulate(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> m_Points; // oldest first
};

} // namespace hf
