/*
 * Computes a clip's samples from its description. Render adds up the layers in one mono buffer,
 * then scales each sample by the envelope and clamps it. Phase and noise state start afresh for
 * each layer, so layers do not disturb one another.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace hf {

float SynthEnvelope::LevelAt(float t, float length) const {
    float level = sustain;
    // The tests for zero skip a stage and guard its division. With attack 0.1, decay 0.2 and
    // sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (attack > 0.0f && t < attack)
        level = t / attack;
    else if (decay > 0.0f && t < attack + decay)
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    const float untilEnd = length - t;
    if (release > 0.0f && untilEnd < release)
        level = std::min(level, sustain * std::max(untilEnd, 0.0f) / release);
    return std::clamp(level, 0.0f, 1.0f);
}

std::vector<float> ClipSynth::Render() const {
    const int rate = std::max(sampleRate, 1);
    const auto frames = static_cast<size_t>(std::llround(std::max(length, 0.0f) * static_cast<float>(rate)));
    std::vector<float> out(frames, 0.0f);
    constexpr double k_Tau = 6.283185307179586;
    for (const SynthLayer& layer : layers) {
        double phase = 0.0; // in cycles
        // Xorshift never leaves zero, so a zero seed is replaced by 1.
        std::uint32_t noise = seed ? seed : 1;
        const float end = layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency;
        for (size_t i = 0; i < frames; ++i) {
            const float progress = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 0.0f;
            const double frequency = layer.frequency + (end - layer.frequency) * progress;
            const double p = phase - std::floor(phase);
            double s = 0.0;
            switch (layer.wave) {
            case SynthLayer::Wave::Sine:
                s = std::sin(k_Tau * p);
                break;
            case SynthLayer::Wave::Square:
                s = p < 0.5 ? 1.0 : -1.0;
                break;
            case SynthLayer::Wave::Saw:
                s = 2.0 * p - 1.0;
                break;
            case SynthLayer::Wave::Triangle:
                s = 1.0 - 4.0 * std::abs(p - 0.5);
                break;
            case SynthLayer::Wave::Noise:
                noise ^= noise << 13; // xorshift32
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit range onto -1 to 1.
                s = static_cast<double>(noise) / 2147483647.5 - 1.0;
                break;
            }
            out[i] += static_cast<float>(s) * layer.amplitude;
            // Accumulating phase keeps the wave continuous while its frequency glides.
            phase += frequency / rate;
        }
    }
    for (size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(
            out[i] * envelope.LevelAt(static_cast<float>(i) / static_cast<float>(rate), length), -1.0f, 1.0f);
    return out;
}

} // namespace hf
