#pragma once

namespace hf {

// Registers the audio source component and the clip and mixer assets.
void RegisterAudioTypes();

} // namespace hf
