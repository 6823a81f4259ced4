#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace hf {

class Tower;
class TowerLevel;

// Flat discs on the ground that show a tower's ranges, one per ability with a range. The
// discs are made on first need and reused for the whole level; they move between the
// selected tower and the placement ghost.
class RadiusVisualizerController : public Component {
public:
    // A flat shape of diameter 1 with a renderer. Designer reference.
    Ref<SceneObject> radiusVisualizerPrefab;
    // Above the parent's origin, world units.
    float radiusVisualizerHeight = 0.02f;
    // Each disc's local rotation, degrees.
    Vector3 localEuler{0.0f};

    void Reflect(FieldVisitor& v) override;

    // Discs for the tower's current level under `parent` (none: the tower itself).
    void SetupRadiusVisualizers(const Tower& tower, Transform* parent = nullptr);
    // Every disc back under this controller, switched off.
    void HideRadiusVisualizers();

    const std::vector<Ref<SceneObject>>& radiusVisualizers() const { return m_RadiusVisualizers; }

    // One range to show: its radius and its ability's colour.
    struct Range {
        float radius = 0.0f;
        Color color;
    };
    static std::vector<Range> RangesOf(const TowerLevel& level);

private:
    std::vector<Ref<SceneObject>> m_RadiusVisualizers;
};

} // namespace hf
