/*
 * Turns an attack template into shots: each one takes a copy, lets the ability on the same object
 * prepare it, and passes it to the derived class's Launch with a firing point. From there the
 * derived launcher has charge of the copy and must fire it or Release it.
 */
#include "game/combat/Launcher.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "framework/Poolable.h"
#include "framework/action/AttackCredit.h"
#include "game/combat/AttackAffector.h"

namespace hf {

void Launcher::Launch(Targetable& enemy, const SceneObject& attack,
                      std::span<const Ref<SceneObject>> firingPoints) {
    // Null for an empty list or an empty entry; the launcher's own object then serves as the
    // firing point.
    const SceneObject* point = GetRandomTransform(firingPoints);
    if (!point)
        point = &sceneObject();
    SceneObject* copy = TakeCopy(attack);
    if (!copy)
        return;
    Launch(enemy, *copy, *point);
}

void Launcher::Launch(std::span<Targetable* const> enemies, const SceneObject& attack,
                      std::span<const Ref<SceneObject>> firingPoints) {
    std::size_t index = 0;
    for (Targetable* enemy : enemies) {
        const SceneObject* point = nullptr;
        if (!firingPoints.empty()) {
            point = firingPoints[index].Get();
            // Advances before the null check, so an absent enemy still uses up its point. With 3
            // points, 5 enemies get points 0, 1, 2, 0, 1.
            index = (index + 1) % firingPoints.size();
        }
        if (!enemy)
            continue;
        SceneObject* copy = TakeCopy(attack);
        // Every copy here comes from the same template, so one failure ends the volley.
        if (!copy)
            return;
        Launch(*enemy, *copy, point ? *point : sceneObject());
    }
}

SceneObject* Launcher::TakeCopy(const SceneObject& attack) {
    SceneObject& copy = Poolable::TryGetPoolable(attack);
    if (!copy.GetComponent<Poolable>()) {
        Release(copy);
        return nullptr;
    }
    if (AttackAffector* affector = attackAffector()) {
        affector->PrepareAttack(copy);
        AttackCredit::CountShot(affector->creditName());
    }
    return &copy;
}

void Launcher::Release(SceneObject& copy) {
    Poolable::TryPool(copy);
}

AttackAffector* Launcher::attackAffector() {
    // Looked up on first use, and again if the held one has gone.
    if (!m_Affector)
        m_Affector.Reset(GetComponent<AttackAffector>());
    return m_Affector.Get();
}

void Launcher::PlayParticles(ParticleSystem* particleSystemToPlay, const Vector3& origin,
                             const Vector3& lookPosition) {
    if (!particleSystemToPlay)
        return;
    Transform& t = particleSystemToPlay->transform();
    t.SetPosition(origin);
    const Vector3 look = lookPosition - origin;
    // A direction needs some length: at 0.0001 units or less the old rotation stays.
    if (glm::dot(look, look) > 1e-8f)
        t.SetRotation(LookRotation(look));
    particleSystemToPlay->Stop();
    particleSystemToPlay->Play();
}

const SceneObject* Launcher::GetRandomTransform(std::span<const Ref<SceneObject>> launchPoints) {
    if (launchPoints.empty())
        return nullptr;
    return launchPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(launchPoints.size())))]
        .Get();
}

} // namespace hf
