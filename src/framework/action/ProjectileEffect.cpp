/*
 * Gives a projectile a separate effect object that can outlive its flight. The projectile's fired
 * event takes a copy from the pool and places it, Update moves it along, and OnDisable lets it go,
 * either to its own timer or straight back to the pool. The three references to the copy are set
 * together on firing and dropped together on release.
 */
#include "framework/action/ProjectileEffect.h"

#include "engine/scene/SceneObject.h"
#include "framework/action/IProjectile.h"
#include "framework/action/PoolableEffect.h"
#include "framework/action/SelfDestroyTimer.h"

namespace hf {

void ProjectileEffect::Awake() {
    // IProjectile is not a Component, so it is found by casting; the first match is used.
    for (const auto& component : sceneObject().components())
        if (auto* projectile = dynamic_cast<IProjectile*>(component.get())) {
            m_Projectile = projectile;
            break;
        }
    if (m_Projectile)
        m_Projectile->fired.Subscribe(this, &ProjectileEffect::OnFired);
    if (!followTransform)
        followTransform.Reset(&sceneObject());
}

void ProjectileEffect::OnDestroy() {
    // The projectile is a component of this same object, gone with it.
    if (m_Projectile)
        m_Projectile->fired.Unsubscribe(this, &ProjectileEffect::OnFired);
    m_Projectile = nullptr;
}

void ProjectileEffect::OnFired() {
    const SceneObject* prefab = effectPrefab.Get();
    const SceneObject* follow = followTransform.Get();
    if (!prefab || !follow)
        return;
    SceneObject& effect = Poolable::TryGetPoolable(*prefab);
    effect.transform().SetParent(nullptr, true);
    effect.transform().SetPosition(follow->transform().position());
    effect.transform().SetRotation(follow->transform().rotation());
    m_SpawnedEffect.Reset(&effect);
    m_DestroyTimer.Reset(effect.GetComponent<SelfDestroyTimer>());
    // Held off during the flight so the timer cannot end the effect while it is still following.
    if (SelfDestroyTimer* timer = m_DestroyTimer.Get())
        timer->SetEnabled(false);
    m_Resetter.Reset(effect.GetComponent<PoolableEffect>());
    if (PoolableEffect* resetter = m_Resetter.Get())
        resetter->TurnOnAllSystems();
}

void ProjectileEffect::Update() {
    SceneObject* effect = m_SpawnedEffect.Get();
    const SceneObject* follow = followTransform.Get();
    // Only the position follows; the rotation stays as it was at firing.
    if (effect && follow)
        effect->transform().SetPosition(follow->transform().position());
}

void ProjectileEffect::OnDisable() {
    SceneObject* effect = m_SpawnedEffect.Get();
    if (!effect)
        return;
    // With a timer the effect stays where it is and emission is stopped while the timer runs;
    // without one it is pooled at once.
    if (SelfDestroyTimer* timer = m_DestroyTimer.Get()) {
        timer->SetEnabled(true);
        if (PoolableEffect* resetter = m_Resetter.Get())
            resetter->StopAll();
    } else if (effect->activeInHierarchy()) {
        Poolable::TryPool(*effect);
    }
    // Once released, the copy may be reused elsewhere, so this projectile must no longer move it.
    m_SpawnedEffect.Reset();
    m_DestroyTimer.Reset();
    m_Resetter.Reset();
}

} // namespace hf
