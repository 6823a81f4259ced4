/*
 * Turns the first contact of a flight into one blast and deals damage to the targetables around
 * the object. OnCollisionEnter guards the blast with a flag that OnEnable clears, while a direct
 * call to Explode neither checks nor sets it. The query fills a buffer shared by all instances,
 * which Explode then walks.
 */
#include "framework/action/SplashDamager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/AttackCredit.h"

namespace hf {

std::array<Collider*, SplashDamager::k_MaxVolumes> SplashDamager::s_Enemies{};

void SplashDamager::Reflect(FieldVisitor& v) {
    v.Field("attackRange", attackRange, k_LengthRange);
    v.Field("damageAmount", damageAmount, k_HealthRange);
    v.Field("mask", mask);
    v.Field("alignment", alignment);
}

void SplashDamager::OnCollisionEnter(const Collision&) {
    if (m_Exploded)
        return;
    // Set before the blast, so a contact reported while damage is being dealt cannot start a
    // second one.
    m_Exploded = true;
    Explode();
}

void SplashDamager::Explode() {
    const std::size_t found =
        Physics::OverlapSphere(transform().position(), attackRange, s_Enemies, mask, QueryTriggers::Ignore);
    const IAlignmentProvider* own = alignmentProvider();
    for (std::size_t i = 0; i < found; ++i) {
        Collider* volume = s_Enemies[i];
        // The slot is emptied as it is read, so the shared buffer keeps no pointer to a collider
        // after the blast.
        s_Enemies[i] = nullptr;
        // An earlier hit of this blast may have sent the volume's object back to its pool.
        if (!volume || !volume->IsAlive() || !volume->sceneObject().activeInHierarchy())
            continue;
        if (Targetable* target = volume->sceneObject().GetComponent<Targetable>())
            AttackCredit::Deal(*target, damageAmount, target->position(), own, source);
    }
}

} // namespace hf
