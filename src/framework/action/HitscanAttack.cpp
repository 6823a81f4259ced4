#include "framework/action/HitscanAttack.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "framework/Targetable.h"
#include "framework/action/AttackCredit.h"
#include "framework/action/Damager.h"
#include "framework/action/PoolableEffect.h"

namespace hf {

void HitscanAttack::Awake() {
    m_Damager.Reset(GetComponent<Damager>());
    m_Timer = std::make_unique<Timer>(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(const Vector3& origin, Targetable& enemy) {
    ForgetEnemy();
    m_Origin = origin;
    m_Enemy.Reset(&enemy);
    // A pooled target is not destroyed when it leaves play, so its removal is what counts.
    enemy.removed.Subscribe(this, &HitscanAttack::OnEnemyRemoved);
    m_Timer->Reset();
    m_PauseTimer = false;
}

void HitscanAttack::Update() {
    if (!m_PauseTimer)
        m_Timer->Tick(Time::Get().deltaTime);
}

void HitscanAttack::DealDamage() {
    m_PauseTimer = true;
    Targetable* enemy = m_Enemy.Get();
    ForgetEnemy();
    Poolable::TryPool(sceneObject());
    if (!enemy || !enemy->sceneObject().activeInHierarchy())
        return;
    Damager* damager = m_Damager.Get();
    if (!damager)
        return;
    const Vector3 point = ImpactPoint(*enemy);
    if (const SceneObject* effect = damager->collisionParticles.Get())
        PoolableEffect::PlayAt(*effect, point);
    AttackCredit::Deal(*enemy, damager->damage, point, damager->alignmentProvider(), damager->source);
}

Vector3 HitscanAttack::ImpactPoint(const Targetable& enemy) const {
    // Where the line of fire meets the target's own body, nearest first; bodies in between
    // do not stop a hit that cannot miss. The aim point when the line meets none of it.
    const Vector3 aim = enemy.position();
    const Vector3 line = aim - m_Origin;
    const float length = glm::length(line);
    if (!(length > 1e-4f))
        return aim;
    const Ray ray{m_Origin, line / length};
    Vector3 point = aim;
    float nearest = length + 1.0f;
    for (const auto& component : enemy.sceneObject().components()) {
        const auto* body = dynamic_cast<const Collider*>(component.get());
        if (RaycastHit hit; body && !body->isTrigger() && body->isActiveAndEnabled() &&
                            body->Raycast(ray, hit, nearest) && hit.distance < nearest) {
            nearest = hit.distance;
            point = hit.point;
        }
    }
    return point;
}

void HitscanAttack::OnEnemyRemoved(DamageableBehaviour&) {
    ForgetEnemy();
}

void HitscanAttack::ForgetEnemy() {
    if (Targetable* enemy = m_Enemy.Get())
        enemy->removed.Unsubscribe(this, &HitscanAttack::OnEnemyRemoved);
    m_Enemy.Reset();
}

void HitscanAttack::OnDisable() {
    // Pooled before its hit: nothing lands later.
    ForgetEnemy();
}

void HitscanAttack::OnDestroy() {
    ForgetEnemy();
}

} // namespace hf
