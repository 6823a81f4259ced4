#pragma once

#include "game/combat/Launcher.h"

namespace hf {

// Fires shells on a gravity arc at where the target will be when they land.
class BallisticLauncher : public Launcher {
public:
    static constexpr int k_LeadingPasses = 4;

    Ref<ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable& enemy, SceneObject& attack, const SceneObject& firingPoint) override;

    void Reflect(FieldVisitor& v) override { v.Field("fireParticleSystem", fireParticleSystem); }
};

} // namespace hf
