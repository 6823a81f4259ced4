#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <string>

namespace hf {

// Sets one exposed mixer parameter from a linear 0..1 volume (a slider's value).
class DemoVolumeControl : public Component {
public:
    Ref<AudioMixer> mixer;
    std::string parameter;

    void Reflect(FieldVisitor& v) override {
        v.Field("mixer", mixer);
        v.Field("parameter", parameter);
    }

    void SetVolume(float volume);
};

} // namespace hf
