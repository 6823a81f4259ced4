#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

class AudioSource;

struct AudioConfig {
    // The SDL audio driver to use ("dummy" plays nothing); empty picks the system's.
    std::string driver;
    int sampleRate = 48000;
    // How far ahead of the device the mix is kept, in seconds.
    float latency = 0.06f;
};

// Mixes every enabled audio source each frame, in real time, and sends the result to
// the SDL audio device. Without a device it keeps mixing into nothing, so sources still
// start, advance and finish.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioConfig config = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void Update(float dt) override;

    bool hasDevice() const { return m_Device != 0; }
    const std::string& driverName() const { return m_Driver; }
    int sampleRate() const { return m_Config.sampleRate; }
    std::uint64_t framesMixed() const { return m_FramesMixed; }
    // The loudest sample of the last mix, for meters and tests.
    float lastPeak() const { return m_LastPeak; }

    // Mixes `frames` stereo frames of every source and sends them to the device.
    void Mix(size_t frames);

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    void OpenDevice();

    AudioConfig m_Config;
    std::uint32_t m_Device = 0;
    bool m_SubsystemUp = false;
    std::string m_Driver;
    std::vector<Ref<AudioSource>> m_Sources;
    std::vector<float> m_Buffer;
    double m_PendingFrames = 0.0;
    std::uint64_t m_FramesMixed = 0;
    float m_LastPeak = 0.0f;
};

} // namespace hf
