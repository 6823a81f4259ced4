#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

#include <cmath>
#include <cstring>

namespace hf {
namespace {

TEST(AudioMixer, DecibelsToGainAndParameters) {
    struct Case {
        float db, gain;
    };
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2.0f},
                          Case{-80, 0}, Case{-200, 0}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db;

    AudioMixer mixer;
    mixer.exposedParameters = {{"masterVolume", "Master"}, {"sfxVolume", "SFX"}};
    mixer.OnLoaded(); // default groups: Master with Music and SFX below
    EXPECT_TRUE(mixer.SetFloat("masterVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("sfxVolume", -20.0f));
    EXPECT_FALSE(mixer.SetFloat("missing", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("sfxVolume", NAN));
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("sfxVolume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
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
    EXPECT_EQ(data.frames(), 5513u); // 0.25 s at 22050 Hz, rounded
    EXPECT_EQ(data.samples.front(), 0.0f) << "the attack starts from silence";
    EXPECT_NEAR(std::abs(data.samples[2205]), 0.5f, 0.11f);
    EXPECT_NEAR(data.samples.back(), 0.0f, 1e-3f) << "the release ends in silence";
    EXPECT_EQ(AudioClip::Synthesize(synth).samples, data.samples) << "seeded noise repeats";
}

std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                              const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    u32(static_cast<std::uint32_t>(36 + body.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(8000);
    u32(8000u * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(AudioClip, DecodesWavAndRejectsBrokenFiles) {
    // Stereo 16-bit: (0.5, -1) then (0, 0.25).
    const SoundData data =
        AudioClip::DecodeWav(Wav(1, 2, 16, {0x00, 0x40, 0x00, 0x80, 0x00, 0x00, 0x00, 0x20}));
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.sampleRate, 8000);
    EXPECT_EQ(data.samples, (std::vector<float>{0.5f, -1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(AudioClip::DecodeWav(Wav(1, 1, 8, {0, 128, 255})).samples[1], 0.0f);

    auto truncated = Wav(1, 1, 16, {0, 0, 0, 0});
    truncated.resize(truncated.size() - 2);
    const std::vector<std::vector<std::uint8_t>> broken = {{},
                                                           {'R', 'I', 'F', 'F'},
                                                           truncated,
                                                           Wav(2, 1, 16, {0, 0}),
                                                           Wav(1, 0, 16, {0, 0}),
                                                           Wav(3, 1, 16, {0, 0})};
    for (const auto& bytes : broken)
        EXPECT_THROW(AudioClip::DecodeWav(bytes), ArgumentError);
}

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
    Frames(21); // past 0.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(static_cast<double>(audio->framesMixed()), 31.0 / 60.0 * 48000.0, 2.0);
    Frames(1);
    EXPECT_EQ(audio->lastPeak(), 0.0f);

    source->loop = true;
    source->Play();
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
    EXPECT_NEAR(audio->lastPeak(), 0.2f, 0.02f);
    source->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(audio->lastPeak(), 0.0f);
}

} // namespace
} // namespace hf
