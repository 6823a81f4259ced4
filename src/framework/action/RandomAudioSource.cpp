/*
 * Draws a clip by weight, puts it on an audio source and plays it, on enable or on request.
 */
#include "framework/action/RandomAudioSource.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace hf {

void RandomAudioSource::LazyLoad() {
    if (!m_Source)
        m_Source.Reset(GetComponent<AudioSource>());
}

void RandomAudioSource::OnEnable() {
    LazyLoad();
    if (playOnEnabled)
        PlayRandomClip();
}

void RandomAudioSource::PlayRandomClip() {
    // Repeated here because a caller may ask for a clip before OnEnable has run.
    LazyLoad();
    PlayRandomClip(m_Source.Get());
}

void RandomAudioSource::PlayRandomClip(AudioSource* source) {
    if (!source) {
        Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    AudioClip* clip = clips.WeightedSelection();
    // Returns before the source is touched, so its previous clip stays assigned and is not
    // replayed.
    if (!clip) {
        Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    source->clip.Reset(clip);
    source->Play();
}

} // namespace hf
