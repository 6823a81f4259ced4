#pragma once

#include "game/combat/Launcher.h"

namespace hf {

class HomingLinearProjectile;

// Fires homing projectiles at where the target will be; they steer themselves after.
class HomingLauncher : public Launcher {
public:
    static constexpr int k_LeadingPasses = 2;

    Ref<ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) override;

    void Reflect(FieldVisitor& v) override { v.Field("fireParticleSystem", fireParticleSystem); }

protected:
    // The copy's homing projectile, or none (logged, the copy given back).
    static HomingLinearProjectile* HomingOf(SceneObject& attack);
    static Vector3 LeadingPoint(const HomingLinearProjectile& projectile, const Vector3& start,
                                const Targetable& enemy);
};

} // namespace hf
