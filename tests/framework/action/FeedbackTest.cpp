/*
 * Checks the sounds and effects that answer hits and health changes, first by calling the
 * components directly and then through events wired in scene files. HealthChangeAudioSource picks
 * a clip by the size of the change, RandomAudioSource by weight, and the spawners copy an effect
 * to the damage point and pass the hit on to it. FeedbackSource raises the events and RecordedHit
 * notes what arrives, so the wired scenes can be followed from end to end. The last test covers a
 * wiring whose record types do not match.
 */
#include "engine/assets/LoadError.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "framework/action/HealthChangeAudioSource.h"
#include "framework/action/HitObject.h"
#include "framework/action/RandomAudioSource.h"
#include "framework/action/RandomHitObjectSpawner.h"
#include "framework/action/SingleHitObjectSpawner.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

HealthChangeInfo Change(float oldHealth, float newHealth) {
    HealthChangeInfo info;
    info.oldHealth = oldHealth;
    info.newHealth = newHealth;
    return info;
}

// Keeps each hit's damage point in order, so a test can tell both where a hit was and how many
// times it was handed over.
class RecordedHit : public HitObject {
public:
    void SetHitInfo(const HitInfo& hitInfo) override { points.push_back(hitInfo.damagePoint()); }
    std::vector<Vector3> points;
};

// Raises the health events a scene wires its feedback to, as the health listener does.
class FeedbackSource : public Component {
public:
    EventList<HitInfo> hit;
    EventList<HealthChangeInfo> healthChanged;

    // These names are what a scene file uses to wire the events, and what a load error reports.
    void Reflect(FieldVisitor& v) override {
        v.Field("hit", hit);
        v.Field("healthChanged", healthChanged);
    }
};

class FeedbackTest : public EngineTest {
protected:
    // The component types are registered before the engine is set up, so they are known by the
    // time a test loads a scene that names them.
    void SetUp() override {
        RegisterAudioTypes();
        RegisterFrameworkTypes();
        TypeRegistry::Get().RegisterComponent<RecordedHit>("RecordedHit");
        TypeRegistry::Get().RegisterComponent<FeedbackSource>("FeedbackSource");
        EngineTest::SetUp();
    }
    // Empty clips are enough, because the tests only compare their addresses.
    AudioClip small, medium, large;
};

TEST_F(FeedbackTest, HealthChangeSoundsFollowTheSizeOfTheChange) {
    // Created inactive, so that the audio source and the component that plays through it are both
    // in place when the object comes alive.
    SceneObject& object = scene().CreateObject("Sound", nullptr, false);
    AudioSource& source = object.AddComponent<AudioSource>();
    auto& sounds = object.AddComponent<HealthChangeAudioSource>();
    object.SetActive(true);

    AudioClip previous;
    source.clip.Reset(&previous);
    sounds.PlayHealthChangeSound(Change(10, 3)); // no sounds yet: the source's own clip
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip.Get(), &previous);

    // The list is out of order on purpose and is sorted before use. A change from 10 to 3 has size
    // 7, and 10 is the smallest limit that covers it, so the medium clip plays.
    sounds.soundSelector.healthChangeSounds = {{20, &large}, {5, &small}, {10, &medium}};
    sounds.Sort();
    sounds.PlayHealthChangeSound(Change(10, 3));
    EXPECT_EQ(source.clip.Get(), &medium);

    LogCapture log;
    sounds.PlayHealthChangeSound(Change(30, 5)); // larger than any: the clip stays, still played
    EXPECT_EQ(source.clip.Get(), &medium);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Could not find sound for healthChange of 25"));
}

TEST_F(FeedbackTest, ARandomAudioSourceReportsWhatItLacks) {
    SceneObject& object = scene().CreateObject("Random Sound", nullptr, false);
    auto& random = object.AddComponent<RandomAudioSource>();
    object.SetActive(true);
    LogCapture log;
    // The audio source is looked for before the clips, so with both missing only that error is
    // expected. Once a source is passed in below, the empty list is reported instead.
    random.PlayRandomClip();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RANDOM AUDIO SOURCE] Missing audio source"));

    AudioSource& source = object.AddComponent<AudioSource>();
    random.PlayRandomClip(&source);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[RANDOM AUDIO SOURCE] Missing audio clips"));
    EXPECT_FALSE(source.isPlaying());

    // Weights 1 and 3 give the large clip 3 / 4 of the draws. Over 2000 draws the share has a
    // standard deviation of about 0.01, so a tolerance of 0.04 leaves room for about four of them.
    random.clips.weightedItems = {{&small, 1}, {&large, 3}};
    int large = 0;
    for (int i = 0; i < 2000; ++i) {
        random.PlayRandomClip(&source);
        // The local counter hides the fixture's clip of the same name, hence this->.
        large += source.clip.Get() == &this->large;
    }
    EXPECT_NEAR(large / 2000.0, 0.75, 0.04);
}

TEST_F(FeedbackTest, HitObjectSpawnersPutTheirEffectAtTheHitAndHandItTheHit) {
    SceneObject& effect = scene().CreateObject("Spark");
    effect.AddComponent<RecordedHit>();
    SceneObject& child = scene().CreateObject("Glow", &effect.transform(), true);
    child.AddComponent<RecordedHit>();

    SceneObject& spawners = scene().CreateObject("Spawners");
    auto& single = spawners.AddComponent<SingleHitObjectSpawner>();
    auto& random = spawners.AddComponent<RandomHitObjectSpawner>();
    const HitInfo hit(Change(5, 4), Vector3(1, 2, 3));
    random.InstantiateHitObject(hit); // an empty list spawns nothing
    single.InstantiateHitObject(hit); // nor does a missing template
    // Spark, Glow and Spawners, and nothing more.
    EXPECT_EQ(scene().objectCount(), 3u);

    single.objectToSpawn.Reset(&effect);
    single.InstantiateHitObject(hit);
    // A copy becomes a root object and goes to the end of the list.
    SceneObject* copy = scene().rootObjects().back();
    ASSERT_NE(copy, &effect);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    // The search covers the copy itself and its child, and both must have received the hit exactly
    // once.
    std::vector<RecordedHit*> hitObjects;
    copy->GetComponentsInChildren(hitObjects);
    ASSERT_EQ(hitObjects.size(), 2u);
    for (RecordedHit* h : hitObjects)
        EXPECT_EQ(h->points, (std::vector<Vector3>{Vector3(1, 2, 3)}));

    random.objectList.weightedItems = {{&effect, 1}};
    random.InstantiateHitObject(hit);
    // The roots are Spark, Spawners and one copy from each spawner; Glow is a child and does not
    // count.
    EXPECT_EQ(scene().rootObjects().size(), 4u);
}

TEST_F(FeedbackTest, ScenesWireHitsAndHealthChangesToSpawnersAndSounds) {
    engine->scenes().LoadSceneNow("WiredFeedback");
    const FeedbackSource& source = *scene().FindObjectOfType<FeedbackSource>();
    // No frame runs between raising an event and the checks after it, so the wired methods must
    // act within Invoke.
    source.hit.Invoke(HitInfo(Change(5, 4), Vector3(1, 2, 3)));
    const RecordedHit* mark = scene().FindObjectOfType<RecordedHit>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(mark->points, (std::vector<Vector3>{Vector3(1, 2, 3)}));

    const AudioSource& sound = *scene().Find("Hurt Sound")->GetComponent<AudioSource>();
    source.healthChanged.Invoke(Change(10, 3));
    // The two changes have sizes 7 and 2 and choose different clips. Comparing addresses relies on
    // Load returning the same clip object that the scene received for that path.
    EXPECT_EQ(sound.clip.Get(), &engine->assets().Load<AudioClip>("data/audio/Crash.json"));
    source.healthChanged.Invoke(Change(10, 8));
    EXPECT_EQ(sound.clip.Get(), &engine->assets().Load<AudioClip>("data/audio/Thud.json"));
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(FeedbackTest, AMethodWiredToAnEventPassingAnotherRecordFailsToLoad) {
    try {
        engine->scenes().LoadSceneNow("MiswiredFeedback");
        FAIL() << "the scene loaded";
    } catch (const LoadError& error) {
        // The whole text is compared, because it has to lead a scene's author to the file, object,
        // component, field and method at once.
        EXPECT_EQ(
            std::string(error.what()),
            "scenes/MiswiredFeedback.json: object 'Target': component FeedbackSource: field 'healthChanged': "
            "'InstantiateHitObject' takes a HitInfo, which this event does not pass (it passes a "
            "HealthChangeInfo)");
    }
}

} // namespace
} // namespace hf
