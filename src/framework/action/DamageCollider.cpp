/*
 * Turns a solid collision into a single hit: the contact points are averaged into one position,
 * which goes with the other body's Damager to the inherited Receive.
 */
#include "framework/action/DamageCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/Damager.h"

namespace hf {

Vector3 DamageCollider::ConvertContactsToPosition(std::span<const ContactPoint> contacts) {
    Vector3 sum{0.0f};
    for (const ContactPoint& contact : contacts)
        sum += contact.point;
    // Contacts at x = 1 and x = 3 give 2; with none, the zero sum is returned undivided.
    return contacts.empty() ? sum : sum / static_cast<float>(contacts.size());
}

void DamageCollider::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider)
        return;
    if (Damager* damager = collision.collider->sceneObject().GetComponent<Damager>())
        Receive(*damager, ConvertContactsToPosition(collision.contacts));
}

} // namespace hf
