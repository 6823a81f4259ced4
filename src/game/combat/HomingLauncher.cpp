/*
 * Fires a homing projectile at a predicted meeting point and gives it the enemy to follow.
 * HomingOf checks the copy and LeadingPoint predicts the aim; Launch joins them with the firing
 * and the muzzle effect.
 */
#include "game/combat/HomingLauncher.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/Ballistics.h"
#include "framework/action/HomingLinearProjectile.h"

namespace hf {

HomingLinearProjectile* HomingLauncher::HomingOf(SceneObject& attack) {
    HomingLinearProjectile* projectile = attack.GetComponent<HomingLinearProjectile>();
    // A null result means the copy has already been released, so a caller must return without
    // touching or releasing it again.
    if (!projectile) {
        Log::Error("No HomingLinearProjectile attached to attack object");
        Release(attack);
    }
    return projectile;
}

Vector3 HomingLauncher::LeadingPoint(const HomingLinearProjectile& projectile, const Vector3& start,
                                     const Targetable& enemy) {
    // The prediction uses the enemy's present velocity and the projectile's startSpeed and
    // acceleration, worked over k_LeadingPasses passes.
    return Ballistics::CalculateLinearLeadingTargetPoint(start, enemy.position(), enemy.velocity(),
                                                         projectile.startSpeed, projectile.acceleration,
                                                         k_LeadingPasses);
}

void HomingLauncher::Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) {
    HomingLinearProjectile* projectile = HomingOf(attack);
    if (!projectile)
        return;
    const Vector3 start = firingPoint.transform().position();
    const Vector3 aim = LeadingPoint(*projectile, start, enemy);
    projectile->SetHomingTarget(&enemy);
    projectile->FireAtPoint(start, aim);
    PlayParticles(fireParticleSystem.Get(), start, aim);
}

} // namespace hf
