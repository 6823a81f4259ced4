#pragma once

#include "engine/render/ParticleSystem.h"

namespace hf {

// Replays a particle effect every `interval` seconds of real time, so it goes on while the
// game is paused. At most one start per frame: after a stall the next start comes one
// interval after the late one.
class IntervalParticleSystemPlayer : public Component {
public:
    Ref<ParticleSystem> particleSystemToPlay;
    float interval = 1.0f;

    void Reflect(FieldVisitor& v) override {
        v.Field("particleSystemToPlay", particleSystemToPlay);
        v.Field("interval", interval, k_SecondsRange);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // On the engine's monotonic real-time clock, never the wall clock, which jumps.
    double m_NextPlayTime = 0.0;
};

} // namespace hf
