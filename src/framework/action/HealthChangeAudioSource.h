#pragma once

#include "engine/audio/AudioSource.h"
#include "framework/action/HealthChangeSoundSelector.h"

namespace hf {

// Plays its object's audio source, with a clip chosen by the size of a health change.
class HealthChangeAudioSource : public Component {
public:
    HealthChangeSoundSelector soundSelector;

    // Plays in every case: with the previous clip when none fits the change.
    void PlayHealthChangeSound(HealthChangeInfo info);
    void PlaySound();
    // Brings a designer list into the ascending order the selector expects.
    void Sort();

    void Reflect(FieldVisitor& v) override { v.Field("soundSelector", soundSelector); }

protected:
    void Awake() override { m_Source.Reset(GetComponent<AudioSource>()); }

private:
    Ref<AudioSource> m_Source;
};

} // namespace hf
