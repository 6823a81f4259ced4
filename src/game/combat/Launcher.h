#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/combat/ILauncher.h"

namespace hf {

class AttackAffector;

// Base of the launchers: takes a copy of the attack for each shot, readies it for the
// attacking ability, and hands it to the kind-specific firing with a firing point.
class Launcher : public Component, public ILauncher {
public:
    // One shot at one enemy from a random firing point.
    void Launch(Targetable& enemy, const SceneObject& attack,
                std::span<const Ref<SceneObject>> firingPoints) override;
    // One shot per enemy, cycling through the firing points from the first.
    void Launch(std::span<Targetable* const> enemies, const SceneObject& attack,
                std::span<const Ref<SceneObject>> firingPoints) override;
    // Fires a ready copy of the attack at one enemy from one firing point.
    virtual void Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) = 0;

    // Moves the muzzle effect to `origin`, turns it towards `lookPosition` and plays it.
    static void PlayParticles(ParticleSystem* particleSystemToPlay, const Vector3& origin,
                              const Vector3& lookPosition);
    // A firing point drawn uniformly; none when the list holds none.
    static const SceneObject* GetRandomTransform(std::span<const Ref<SceneObject>> launchPoints);

protected:
    // A copy of the template readied for its shot, or none when it cannot be fired.
    SceneObject* TakeCopy(const SceneObject& attack);
    // Gives back a copy that was taken but not fired.
    static void Release(SceneObject& copy);
    AttackAffector* attackAffector();

private:
    Ref<AttackAffector> m_Affector;
};

} // namespace hf
