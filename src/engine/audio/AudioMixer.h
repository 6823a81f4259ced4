#pragma once

#include "engine/assets/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace hf {

// A bus of the mixer: a volume in decibels, applied on top of its parent's.
struct AudioMixerGroup {
    std::string name;
    std::string parent;  // empty for the root
    float volume = 0.0f; // dB

    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("parent", parent);
        v.Field("volume", volume, {-80, 20});
    }
};

// A group's volume that code may read and write by name, in decibels.
struct ExposedParameter {
    std::string name;
    std::string group;

    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("group", group);
    }
};

// The game's mixer: groups (Master, with Music and SFX below it unless the file says
// otherwise) and exposed volume parameters. Gain = 10^(dB / 20); −80 dB or less is silence.
class AudioMixer : public Asset {
public:
    static constexpr float k_SilenceDb = -80.0f;

    std::vector<AudioMixerGroup> groups;
    std::vector<ExposedParameter> exposedParameters;

    void Reflect(FieldVisitor& v) override {
        v.Field("groups", groups);
        v.Field("exposedParameters", exposedParameters);
    }
    void OnLoaded() override;

    // False when no parameter has that name.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // The linear gain of a group and all its parents; 1 for an unknown group.
    float GroupGain(std::string_view name) const;

    static float DbToGain(float decibels);

private:
    AudioMixerGroup* Group(std::string_view name);
    const ExposedParameter* Parameter(std::string_view name) const;
};

} // namespace hf
