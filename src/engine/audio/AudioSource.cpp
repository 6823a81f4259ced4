/*
 * Plays clips by resampling them into a stereo buffer that the caller owns. Play and PlayOneShot
 * only set up voices, each a clip with a fractional position; sound is produced when MixInto
 * passes them to MixVoice and drops those that report their end. Enabling registers the source
 * with the audio system, and disabling silences and unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace hf {

void AudioSource::OnEnable() {
    if (Engine::Exists())
        if (auto* audio = Engine::Get().GetSystem<AudioSystem>())
            audio->Register(*this);
    // This runs on each enable, so a source that is switched off and on starts its clip again.
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Stop ends only the main voice, so the one-shots are dropped separately.
    m_OneShots.clear();
    if (Engine::Exists())
        if (auto* audio = Engine::Get().GetSystem<AudioSystem>())
            audio->Unregister(*this);
}

void AudioSource::Play() {
    // The voice holds its own reference, so assigning another clip has no effect until the next
    // Play.
    m_Main = Voice{clip, 0.0, 1.0f};
}

void AudioSource::PlayOneShot(AudioClip& oneShot, float volumeScale) {
    m_OneShots.push_back(Voice{Ref<AudioClip>(oneShot), 0.0, volumeScale});
}

void AudioSource::Stop() {
    m_Main = Voice{};
}

float AudioSource::time() const {
    const AudioClip* playing = m_Main.clip.Get();
    return playing && playing->data().sampleRate > 0
               ? static_cast<float>(m_Main.position / playing->data().sampleRate)
               : 0.0f;
}

bool AudioSource::MixVoice(Voice& voice, float gain, bool looping, float* out, size_t frames,
                           int outputRate) const {
    const AudioClip* playing = voice.clip.Get();
    if (!playing)
        return false;
    const SoundData& data = playing->data();
    const size_t length = data.frames();
    if (length == 0 || outputRate <= 0)
        return false;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output steps by 0.5.
    // A negative pitch counts as 0.
    const double step = static_cast<double>(data.sampleRate) / outputRate * std::max(pitch, 0.0f);
    const size_t channels = static_cast<size_t>(data.channels);
    for (size_t i = 0; i < frames; ++i) {
        if (voice.position >= static_cast<double>(length)) {
            if (!looping || step <= 0.0)
                return false;
            // Keeping the overshoot avoids a timing jump at the seam: 1000.4 in a clip of 1000
            // frames becomes 0.4.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        const auto index = static_cast<size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
        // The last frame blends towards the first when looping, and otherwise with itself, which
        // avoids reading past the samples.
        const size_t next = index + 1 < length ? index + 1 : (looping ? 0 : index);
        for (size_t c = 0; c < 2; ++c) {
            const size_t ch = std::min(c, channels - 1); // mono feeds both sides
            const float a = data.samples[index * channels + ch];
            const float b = data.samples[next * channels + ch];
            out[i * 2 + c] += (a + (b - a) * frac) * gain;
        }
        voice.position += step;
    }
    // Reports an end reached by the last step now, not one mix later.
    return looping || voice.position < static_cast<double>(length);
}

void AudioSource::MixInto(float* out, size_t frames, int outputRate) {
    const float groupGain = mixer ? mixer->GroupGain(outputGroup) : 1.0f;
    const float gain = std::clamp(volume, 0.0f, 1.0f) * groupGain;
    if (m_Main.clip && !MixVoice(m_Main, gain * m_Main.volumeScale, loop, out, frames, outputRate))
        m_Main = Voice{};
    std::erase_if(m_OneShots, [&](Voice& voice) {
        return !MixVoice(voice, gain * voice.volumeScale, false, out, frames, outputRate);
    });
}

} // namespace hf
