/*
 * Counts down between attacks and, when the time is up and a target is held, passes the attack
 * template to the launcher on the same object. Initialize must run before attacks can happen: it
 * sets the timer, finds the launcher and subscribes to the targetter, whose events set and clear
 * the tracked enemy that Update checks. The launcher calls back into PrepareAttack for each copy,
 * so damage and credit go onto the copy while the shared template stays unwritten.
 */
#include "game/combat/AttackAffector.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/action/Damager.h"
#include "framework/action/RandomAudioSource.h"
#include "framework/action/SplashDamager.h"
#include "game/combat/ILauncher.h"
#include "game/combat/Targetter.h"
#include "game/towers/Tower.h"

#include <limits>

namespace hf {

void AttackAffector::Reflect(FieldVisitor& v) {
    Affector::Reflect(v);
    v.Field("projectile", projectile);
    v.Field("projectilePoints", projectilePoints);
    v.Field("epicenter", epicenter);
    v.Field("isMultiAttack", isMultiAttack);
    v.Field("fireRate", fireRate, {0.0, 1000.0});
    v.Field("randomAudioSource", randomAudioSource);
    v.Field("towerTargetter", towerTargetter);
    v.Field("radiusEffectColor", radiusEffectColor);
}

float AttackAffector::searchRate() const {
    const Targetter* t = towerTargetter.Get();
    return t ? t->searchRate : 0.0f;
}

void AttackAffector::SetSearchRate(float rate) {
    if (Targetter* t = towerTargetter.Get())
        t->searchRate = rate;
}

float AttackAffector::effectRadius() const {
    const Targetter* t = towerTargetter.Get();
    return t ? t->effectRadius() : 0.0f;
}

Damager* AttackAffector::damagerProjectile() const {
    const SceneObject* attack = projectile.Get();
    return attack ? attack->GetComponent<Damager>() : nullptr;
}

float AttackAffector::GetProjectileDamage() const {
    const Damager* damager = damagerProjectile();
    // An override replaces only the direct damage; splash is added after. With a Damager of 5, an
    // override of 8 and splash of 3 the result is 11, and without the override it is 8.
    float damage = m_DamageOverride ? *m_DamageOverride : (damager ? damager->damage : 0.0f);
    if (const SceneObject* attack = projectile.Get())
        if (const SplashDamager* splash = attack->GetComponent<SplashDamager>())
            damage += splash->damageAmount;
    return damage;
}

void AttackAffector::PrepareAttack(SceneObject& copy) const {
    if (Damager* damager = copy.GetComponent<Damager>()) {
        const Damager* own = damagerProjectile();
        // With no override the template's damage is written, not left as found, so a copy that
        // carried another value starts its shot with the right one.
        damager->SetDamage(m_DamageOverride ? *m_DamageOverride : (own ? own->damage : damager->damage));
        damager->source = m_CreditName;
    }
    if (SplashDamager* splash = copy.GetComponent<SplashDamager>())
        splash->source = m_CreditName;
}

void AttackAffector::Initialize(const IAlignmentProvider* affectorAlignment, std::uint32_t mask) {
    Affector::Initialize(affectorAlignment, mask);
    SetUpTimers();
    const Tower* tower = GetComponentInParent<Tower>();
    m_CreditName = tower ? tower->towerName : std::string();
    Targetter* t = towerTargetter.Get();
    if (!t)
        return;
    // Dropping the old subscriptions first keeps a repeated call from listening twice or to a
    // former targetter.
    Unsubscribe();
    t->ResetTargetter();
    t->SetAlignment(affectorAlignment);
    t->acquiredTarget.Subscribe(this, &AttackAffector::OnAcquiredTarget);
    t->lostTarget.Subscribe(this, &AttackAffector::OnLostTarget);
    m_Subscribed.Reset(t);
}

void AttackAffector::SetUpTimers() {
    // A rate of 0 never attacks.
    m_FireTimer = fireRate > 0.0f ? 1.0f / fireRate : std::numeric_limits<float>::infinity();
    m_Launcher = nullptr;
    m_LauncherComponent.Reset();
    // The first component that implements ILauncher wins. The Ref beside the raw pointer lets
    // FireProjectile notice when that component has gone.
    for (const auto& component : sceneObject().components())
        if (auto* launcher = dynamic_cast<ILauncher*>(component.get())) {
            m_Launcher = launcher;
            m_LauncherComponent.Reset(component.get());
            break;
        }
}

void AttackAffector::Update() {
    // The timer runs on without a target, so the first one after a pause is attacked at once. At a
    // fireRate of 2 it starts at 0.5; after 3 idle seconds it stands at -2.5, fires on the next
    // target and returns to 0.5, so missed attacks are not made up.
    m_FireTimer -= Time::Get().deltaTime;
    if (m_TrackingEnemy && m_FireTimer <= 0.0f) {
        OnFireTimer();
        m_FireTimer = fireRate > 0.0f ? 1.0f / fireRate : std::numeric_limits<float>::infinity();
    }
}

void AttackAffector::OnFireTimer() {
    // A refusal still costs the full interval, because Update restarts the timer whatever happens
    // here.
    if (fireCondition && !fireCondition())
        return;
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetable* enemy = m_TrackingEnemy.Get();
    if (!enemy)
        return;
    const SceneObject* attack = projectile.Get();
    if (!m_Launcher || !m_LauncherComponent || !attack) {
        if (!m_WarnedNoLauncher)
            Log::Warning("[ATTACK] " + sceneObject().name() + " has no " +
                         (attack ? "launcher" : "projectile") + " to attack with");
        m_WarnedNoLauncher = true;
        return;
    }
    if (!isMultiAttack) {
        m_Launcher->Launch(*enemy, *attack, projectilePoints);
    } else if (const Targetter* t = towerTargetter.Get()) {
        // The targetter's list is pruned only by its searches: skip what has left play.
        m_Volley.clear();
        for (const Ref<Targetable>& target : t->GetAllTargets())
            if (Targetable* live = target.Get(); live && !live->isDead())
                m_Volley.push_back(live);
        m_Launcher->Launch(m_Volley, *attack, projectilePoints);
    }
    if (RandomAudioSource* audio = randomAudioSource.Get())
        audio->PlayRandomClip();
}

int AttackAffector::ByDistance(const Targetable& first, const Targetable& second) const {
    const Vector3 centre = epicenter ? epicenter->transform().position() : transform().position();
    const Vector3 a = first.position() - centre;
    const Vector3 b = second.position() - centre;
    // Squared distances order the same as true ones and need no root: at 3 and 4 units, 9 < 16
    // gives -1, the first being nearer.
    const float da = glm::dot(a, a);
    const float db = glm::dot(b, b);
    return da < db ? -1 : (da > db ? 1 : 0);
}

void AttackAffector::OnAcquiredTarget(Targetable& target) {
    m_TrackingEnemy.Reset(&target);
}

void AttackAffector::OnLostTarget() {
    m_TrackingEnemy.Reset();
}

void AttackAffector::Unsubscribe() {
    // Works on the targetter that was subscribed to, since towerTargetter may point elsewhere by
    // now.
    if (Targetter* t = m_Subscribed.Get()) {
        t->acquiredTarget.Unsubscribe(this, &AttackAffector::OnAcquiredTarget);
        t->lostTarget.Unsubscribe(this, &AttackAffector::OnLostTarget);
    }
    m_Subscribed.Reset();
}

void AttackAffector::OnDestroy() {
    Unsubscribe();
}

} // namespace hf
