/*
 * Resolves names to volumes. An exposed parameter names a group and a group names its parent; each
 * lookup is a linear scan in which the first match wins. OnLoaded supplies default groups and
 * rejects dangling names, SetFloat and GetFloat go through a parameter to its group's decibels,
 * and GroupGain multiplies linear gains up the parent chain.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/assets/LoadError.h"

#include <cmath>

namespace hf {

// The cut-off gives exact zero where the formula would still give 0.0001 at -80 dB; -20 dB gives
// 0.1.
float AudioMixer::DbToGain(float decibels) {
    return decibels <= k_SilenceDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::OnLoaded() {
    // Defaults go in before the checks, so a parameter may name "Music" in a file without groups.
    if (groups.empty())
        groups = {{"Master", "", 0.0f}, {"Music", "Master", 0.0f}, {"SFX", "Master", 0.0f}};
    for (const AudioMixerGroup& group : groups)
        if (!group.parent.empty() && !FindGroup(group.parent))
            throw LoadError(path(),
                            "group '" + group.name + "' has an unknown parent '" + group.parent + "'");
    for (const ExposedParameter& parameter : exposedParameters)
        if (!FindGroup(parameter.group))
            throw LoadError(path(), "parameter '" + parameter.name + "' names an unknown group '" +
                                        parameter.group + "'");
}

// The pointer leads into the groups vector, so adding or removing groups invalidates it.
AudioMixerGroup* AudioMixer::Group(std::string_view name) {
    for (AudioMixerGroup& group : groups)
        if (group.name == name)
            return &group;
    return nullptr;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->Group(name);
}

const ExposedParameter* AudioMixer::Parameter(std::string_view name) const {
    for (const ExposedParameter& parameter : exposedParameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const ExposedParameter* parameter = Parameter(name);
    AudioMixerGroup* group = parameter ? Group(parameter->group) : nullptr;
    // A stored NaN would pass the silence test in DbToGain and spread into the mix.
    if (!group || !std::isfinite(decibels))
        return false;
    group->volume = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const ExposedParameter* parameter = Parameter(name);
    const AudioMixerGroup* group = parameter ? FindGroup(parameter->group) : nullptr;
    if (!group)
        return false;
    decibels = group->volume;
    return true;
}

float AudioMixer::GroupGain(std::string_view name) const {
    float gain = 1.0f;
    // Bounded by the group count, so a cycle of parents cannot hang the mixer.
    const AudioMixerGroup* group = FindGroup(name);
    // SFX at -6 dB under Master at -6 dB gives about 0.5 * 0.5 = 0.25.
    for (size_t depth = 0; group && depth < groups.size(); ++depth) {
        gain *= DbToGain(group->volume);
        group = group->parent.empty() ? nullptr : FindGroup(group->parent);
    }
    return gain;
}

} // namespace hf
