#pragma once

#include "framework/action/HomingLinearProjectile.h"

namespace hf {

// A homing projectile that first wanders (small random turns every frame), then turns
// towards its target over a fixed time, then homes.
class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };

    // Range of the wandering phase's length, seconds.
    Vector2 wobbleTimeRange{1.0f, 2.0f};
    // How fast each wander target is reached and renewed, per second.
    float wobbleDirectionChangeSpeed = 4.0f;
    // Largest turn per frame about each axis, degrees.
    float wobbleMagnitude = 7.0f;
    float turningTime = 0.5f;

    State state() const { return m_State; }

    void Reflect(FieldVisitor& v) override;

protected:
    void Update() override;
    void Fire(const Vector3& firingVector) override;

private:
    Vector3 DrawWobble() const;
    void Wobble(float deltaTime);
    void Turn(float deltaTime);

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0.0f;
    float m_WobbleDuration = 0.0f;
    float m_CurrentTurnTime = 0.0f;
    float m_WobbleChangeTime = 0.0f;
    Vector3 m_WobbleVector{0.0f};
    Vector3 m_TargetWobbleVector{0.0f};
};

} // namespace hf
