/*
 * Produces the game's sound once per update. Update turns elapsed real time into whole frames, and
 * Mix has each active registered source add itself to one zeroed stereo buffer, limits the sum and
 * queues it in SDL. The constructor tries the configured driver, then the dummy one; if no device
 * opens, m_Device stays 0 and only the queueing is skipped.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace hf {

AudioSystem::AudioSystem(AudioConfig config) : m_Config(std::move(config)) {
    m_Config.sampleRate = std::clamp(m_Config.sampleRate, 8000, 192000);
    // Room for a quarter of a second in stereo, 24000 floats at 48000 Hz, so ordinary updates do
    // not allocate.
    m_Buffer.reserve(static_cast<size_t>(m_Config.sampleRate) * 2 / 4);
    OpenDevice();
}

AudioSystem::~AudioSystem() {
    // The device must close before its subsystem shuts down.
    if (m_Device)
        SDL_CloseAudioDevice(m_Device);
    if (m_SubsystemUp)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OpenDevice() {
    // SDL reads this hint while the subsystem starts, so it has to be set first.
    if (!m_Config.driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, m_Config.driver.c_str());
    m_SubsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_SubsystemUp && m_Config.driver != "dummy") {
        // No usable sound system: the dummy driver accepts audio and plays nothing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        m_SubsystemUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!m_SubsystemUp) {
        Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is mixed silently");
        return;
    }
    m_Driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    SDL_AudioSpec want{};
    want.freq = m_Config.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts for the hardware and the mix stays stereo float. No
    // callback is set, which SDL_QueueAudio requires.
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_Device) {
        Log::Warning(std::string("Audio: no output device (") + SDL_GetError() +
                     "); sound is mixed silently");
        return;
    }
    // SDL opens devices paused; without this call the queue would never play.
    SDL_PauseAudioDevice(m_Device, 0);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be mixed twice and advance at double speed.
    if (std::find(m_Sources.begin(), m_Sources.end(), &source) == m_Sources.end())
        m_Sources.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(m_Sources, [&](const Ref<AudioSource>& s) { return s.Raw() == &source; });
}

void AudioSystem::Update(float) {
    // Real time, so a paused game keeps its music and menu sounds.
    m_PendingFrames += static_cast<double>(Time::Get().unscaledDeltaTime) * m_Config.sampleRate;
    const auto frames = static_cast<size_t>(m_PendingFrames);
    // The fraction carries over: 1/144 s at 48000 Hz is 333.33 frames, so 333 are mixed and every
    // third update or so gets one more.
    m_PendingFrames -= static_cast<double>(frames);
    Mix(frames);
}

void AudioSystem::Mix(size_t frames) {
    std::erase_if(m_Sources, [](const Ref<AudioSource>& s) { return !s; });
    m_Buffer.assign(frames * 2, 0.0f);
    bool mixed = false;
    for (const Ref<AudioSource>& source : m_Sources)
        if (AudioSource* s = source.Get(); s && s->isActiveAndEnabled()) {
            s->MixInto(m_Buffer.data(), frames, m_Config.sampleRate);
            mixed = true;
        }
    m_LastPeak = 0.0f;
    // Silence needs no limiting.
    if (mixed) {
        for (float& sample : m_Buffer) {
            // Several sources can add up to more than 1. The peak is taken after the clamp, so it
            // never exceeds 1.
            sample = std::clamp(sample, -1.0f, 1.0f);
            m_LastPeak = std::max(m_LastPeak, std::abs(sample));
        }
    }
    m_FramesMixed += frames;
    if (!m_Device || frames == 0)
        return;
    // Runs faster than real time (headless) would queue without bound; drop the excess.
    const auto bytesPerSecond = static_cast<double>(m_Config.sampleRate) * 2 * sizeof(float);
    // At 48000 Hz and 0.06 s this is 384000 * 0.06 = 23040 bytes. The size is tested before
    // queueing, so one block may go over it.
    const auto limit = static_cast<Uint32>(bytesPerSecond * std::max(m_Config.latency, 0.01f));
    if (SDL_GetQueuedAudioSize(m_Device) < limit)
        SDL_QueueAudio(m_Device, m_Buffer.data(), static_cast<Uint32>(m_Buffer.size() * sizeof(float)));
}

} // namespace hf
