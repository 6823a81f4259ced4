/*
 * Converts linear volume to decibels: 1 gives 0 dB, 0.5 about -6 dB; zero or below, where log10
 * has no finite result, gives k_SilenceDb, which is also the floor.
 */
#include "demo/DemoVolumeControl.h"

#include <algorithm>
#include <cmath>

namespace hf {

void DemoVolumeControl::SetVolume(float volume) {
    if (!mixer)
        return;
    const float db = volume > 0.0f ? 20.0f * std::log10(volume) : AudioMixer::k_SilenceDb;
    mixer->SetFloat(parameter, std::max(db, AudioMixer::k_SilenceDb));
}

} // namespace hf
