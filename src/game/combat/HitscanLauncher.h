#pragma once

#include "game/combat/Launcher.h"

namespace hf {

// Sends a hit object that lands on its target after the attack's delay.
class HitscanLauncher : public Launcher {
public:
    Ref<ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) override;

    void Reflect(FieldVisitor& v) override { v.Field("fireParticleSystem", fireParticleSystem); }
};

} // namespace hf
