/*
 * Fills an audio clip with float samples, either rendered from a synth description or decoded from
 * a WAV file. OnLoaded picks the source, insists on exactly one, and stores the result. DecodeWav
 * walks the RIFF chunks, takes the layout from the format chunk and converts the first data chunk
 * it meets. Decoding problems arise as ArgumentError, which knows nothing of files; OnLoaded turns
 * them into a LoadError naming the clip and its sound file.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/LoadError.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace hf {
namespace {

// Sounds are effects and short loops; a file past this is a mistake, not a clip.
constexpr std::uintmax_t k_MaxWavBytes = 64u << 20;
constexpr int k_MaxWavChannels = 8;
constexpr std::uint32_t k_MinWavRate = 1000;
constexpr std::uint32_t k_MaxWavRate = 384000;

[[noreturn]] void Fail(const std::string& problem) {
    throw ArgumentError(problem, "bytes");
}

// Assembles the bytes lowest first, as RIFF stores them, whatever the machine's byte order. The
// caller must make sure that four bytes exist from this offset.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Expects bits / 8 readable bytes and a format that DecodeWav has accepted, so the default case
// means 32-bit integers. Float input that is infinite or not a number becomes silence, and the
// rest is clamped.
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
        // 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit becomes the sign of
        // the integer, and the shift back by 8 carries it down. FF FF FF becomes -256, then -1.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                         static_cast<std::uint32_t>(p[1]) << 16 |
                                                         static_cast<std::uint32_t>(p[2]) << 24);
        return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    }
}

} // namespace

SoundData AudioClip::DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        Fail("not a RIFF WAVE file");
    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false, haveFormat = false;
    // Each step needs a full 8-byte chunk header, a four-letter tag and a size; fewer bytes left
    // over end the search.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees that body is within the data, so the subtraction cannot
        // wrap, and everything read from the chunk below stays in bounds.
        if (size > bytes.size() - body)
            Fail("a chunk runs past the end of the file");
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (size < 16)
                Fail("the format chunk is too short");
            std::uint16_t format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            const std::uint32_t rawRate = ReadU32(bytes, body + 4);
            const int blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            // The sub-format starts 24 bytes into the chunk and its first two bytes hold the
            // format code, hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) // extensible: the real format is in the sub-format
                format = ReadU16(bytes, body + 24);
            isFloat = format == 3;
            if ((format != 1 && format != 3) || (isFloat && bits != 32) ||
                (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32))
                Fail("only PCM and 32-bit float WAV files are supported");
            if (channels < 1 || channels > k_MaxWavChannels)
                Fail("the format chunk has " + std::to_string(channels) + " channels, not 1 to " +
                     std::to_string(k_MaxWavChannels));
            if (rawRate < k_MinWavRate || rawRate > k_MaxWavRate)
                Fail("the sample rate " + std::to_string(rawRate) + " is not from " +
                     std::to_string(k_MinWavRate) + " to " + std::to_string(k_MaxWavRate));
            // Samples are later found by stepping bits / 8 bytes at a time, which is right only
            // for tightly packed frames: 2 channels of 16 bits must give 4.
            if (blockAlign != channels * bits / 8)
                Fail("the format chunk's frame size does not match its channels and bits");
            rate = static_cast<int>(rawRate);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat)
                Fail("the data chunk comes before the format chunk");
            const size_t stride = static_cast<size_t>(bits / 8);
            // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2
            // frames. Neither divisor can be zero once a format chunk has been accepted.
            const size_t frames = size / stride / static_cast<size_t>(channels);
            if (frames == 0)
                Fail("the data chunk holds no whole sample frame");
            SoundData data;
            data.sampleRate = rate;
            data.channels = channels;
            data.samples.resize(frames * static_cast<size_t>(channels));
            for (size_t i = 0; i < data.samples.size(); ++i)
                data.samples[i] = DecodeSample(bytes.data() + body + i * stride, bits, isFloat);
            return data;
        }
        // A chunk of 5 bytes is followed by one padding byte, so 6 are skipped. Missing padding at
        // the very end merely ends the loop.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    Fail("the file has no sound data");
}

SoundData AudioClip::Synthesize(const ClipSynth& synth) {
    SoundData data;
    data.sampleRate = std::max(synth.sampleRate, 1);
    data.channels = 1;
    data.samples = synth.Render();
    return data;
}

void AudioClip::OnLoaded() {
    // A synth counts as present only when its length is above zero, so a description without one
    // does not conflict with a file.
    if (!file.empty() && synth.length > 0.0f)
        throw LoadError(path(), "an audio clip has either a \"file\" or a \"synth\", not both");
    if (synth.length > 0.0f) {
        m_Data = Synthesize(synth);
        return;
    }
    if (file.empty())
        throw LoadError(path(), "an audio clip needs a \"file\" or a \"synth\" with a length");
    const std::string bytes = Engine::Get().assets().ReadFile(file, k_MaxWavBytes);
    try {
        // The span only views the local string; DecodeWav converts into its own sample vector, so
        // nothing refers to these bytes afterwards.
        m_Data = DecodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    } catch (const ArgumentError& error) {
        throw LoadError(path(), "'" + file + "': " + error.message());
    }
}

} // namespace hf
