#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <random>
#include <span>
#include <vector>

namespace hf {

enum class ParticleShape { Sphere, Cone };

// A burst of `count` particles `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    std::int32_t count = 10;
    void Reflect(FieldVisitor& v) {
        v.Field("time", time, k_SecondsRange);
        v.Field("count", count, {0, 100000});
    }
};

// Emits billboard particles from its object, in world space. Play, stop, clear and the
// emission switch work everywhere; particles are only simulated while the system is
// drawn, so headless runs carry the state without the cost.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    std::int32_t maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f; // cone half-angle, degrees
    float gravityModifier = 0.0f;

    void Reflect(FieldVisitor& v) override;

    // Starts a new cycle unless already playing.
    void Play();
    // Ends emission; particles already out live their life.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Adds `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Playing && m_EmissionEnabled; }
    bool emissionEnabled() const { return m_EmissionEnabled; }
    void SetEmissionEnabled(bool enabled) { m_EmissionEnabled = enabled; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    std::span<const Particle> particles() const { return m_Particles; }
    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances `dt` seconds: ages and moves particles, emits by rate and bursts.
    void Simulate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_EmissionEnabled = true;
    float m_CycleTime = 0.0f;
    float m_EmitCarry = 0.0f;
    std::minstd_rand m_Random{12345u};
};

} // namespace hf

HF_ENUM_NAMES(hf::ParticleShape, {0, "Sphere"}, {1, "Cone"});
