#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <vector>

namespace hf {

// Up to the highest a listener hears.
inline constexpr FieldRange k_FrequencyRange{0, 24000};
// Attack, decay and release, in seconds.
inline constexpr FieldRange k_EnvelopeRange{0, 60};

// One voice of a synthesised sound: a waveform whose frequency glides from
// `frequency` to `frequencyEnd` (0: no glide) over the clip.
struct SynthLayer {
    enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle, Noise };
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;
    float amplitude = 0.5f;

    void Reflect(FieldVisitor& v) {
        v.Field("wave", wave);
        v.Field("frequency", frequency, k_FrequencyRange);
        v.Field("frequencyEnd", frequencyEnd, k_FrequencyRange);
        v.Field("amplitude", amplitude, k_FractionRange);
    }
};

// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;

    void Reflect(FieldVisitor& v) {
        v.Field("attack", attack, k_EnvelopeRange);
        v.Field("decay", decay, k_EnvelopeRange);
        v.Field("sustain", sustain, k_FractionRange);
        v.Field("release", release, k_EnvelopeRange);
    }
    // The level at time t of a sound `length` seconds long.
    float LevelAt(float t, float length) const;
};

// A sound described in a few numbers, so the game ships its sounds as text. The noise
// is seeded, so a description always gives the same samples.
struct ClipSynth {
    float length = 0.0f; // seconds; 0 means no synthesis
    int sampleRate = 44100;
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
    SynthEnvelope envelope;

    void Reflect(FieldVisitor& v) {
        v.Field("length", length, {0, 30});
        v.Field("sampleRate", sampleRate, {1000, 192000});
        v.Field("seed", seed);
        v.Field("layers", layers);
        v.Field("envelope", envelope);
    }
    // Mono samples in [-1, 1].
    std::vector<float> Render() const;
};

} // namespace hf

HF_ENUM_NAMES(hf::SynthLayer::Wave, {0, "sine"}, {1, "square"}, {2, "saw"}, {3, "triangle"}, {4, "noise"});
