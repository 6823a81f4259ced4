#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace hf {

// Plays clips into a group of a mixer. Play restarts the source's own clip; PlayOneShot
// layers extra sounds that do not affect isPlaying. Sources advance with real time
// (pausing the game does not pause them) while the audio system runs.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    Ref<AudioMixer> mixer;
    std::string outputGroup = "Master";

    void Reflect(FieldVisitor& v) override {
        v.Field("clip", clip);
        v.Field("volume", volume, k_FractionRange);
        v.Field("pitch", pitch, {0, 10});
        v.Field("loop", loop);
        v.Field("playOnAwake", playOnAwake);
        v.Field("mixer", mixer);
        v.Field("outputGroup", outputGroup);
    }

    void Play();
    void PlayOneShot(AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const { return m_Main.clip.Get() != nullptr; }
    // Seconds into the playing clip.
    float time() const;

    // Adds `frames` stereo frames at `outputRate` into `out` and moves playback on.
    void MixInto(float* out, size_t frames, int outputRate);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0.0; // in clip frames
        float volumeScale = 1.0f;
    };
    // Mixes one voice; false once it has reached its end.
    bool MixVoice(Voice& voice, float gain, bool looping, float* out, size_t frames, int outputRate) const;

    Voice m_Main;
    std::vector<Voice> m_OneShots;
};

} // namespace hf
