#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hf {

class GameUI;
class SceneObject;
class Tower;

// Shows which tower is selected: the marker object (a ring on the ground, say) stands
// under the selected tower and is hidden while nothing is selected.
class TowerSelectionMarker : public Component {
public:
    Ref<SceneObject> marker;
    float height = 0.05f; // above the tower's base, so the ring is not lost in the ground

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSelectionChanged(Tower* tower);

    Ref<GameUI> m_GameUI;
};

} // namespace hf
