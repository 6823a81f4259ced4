#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace hf {

class Collider;
class MeshRenderer;
class Tower;

// The preview of a tower being placed: it glides after the point it is sent to and
// shows by its material whether the tower may stand there. It is made from the tower
// level's ghost template and lives while the placement lasts.
class TowerPlacementGhost : public Component {
public:
    float dampSpeed = 0.075f; // smoothing time of the movement, seconds
    Ref<Material> material;
    Ref<Material> invalidPositionMaterial;

    void Reflect(FieldVisitor& v) override;

    // The template of the tower this ghost stands for.
    Tower* controller() const { return m_Controller.Get(); }
    // The collider a tap on the ghost is tested against.
    Collider* ghostCollider() const { return m_GhostCollider.Get(); }

    virtual void Initialize(Tower& tower);
    virtual void Hide();
    // The first move after showing again jumps to its target.
    virtual void Show();
    virtual void Move(const Vector3& worldPosition, const Quaternion& rotation, bool validLocation);

    const Vector3& targetPosition() const { return m_TargetPosition; }

protected:
    void Update() override;

private:
    Ref<Tower> m_Controller;
    Ref<Collider> m_GhostCollider;
    std::vector<Ref<MeshRenderer>> m_MeshRenderers;
    Vector3 m_MoveVel{0.0f};
    Vector3 m_TargetPosition{0.0f};
    bool m_ValidPos = false;
};

} // namespace hf
