#pragma once

#include "engine/audio/AudioSource.h"
#include "framework/action/WeightedAudioList.h"

namespace hf {

// Plays a clip chosen by weight on the audio source of its object.
class RandomAudioSource : public Component {
public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    void PlayRandomClip();
    void PlayRandomClip(AudioSource* source);

    void Reflect(FieldVisitor& v) override {
        v.Field("clips", clips);
        v.Field("playOnEnabled", playOnEnabled);
    }

protected:
    void OnEnable() override;

private:
    void LazyLoad();

    Ref<AudioSource> m_Source;
};

} // namespace hf
