/*
 * Start sets the first deadline one interval ahead; Update polls it, plays the effect once it is
 * due and sets the next.
 */
#include "framework/IntervalParticleSystemPlayer.h"

#include "engine/core/Time.h"

namespace hf {

void IntervalParticleSystemPlayer::Start() {
    m_NextPlayTime = Time::Get().realtimeSinceStartup + interval;
}

void IntervalParticleSystemPlayer::Update() {
    ParticleSystem* effect = particleSystemToPlay.Get();
    const double now = Time::Get().realtimeSinceStartup;
    // While no effect is set the deadline stays put, so one assigned late can start on the next
    // update.
    if (!effect || m_NextPlayTime > now)
        return;
    effect->Play();
    m_NextPlayTime = now + interval;
}

} // namespace hf
