/*
 * Lets the selector swap the source's clip to suit a health change, then plays the source whether
 * or not a clip was found.
 */
#include "framework/action/HealthChangeAudioSource.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace hf {

void HealthChangeAudioSource::PlayHealthChangeSound(HealthChangeInfo info) {
    if (soundSelector.isSetUp())
        if (AudioClip* clip = soundSelector.GetClipFromHealthChangeInfo(info))
            m_Source->clip.Reset(clip);
    m_Source->Play();
}

void HealthChangeAudioSource::PlaySound() {
    m_Source->Play();
}

void HealthChangeAudioSource::Sort() {
    std::vector<HealthChangeSound>& sounds = soundSelector.healthChangeSounds;
    // Stable, so sounds with equal healthChange keep their list order and the selector still picks
    // the same one among them.
    std::stable_sort(sounds.begin(), sounds.end(), HealthChangeSoundComparer());
}

} // namespace hf
