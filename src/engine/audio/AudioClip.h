#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/ClipSynth.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hf {

// Decoded sound: interleaved float samples in [-1, 1].
struct SoundData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// A sound for audio sources, from a WAV file ("file") or synthesised from a
// description ("synth"). Data file type "AudioClip".
class AudioClip : public Asset {
public:
    std::string file;
    ClipSynth synth;

    void Reflect(FieldVisitor& v) override {
        v.Field("file", file);
        v.Field("synth", synth);
    }
    void OnLoaded() override;

    void SetData(SoundData data) { m_Data = std::move(data); }
    const SoundData& data() const { return m_Data; }
    float length() const {
        return m_Data.sampleRate > 0
                   ? static_cast<float>(m_Data.frames()) / static_cast<float>(m_Data.sampleRate)
                   : 0.0f;
    }

    // Reads a RIFF WAV file: PCM with 8, 16, 24 or 32 bits, or 32-bit float, 1 to 8
    // channels at 1 to 384 kHz. Throws ArgumentError naming the problem.
    static SoundData DecodeWav(std::span<const std::uint8_t> bytes);
    static SoundData Synthesize(const ClipSynth& synth);

private:
    SoundData m_Data;
};

} // namespace hf
