/*
 * Places a copy of the attack at the firing point, starts its hit on the enemy and plays the
 * muzzle effect towards it; a copy without a HitscanAttack is released unfired.
 */
#include "game/combat/HitscanLauncher.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/HitscanAttack.h"

namespace hf {

void HitscanLauncher::Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) {
    HitscanAttack* hit = attack.GetComponent<HitscanAttack>();
    if (!hit) {
        Release(attack);
        return;
    }
    const Vector3 origin = firingPoint.transform().position();
    attack.transform().SetPosition(origin);
    hit->AttackEnemy(origin, enemy);
    PlayParticles(fireParticleSystem.Get(), origin, enemy.position());
}

} // namespace hf
