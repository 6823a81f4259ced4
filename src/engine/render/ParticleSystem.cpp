/*
 * Keeps a list of live particles and advances it by time steps. Simulate ages, moves and removes
 * particles first and then, while playing, turns the elapsed part of the cycle into steady
 * emission and timed bursts. Both go through Emit, which holds the particle limit, and SpawnOne,
 * which picks a start from the shape. Positions and velocities are in world space, so moving the
 * object does not drag along particles already born. Stop ends emission only; Clear is what
 * removes live particles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace hf {

void ParticleSystem::Reflect(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration, k_SecondsRange);
    v.Field("startLifetime", startLifetime, k_SecondsRange);
    v.Field("startSpeed", startSpeed, k_SpeedRange);
    v.Field("startSize", startSize, k_LengthRange);
    v.Field("endSize", endSize, k_LengthRange);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("rateOverTime", rateOverTime, {0, 1.0e5});
    v.Field("bursts", bursts);
    v.Field("maxParticles", maxParticles, {0, 100000});
    v.Field("shape", shape);
    v.Field("radius", radius, k_LengthRange);
    v.Field("angle", angle, {0, 90});
    v.Field("gravityModifier", gravityModifier, {-100, 100});
    v.Field("emissionEnabled", m_EmissionEnabled);
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Register(*this);
    if (playOnAwake)
        Play();
}

// Playing state and particles are left alone, so enabling again carries on with the same cycle if
// it was still playing.
void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find())
        system->Unregister(*this);
}

void ParticleSystem::Play() {
    // A repeated call must not restart the cycle or lose the emission carried over.
    if (m_Playing)
        return;
    m_Playing = true;
    m_CycleTime = 0.0f;
    m_EmitCarry = 0.0f;
}

void ParticleSystem::Stop() {
    m_Playing = false;
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

// Particles over the limit are dropped, not postponed, and a count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < maxParticles; ++i)
        SpawnOne();
}

void ParticleSystem::SpawnOne() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = transform();
    Vector3 direction;
    Vector3 offset;
    if (shape == ParticleShape::Sphere) {
        // An even spread in z with an even angle covers the sphere's surface evenly; picking two
        // even angles would crowd the poles.
        const float z = unit(m_Random) * 2.0f - 1.0f;
        const float a = unit(m_Random) * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        // The cube root fills the volume evenly: a sample of 0.125 gives half the radius, which
        // encloses an eighth of the volume.
        offset = direction * radius * std::cbrt(unit(m_Random));
    } else {
        // Around the object's forward axis, within the cone's half-angle.
        const float spread = std::tan(angle * k_Deg2Rad) * std::sqrt(unit(m_Random));
        const float a = unit(m_Random) * 6.2831853f;
        // A point on a disc one unit ahead. At an angle of 45 the disc's radius is 1, and a sample
        // of 0.25 gives a spread of 0.5, about 27 degrees off the axis. Normalising makes
        // `startSpeed` the true speed.
        const Vector3 local(std::cos(a) * spread, std::sin(a) * spread, 1.0f);
        direction = t.rotation() * glm::normalize(local);
        // The square root spreads starting points evenly over the disc instead of crowding its
        // centre.
        const float r = radius * std::sqrt(unit(m_Random));
        offset = t.rotation() * Vector3(std::cos(a) * r, std::sin(a) * r, 0.0f);
    }
    // The lifetime floor of a millisecond keeps the age ratio in SizeOf and ColorOf from dividing
    // by zero.
    m_Particles.push_back(
        {t.position() + offset, direction * startSpeed, 0.0f, std::max(startLifetime, 1e-3f)});
}

// Sizes are read at each call, so editing them also changes live particles. From 1 to 0, a
// particle aged 0.5 of 2 seconds has size 0.75.
float ParticleSystem::SizeOf(const Particle& p) const {
    return startSize + (endSize - startSize) * std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::Simulate(float dt) {
    // Already multiplied by the step, so this is a change in velocity.
    const Vector3 gravity(0.0f, -9.81f * gravityModifier * dt, 0.0f);
    for (size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and the index stays put so that this one is handled
            // too. The list's order is not kept.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!m_Playing)
        return;
    const float from = m_CycleTime;
    m_CycleTime += dt;
    const bool wrapped = m_CycleTime >= duration;
    if (m_EmissionEnabled) {
        // The fraction is carried so that small steps still add up. At 50 per second and steps of
        // 0.03125, the first adds 1.5625 and emits 1; the second reaches 2.125 and emits 2.
        m_EmitCarry += rateOverTime * dt;
        const int due = static_cast<int>(m_EmitCarry);
        m_EmitCarry -= static_cast<float>(due);
        Emit(due);
        // Cut off at the cycle's end, since time beyond it belongs to the next cycle.
        EmitBursts(from, std::min(m_CycleTime, duration));
    }
    if (!wrapped)
        return;
    // Only emission ends here; live particles keep moving in later steps.
    if (!looping) {
        m_Playing = false;
        return;
    }
    // With a duration of 2, a cycle time of 2.1 wraps to 0.1, and the call below fires the new
    // cycle's bursts before 0.1. The floor avoids a remainder by zero.
    m_CycleTime = std::fmod(m_CycleTime - duration, std::max(duration, 1e-3f));
    if (m_EmissionEnabled)
        EmitBursts(0.0f, m_CycleTime);
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Half-open, so a burst on a cycle boundary fires once.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to)
            Emit(burst.count);
}

} // namespace hf
