#pragma once

#include "engine/core/EventList.h"
#include "framework/Timer.h"
#include "game/combat/HomingLauncher.h"
#include "game/level/LevelState.h"

#include <memory>

namespace hf {

class LevelManager;

// The launcher of a tower with a limited life: each attack sends one homing projectile
// up out of the turret at a tilt towards one random target in range, and the tower
// level's life runs out a fixed time after the waves start.
class SuperTowerLauncher : public HomingLauncher {
public:
    // Seconds of life once waves run; a bought upgrade may replace it.
    float towerLifeSpan = 10.0f;
    // Upward tilt of the firing direction from the turret's forward, degrees.
    float fireVectorXRotationAdjustment = 45.0f;
    // Raised once when the life span has run out.
    EventList<> death;

    using HomingLauncher::Launch;
    // One shot at one random enemy of the list.
    void Launch(std::span<Targetable* const> enemies, const SceneObject& attack,
                std::span<const Ref<SceneObject>> firingPoints) override;
    void Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) override;

    // `forward` tilted by `degrees` towards world up; `fallbackAxis` when it points straight up or down.
    static Vector3 TiltedUp(const Vector3& forward, float degrees, const Vector3& fallbackAxis);
    bool lifeTimerRunning() const { return static_cast<bool>(m_LifeTimer); }

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelStateChanged(LevelState previous, LevelState current);
    void StartLifeTimer();
    void OnLifeTimerElapsed();

    std::unique_ptr<Timer> m_LifeTimer;
    Ref<LevelManager> m_LevelManager; // set while subscribed to its state changes
};

} // namespace hf
