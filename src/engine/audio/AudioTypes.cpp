/*
 * Enters the audio component, its two asset types and the methods Play and Stop in the type
 * registry under the names given here.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterAudioTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<AudioSource>("AudioSource");
    types.RegisterAsset<AudioClip>("AudioClip");
    types.RegisterAsset<AudioMixer>("AudioMixer");
    types.RegisterMethod("Play", &AudioSource::Play);
    types.RegisterMethod("Stop", static_cast<void (AudioSource::*)()>(&AudioSource::Stop));
}

} // namespace hf
