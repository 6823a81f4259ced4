/*
 * Works out where a shell must be aimed to meet a moving target and fires it there. The launch
 * solves either for the shell's fixed speed or for its fixed firing angle, and each way out that
 * does not fire gives the copy back with Release.
 */
#include "game/combat/BallisticLauncher.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/BallisticProjectile.h"
#include "game/level/LevelManager.h"

namespace hf {

void BallisticLauncher::Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) {
    const Vector3 start = firingPoint.transform().position();
    BallisticProjectile* shell = attack.GetComponent<BallisticProjectile>();
    if (!shell) {
        Log::Error("No ballistic projectile attached to projectile");
        Release(attack);
        return;
    }
    const float g = Ballistics::WorldGravity();
    // Read only when the solver succeeds: the test below stops at a failed solve before FireVector
    // would use it.
    Vector3 aim;
    const bool reachable =
        shell->fireMode == BallisticFireMode::UseLaunchSpeed
            ? Ballistics::TryBallisticLeadingTargetPointWithSpeed(start, enemy.position(), enemy.velocity(),
                                                                  shell->startSpeed, shell->arcPreference, g,
                                                                  k_LeadingPasses, aim)
            : Ballistics::TryBallisticLeadingTargetPointWithAngle(
                  start, enemy.position(), enemy.velocity(), shell->firingAngle, g, k_LeadingPasses, aim);
    // Out of reach: no shell rather than one lobbed at the world's origin or dropped.
    if (!reachable || glm::length(shell->FireVector(start, aim)) <= 0.0f) {
        Release(attack);
        return;
    }
    shell->FireAtPoint(start, aim);
    // Environment colliders belong to the level, so without one there are none to ignore.
    if (LevelManager::instanceExists())
        shell->IgnoreCollision(LevelManager::instance()->environmentColliders);
    PlayParticles(fireParticleSystem.Get(), start, aim);
}

} // namespace hf
