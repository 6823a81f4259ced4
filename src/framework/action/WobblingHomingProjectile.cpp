/*
 * Steers a fired projectile through three phases: a random wobble, a timed turn and then the base
 * class's homing. Fire draws the wobble's length and starts the first phase; Wobble and Turn each
 * move m_State on when their clock runs out, and only Fire sets it back. Both change the direction
 * of the body's velocity and keep its speed.
 */
#include "framework/action/WobblingHomingProjectile.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace hf {

void WobblingHomingProjectile::Reflect(FieldVisitor& v) {
    HomingLinearProjectile::Reflect(v);
    v.Field("wobbleTimeRange", wobbleTimeRange);
    v.Field("wobbleDirectionChangeSpeed", wobbleDirectionChangeSpeed, {0.0, 1000.0});
    v.Field("wobbleMagnitude", wobbleMagnitude, {0.0, 180.0});
    v.Field("turningTime", turningTime, k_SecondsRange);
}

Vector3 WobblingHomingProjectile::DrawWobble() const {
    return {Random::Range(-wobbleMagnitude, wobbleMagnitude),
            Random::Range(-wobbleMagnitude, wobbleMagnitude), 0.0f};
}

void WobblingHomingProjectile::Fire(const Vector3& firingVector) {
    m_TargetWobbleVector = DrawWobble();
    m_WobbleDuration = Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
    HomingLinearProjectile::Fire(firingVector);
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0.0f;
}

void WobblingHomingProjectile::Update() {
    if (!m_Fired)
        return;
    const float dt = Time::Get().deltaTime;
    if (!m_HomingTarget) {
        // Without a target the phase clocks stand still and the base class steers.
        HomingUpdate(dt);
        return;
    }
    switch (m_State) {
    case State::Wobbling:
        Wobble(dt);
        break;
    case State::Turning:
        Turn(dt);
        break;
    case State::Targeting:
        HomingUpdate(dt);
        break;
    }
}

void WobblingHomingProjectile::Wobble(float deltaTime) {
    m_CurrentWobbleTime += deltaTime;
    if (m_CurrentWobbleTime >= m_WobbleDuration) {
        m_CurrentTurnTime = 0.0f;
        // The rest of this frame still wobbles; Turn takes over on the next update.
        m_State = State::Turning;
    }
    // Runs from 0 to 1 and doubles as the blend weight below. At 4 per second a draw lasts about a
    // quarter of a second. A new draw restarts the vector from zero, so that frame does not turn.
    m_WobbleChangeTime += deltaTime * wobbleDirectionChangeSpeed;
    if (m_WobbleChangeTime >= 1.0f) {
        m_WobbleChangeTime = 0.0f;
        m_TargetWobbleVector = DrawWobble();
        m_WobbleVector = Vector3{0.0f};
    }
    m_WobbleVector = glm::mix(m_WobbleVector, m_TargetWobbleVector, m_WobbleChangeTime);
    // One turn per frame, whatever the frame's length.
    const Vector3 velocity = EulerToQuaternion(m_WobbleVector) * bodyVelocity();
    SetBodyVelocity(velocity);
    Face(velocity);
}

void WobblingHomingProjectile::Turn(float deltaTime) {
    m_CurrentTurnTime += deltaTime;
    const Vector3 heading = GetHeading();
    if (glm::dot(heading, heading) > 0.0f) {
        // The share of the time used: 0.25 s into a turningTime of 0.5 gives 0.5, and a
        // turningTime of 0 finishes at once. It blends from the current rotation, which already
        // holds the earlier steps, and at 1 the projectile faces the heading exactly.
        const float t = turningTime > 0.0f ? std::clamp(m_CurrentTurnTime / turningTime, 0.0f, 1.0f) : 1.0f;
        const Quaternion from = transform().rotation();
        Quaternion to = LookRotation(heading);
        // A quaternion and its negative are the same rotation; matching the signs makes the blend
        // take the shorter way round.
        if (glm::dot(from, to) < 0.0f)
            to = -to;
        transform().SetRotation(glm::normalize(from * (1.0f - t) + to * t));
    }
    SetBodyVelocity(transform().forward() * glm::length(bodyVelocity()));
    if (m_CurrentTurnTime >= turningTime)
        m_State = State::Targeting;
}

} // namespace hf
