#include "framework/action/DamageTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/Damager.h"

namespace hf {

void DamageTrigger::OnTriggerEnter(Collider& other) {
    Damager* damager = other.sceneObject().GetComponent<Damager>();
    if (!damager)
        return;
    // The point of the entering volume nearest to the damager.
    Receive(*damager, other.ClosestPoint(damager->transform().position()));
}

} // namespace hf
