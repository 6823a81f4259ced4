/*
 * Launches a shell and keeps it pointing along its flight. The public fire methods place the
 * shell, settle a velocity and end in Fire, which hands it to the rigid body; from then on Update
 * only turns the shell to match the body's velocity. IgnoreCollision has to come after the launch,
 * because Fire empties the list that EndPassThrough later uses to switch collisions back on.
 */
#include "framework/action/BallisticProjectile.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace hf {

void BallisticProjectile::Reflect(FieldVisitor& v) {
    v.Field("arcPreference", arcPreference);
    v.Field("fireMode", fireMode);
    v.Field("firingAngle", firingAngle, {-90.0, 90.0});
    v.Field("startSpeed", startSpeed, k_SpeedRange);
    v.Field("collisionIgnoreTime", collisionIgnoreTime, k_SecondsRange);
}

// The shell's own colliders are gathered once here; ones added later take no part in the
// pass-through.
void BallisticProjectile::Awake() {
    m_Rigidbody.Reset(GetComponent<Rigidbody>());
    std::vector<Collider*> own;
    sceneObject().GetComponentsInChildren(own);
    m_Colliders.assign(own.begin(), own.end());
    m_CollidersIgnoring.reserve(8);
}

Vector3 BallisticProjectile::FireVector(const Vector3& startPoint, const Vector3& targetPoint) {
    switch (fireMode) {
    case BallisticFireMode::UseLaunchAngle: {
        const Vector3 v =
            Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint, firingAngle);
        // With no arc the vector is zero, so startSpeed becomes 0 too, and FireInDirection scales
        // by that same field.
        startSpeed = glm::length(v);
        return v;
    }
    case BallisticFireMode::UseLaunchSpeed: {
        const float g = Ballistics::WorldGravity();
        const Vector3 v = Ballistics::CalculateBallisticFireVectorFromVelocity(startPoint, targetPoint,
                                                                               startSpeed, arcPreference, g);
        const float angle =
            Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint, startSpeed, arcPreference, g);
        // When the target is out of reach, the last valid angle stays while the returned vector is
        // zero.
        if (!std::isnan(angle))
            firingAngle = angle;
        return v;
    }
    }
    // Reached only with a value outside the enum, since both cases return.
    throw ArgumentOutOfRangeError("fireMode");
}

void BallisticProjectile::FireAtPoint(const Vector3& startPoint, const Vector3& targetPoint) {
    transform().SetPosition(startPoint);
    Fire(FireVector(startPoint, targetPoint));
}

void BallisticProjectile::FireInDirection(const Vector3& startPoint, const Vector3& fireVector) {
    transform().SetPosition(startPoint);
    const float length = glm::length(fireVector);
    // Only the direction of `fireVector` counts: (0, 0, 5) with startSpeed 10 launches at (0, 0,
    // 10).
    Fire(length > 0.0f ? fireVector / length * startSpeed : Vector3{0.0f});
}

void BallisticProjectile::FireAtVelocity(const Vector3& startPoint, const Vector3& fireVelocity) {
    transform().SetPosition(startPoint);
    startSpeed = glm::length(fireVelocity);
    Fire(fireVelocity);
}

void BallisticProjectile::Fire(const Vector3& firingVector) {
    const bool finite = Ballistics::IsFinite(firingVector);
    if (finite && glm::dot(firingVector, firingVector) > 1e-12f)
        transform().SetRotation(LookRotation(firingVector));
    if (Rigidbody* body = m_Rigidbody.Get(); body && finite)
        body->SetVelocity(firingVector);
    m_Fired = true;
    m_CollidersIgnoring.clear();
    // Raised last, so listeners find the velocity set and can already call IgnoreCollision.
    fired.Raise();
}

void BallisticProjectile::IgnoreCollision(std::span<const Ref<Collider>> collidersToIgnore) {
    if (collisionIgnoreTime <= 0.0f)
        return;
    // A new call restarts the time for the volumes already listed as well.
    m_CollisionIgnoreCount = 0.0f;
    m_IgnoringCollsions = true;
    for (const Ref<Collider>& scenery : collidersToIgnore) {
        Collider* volume = scenery.Get();
        if (!volume || std::find(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(), volume) !=
                           m_CollidersIgnoring.end())
            continue;
        for (const Ref<Collider>& own : m_Colliders)
            if (own)
                Physics::IgnoreCollision(*volume, *own, true);
        m_CollidersIgnoring.emplace_back(volume);
    }
}

void BallisticProjectile::EndPassThrough() {
    for (const Ref<Collider>& scenery : m_CollidersIgnoring)
        if (scenery)
            for (const Ref<Collider>& own : m_Colliders)
                if (own)
                    Physics::IgnoreCollision(*scenery, *own, false);
    m_CollidersIgnoring.clear();
    m_IgnoringCollsions = false;
}

void BallisticProjectile::Update() {
    if (!m_Fired)
        return;
    if (m_IgnoringCollsions) {
        m_CollisionIgnoreCount += Time::Get().deltaTime;
        // With a limit of 0.35 s and frames of 0.1 s, the sum passes the limit on the fourth
        // frame, so the pass-through ends at about 0.4 s.
        if (m_CollisionIgnoreCount >= collisionIgnoreTime)
            EndPassThrough();
    }
    if (const Rigidbody* body = m_Rigidbody.Get()) {
        const Vector3 v = body->velocity();
        // A shell nearly at rest keeps its last facing, since so short a velocity gives no usable
        // direction.
        if (glm::dot(v, v) > 1e-12f && Ballistics::IsFinite(v))
            transform().SetRotation(LookRotation(v));
    }
}

} // namespace hf
