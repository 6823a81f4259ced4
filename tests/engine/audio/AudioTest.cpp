/*
 * Checks sound from single numbers up to playback: decibel gains and mixer groups, synthesised
 * clips, WAV decoding, and sources playing through the audio system. The WAV tests assemble their
 * files in memory from small byte writers, whose size and alignment fields can be set to wrong
 * values on purpose. The playback tests use the dummy driver and advance the engine by whole
 * frames, then read the peak of what was mixed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace hf {
namespace {

TEST(AudioMixer, DecibelsToGainAndParameters) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB / 20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. From -80 dB down the
    // result is treated as silence.
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2.0f},
                          Case{-80, 0}, Case{-200, 0}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db;

    AudioMixer mixer;
    mixer.exposedParameters = {{"masterVolume", "Master"}, {"sfxVolume", "SFX"}};
    mixer.OnLoaded(); // default groups: Master with Music and SFX below
    EXPECT_TRUE(mixer.SetFloat("masterVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("sfxVolume", -20.0f));
    EXPECT_FALSE(mixer.SetFloat("missing", 0.0f));
    // NaN is refused like an unknown name. The value read back below is still the -20 set before.
    EXPECT_FALSE(mixer.SetFloat("sfxVolume", NAN));
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("sfxVolume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
    // Master at 0.5 times SFX at 0.1 gives 0.05. Music has no setting of its own here and shows
    // Master's 0.5.
    EXPECT_NEAR(mixer.GroupGain("SFX"), 0.05f, 1e-5f) << "a group's gain includes its parents'";
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-5f);
    mixer.SetFloat("masterVolume", -80.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
}

TEST(AudioClip, SynthesisedClipHasTheDescribedLengthAndEnvelope) {
    ClipSynth synth;
    synth.length = 0.25f;
    synth.sampleRate = 22050;
    synth.layers = {{SynthLayer::Wave::Square, 100.0f, 0.0f, 0.5f},
                    {SynthLayer::Wave::Noise, 0.0f, 0.0f, 0.1f}};
    synth.envelope = {0.01f, 0.0f, 1.0f, 0.05f};
    const SoundData data = AudioClip::Synthesize(synth);
    // The exact product is 5512.5, so truncating would give 5512 and fail.
    EXPECT_EQ(data.frames(), 5513u); // 0.25 s at 22050 Hz, rounded
    EXPECT_EQ(data.samples.front(), 0.0f) << "the attack starts from silence";
    // Sample 2205 lies at 0.1 s, away from both ends of the clip. The square layer gives 0.5 of
    // either sign and the noise shifts it by up to 0.1, so the magnitude lies between 0.4 and 0.6.
    EXPECT_NEAR(std::abs(data.samples[2205]), 0.5f, 0.11f);
    EXPECT_NEAR(data.samples.back(), 0.0f, 1e-3f) << "the release ends in silence";
    EXPECT_EQ(AudioClip::Synthesize(synth).samples, data.samples) << "seeded noise repeats";
}

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine. 8000 is
// 0x1F40 and becomes 40 1F 00 00.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A chunk, padded, whose size field says `size` (the body's own size unless told otherwise).
Bytes Chunk(const char* tag, const Bytes& body, std::optional<std::uint32_t> size = std::nullopt) {
    // Copies exactly four characters, so a shorter tag needs its padding written out, as in "fmt "
    // with a space.
    Bytes out(tag, tag + 4);
    // The size field leaves out the padding byte: a body of 3 bytes says 3 but takes up 4.
    PutU32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1)
        out.push_back(0); // chunks are padded to even sizes
    return out;
}

// The defaults describe 16-bit mono PCM at 8000 Hz, so a test names just the fields it changes.
struct Format {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t rate = 8000;
    std::optional<std::uint16_t> blockAlign = std::nullopt; // channels * bits / 8 unless told otherwise
};

// Produces the 16-byte format body. The order of the writes is the file layout and must not
// change.
Bytes Fmt(const Format& f) {
    const auto align = f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * f.bits / 8));
    Bytes body;
    PutU16(body, f.format);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    // Bytes per second, 8000 * 2 = 16000 for the defaults. With the largest rate the unsigned
    // product wraps, which is well defined.
    PutU32(body, f.rate * align);
    PutU16(body, align);
    PutU16(body, f.bits);
    return Chunk("fmt ", body);
}

// The chunks go inside the outer RIFF body, so its size field covers all of them.
Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes inner{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        inner.insert(inner.end(), c.begin(), c.end());
    return Chunk("RIFF", inner);
}

Bytes Wav(const Format& f, const Bytes& data) {
    return Riff({Fmt(f), Chunk("data", data)});
}

TEST(AudioClip, DecodesWav) {
    // Stereo 16-bit: (0.5, -1) then (0, 0.25); a chunk the reader skips comes first.
    const SoundData data =
        AudioClip::DecodeWav(Riff({Chunk("LIST", {1, 2, 3}), Fmt({.channels = 2}),
                                   Chunk("data", {0x00, 0x40, 0x00, 0x80, 0x00, 0x00, 0x00, 0x20})}));
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.sampleRate, 8000);
    // Samples are divided by 32768: 0x4000 gives 0.5, 0x8000 is the most negative value and gives
    // -1, 0x2000 gives 0.25. The skipped chunk has an odd size, so its padding must be skipped
    // too.
    EXPECT_EQ(data.samples, (std::vector<float>{0.5f, -1.0f, 0.0f, 0.25f}));
    // 8-bit samples are unsigned with silence at 128.
    EXPECT_EQ(AudioClip::DecodeWav(Wav({.bits = 8}, {0, 128, 255})).samples[1], 0.0f);
}

TEST(AudioClip, BrokenWavFilesAreCleanErrors) {
    // The data chunk still announces 4 bytes after its last 2 are cut off.
    Bytes truncated = Wav({}, {0, 0, 0, 0});
    truncated.erase(truncated.end() - 2, truncated.end());
    const Bytes riffOnly{'R', 'I', 'F', 'F'};
    const struct {
        Bytes bytes;
        const char* problem;
    } cases[] = {
        {{}, "not a RIFF WAVE file"},
        {riffOnly, "not a RIFF WAVE file"},
        {truncated, "a chunk runs past the end of the file"},
        {Riff({Fmt({}), Chunk("data", {0, 0}, 0xFFFFFFF0u)}), "a chunk runs past the end of the file"},
        {Riff({Chunk("fmt ", {1, 0, 1, 0})}), "the format chunk is too short"},
        {Wav({.format = 2}, {0, 0}), "only PCM and 32-bit float"},
        {Wav({.bits = 12}, {0, 0}), "only PCM and 32-bit float"},
        {Wav({.format = 3, .bits = 16}, {0, 0}), "only PCM and 32-bit float"},
        {Wav({.channels = 0}, {0, 0}), "has 0 channels, not 1 to 8"},
        {Wav({.channels = 65535, .blockAlign = 0}, {0, 0}), "has 65535 channels"},
        {Wav({.rate = 0}, {0, 0}), "the sample rate 0 is not from 1000 to 384000"},
        {Wav({.rate = 0xFFFFFFFFu}, {0, 0}), "the sample rate 4294967295"},
        {Wav({.blockAlign = 7}, {0, 0}), "frame size does not match"},
        {Riff({Chunk("data", {0, 0}), Fmt({})}), "the data chunk comes before the format chunk"},
        {Riff({Fmt({})}), "the file has no sound data"},
        {Wav({}, {0}), "the data chunk holds no whole sample frame"},
        {Wav({.channels = 8}, Bytes(14)), "the data chunk holds no whole sample frame"},
    };
    // Each problem is searched for as part of the message, so the rows need not repeat its full
    // wording. Any other exception type fails the test.
    for (const auto& c : cases) {
        try {
            AudioClip::DecodeWav(c.bytes);
            ADD_FAILURE() << c.problem;
        } catch (const ArgumentError& error) {
            EXPECT_NE(error.message().find(c.problem), std::string::npos) << error.message();
        }
    }
}

// Sets up one source playing a half-second sine of amplitude 0.8 through the SFX group. The
// envelope has no fades, so expected peaks are plain products of 0.8 and the volumes.
class AudioSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = &engine->AddSystem<AudioSystem>(AudioConfig{.driver = "dummy", .sampleRate = 48000});
        tone.synth.length = 0.5f;
        tone.synth.layers = {{SynthLayer::Wave::Sine, 440.0f, 0.0f, 0.8f}};
        tone.synth.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
        tone.SetData(AudioClip::Synthesize(tone.synth));
        mixer.exposedParameters = {{"sfxVolume", "SFX"}};
        mixer.OnLoaded();
        SceneObject& object = CreateObject("Speaker");
        source = &object.AddComponent<AudioSource>();
        source->clip = Ref<AudioClip>(tone);
        source->mixer = Ref<AudioMixer>(mixer);
        source->outputGroup = "SFX";
    }

    // The source refers to the clip and the mixer, so both are members that stay alive for the
    // whole test body.
    AudioClip tone;
    AudioMixer mixer;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSystemTest, RunsOnTheDummyDriverAndSourcesFinishInTime) {
    EXPECT_TRUE(audio->hasDevice());
    EXPECT_EQ(audio->driverName(), "dummy");
    source->Play();
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(audio->lastPeak(), 0.8f, 0.05f);
    EXPECT_NEAR(source->time(), 10.0f / 60.0f, 1e-3f);
    // 31 frames of 1/60 s make 0.517 s, just beyond the clip's end.
    Frames(21); // past 0.5 s
    EXPECT_FALSE(source->isPlaying());
    // 31 / 60 * 48000 is 24800 sample frames. Mixing goes on after the clip has ended.
    EXPECT_NEAR(static_cast<double>(audio->framesMixed()), 31.0 / 60.0 * 48000.0, 2.0);
    // The previous frame still contained the clip's last samples, so silence is expected one frame
    // later.
    Frames(1);
    EXPECT_EQ(audio->lastPeak(), 0.0f);

    source->loop = true;
    source->Play();
    // One second is twice the clip's length, so the clip must have started over.
    Frames(60);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip goes on";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, VolumeMixerAndOneShotsScaleTheOutput) {
    source->volume = 0.5f;
    mixer.SetFloat("sfxVolume", -6.0206f);
    source->Play();
    Frames(3);
    EXPECT_NEAR(audio->lastPeak(), 0.8f * 0.5f * 0.5f, 0.02f);
    mixer.SetFloat("sfxVolume", -80.0f);
    Frames(1);
    EXPECT_EQ(audio->lastPeak(), 0.0f) << "-80 dB is silence";

    mixer.SetFloat("sfxVolume", 0.0f);
    source->Stop();
    source->volume = 1.0f;
    source->PlayOneShot(tone, 0.25f);
    EXPECT_FALSE(source->isPlaying()) << "one-shots leave isPlaying alone";
    Frames(3);
    // Volume and mixer are back at full gain, leaving 0.8 * 0.25 = 0.2.
    EXPECT_NEAR(audio->lastPeak(), 0.2f, 0.02f);
    // Disabling the source also silences a one-shot that is still sounding.
    source->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(audio->lastPeak(), 0.0f);
}

} // namespace
} // namespace hf
