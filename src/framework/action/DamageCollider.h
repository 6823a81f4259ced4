#pragma once

#include "engine/physics/Collision.h"
#include "framework/action/DamageZone.h"

namespace hf {

// A zone hit by solid collisions with bodies that carry a Damager.
class DamageCollider : public DamageZone {
public:
    // The mean of the contact points; the zero vector without any.
    static Vector3 ConvertContactsToPosition(std::span<const ContactPoint> contacts);

protected:
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace hf
