// The WAV reader on arbitrary bytes: an ArgumentError, or sound within its ranges.
#include "engine/audio/AudioClip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        const hf::SoundData sound = hf::AudioClip::DecodeWav({data, size});
        if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1000 || sound.frames() == 0 ||
            sound.samples.size() % static_cast<size_t>(sound.channels) != 0 || sound.samples.size() > size)
            __builtin_trap();
        for (float s : sound.samples)
            if (!(s >= -1.0f && s <= 1.0f))
                __builtin_trap();
    } catch (const hf::ArgumentError&) {
    }
    return 0;
}
