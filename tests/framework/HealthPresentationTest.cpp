/*
 * Checks what a player sees and hears when a unit is hurt, healed or killed: the health bar, the
 * sounds and a pooled death effect. The fixture loads a scene in which these parts are already
 * wired together, and the tests then drive the unit's health and look at the scene objects that
 * react. The last test builds its own engine to check a particle effect replayed at intervals
 * while game time stands still.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/DeathEffect.h"
#include "framework/FrameworkTypes.h"
#include "framework/HealthVisualizer.h"
#include "framework/IntervalParticleSystemPlayer.h"
#include "framework/PoolManager.h"
#include "framework/action/HitObject.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

// Stands in the scene as a listener for hits and keeps the point of each one, so a test can tell
// that the wiring in the scene file delivered the record.
class RecordedHit : public HitObject {
public:
    void SetHitInfo(const HitInfo& hitInfo) override { points.push_back(hitInfo.damagePoint()); }
    std::vector<Vector3> points;
};

// A damageable unit with a listener wired in the scene file, a death effect and a health bar.
class HealthPresentationTest : public EngineTest {
protected:
    void SetUp() override {
        // The types are registered before the scene loads, because the loader has to find each
        // component type by its name.
        RegisterAudioTypes();
        RegisterRenderTypes();
        RegisterFrameworkTypes();
        TypeRegistry::Get().RegisterComponent<RecordedHit>("RecordedHit");
        EngineTest::SetUp();
        engine->scenes().LoadSceneNow("HealthPresentation");
        Frames(1);
        unit = scene().Find("Unit")->GetComponent<DamageableBehaviour>();
        bar = scene().Find("Unit/Bar")->GetComponent<HealthVisualizer>();
    }

    float FillScale() { return scene().Find("Unit/Bar/Fill")->transform().localScale().x; }
    float EmptyScale() { return scene().Find("Unit/Bar/Empty")->transform().localScale().x; }
    bool BarShown() const { return bar->sceneObject().activeSelf(); }

    DamageableBehaviour* unit = nullptr;
    HealthVisualizer* bar = nullptr;
};

TEST_F(HealthPresentationTest, TheBarHidesAtFullHealthAndNeverTurnsInsideOutAboveIt) {
    // An update at full health hides the bar straight away, with no frame needed in between.
    bar->UpdateHealth(1.0f);
    EXPECT_FALSE(BarShown());

    unit->TakeDamage(4, Vector3(0), nullptr);
    EXPECT_TRUE(BarShown());
    // The unit has 10 health, so 4 damage leaves 6: the two parts scale to 0.6 and 0.4 and always
    // share the whole bar.
    EXPECT_FLOAT_EQ(FillScale(), 0.6f);
    EXPECT_FLOAT_EQ(EmptyScale(), 0.4f);
    Frames(1); // facing the camera: its forward is against the camera's
    Transform& camera = scene().Find("Camera")->transform();
    // Both directions have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(bar->transform().forward(), -camera.forward()), 1.0f, 1e-4f);
    camera.SetEulerAngles({25.0f, 140.0f, 0.0f}); // the view turns: the bar turns with it
    Frames(1);
    EXPECT_NEAR(glm::dot(bar->transform().forward(), -camera.forward()), 1.0f, 1e-4f);
    // The up directions must agree as well, otherwise the bar could face the camera and still be
    // rolled or upright in the world under a tilted view.
    EXPECT_NEAR(glm::dot(bar->transform().up(), camera.up()), 1.0f, 1e-4f);

    unit->configuration.IncreaseHealth(4);
    EXPECT_FALSE(BarShown());

    // Above the maximum (bought health on a tower): full, not a negative empty part.
    unit->configuration.SetHealth(15);
    // 15 / 10 is 1.5, which is held at 1. Unclamped, the empty part would get a scale of -0.5 and
    // be drawn inside out.
    EXPECT_FLOAT_EQ(FillScale(), 1.0f);
    EXPECT_FLOAT_EQ(EmptyScale(), 0.0f);
    EXPECT_FALSE(BarShown());
    bar->showWhenFull = true;
    // This health change gives the bar an update in which the new setting can show it, although
    // health is exactly full.
    unit->configuration.SetHealth(10);
    EXPECT_TRUE(BarShown());

    unit->Kill();
    EXPECT_FLOAT_EQ(FillScale(), 0.0f);
    EXPECT_FLOAT_EQ(EmptyScale(), 1.0f);
}

TEST_F(HealthPresentationTest, SceneWiredListsGetTheRecordsAndADeathLeavesAPooledEffect) {
    unit->TakeDamage(3, Vector3(1, 2, 3), nullptr);
    const RecordedHit* mark = scene().FindObjectOfType<RecordedHit>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->points, (std::vector<Vector3>{Vector3(1, 2, 3)}));
    const AudioSource& hurt = *scene().Find("Hurt Sound")->GetComponent<AudioSource>();
    // Comparing addresses works because loading the same path again gives the same clip object.
    EXPECT_EQ(hurt.clip.Get(), &engine->assets().Load<AudioClip>("data/audio/Thud.json"));
    EXPECT_FALSE(scene().Find("Death Sound")->GetComponent<AudioSource>()->isPlaying());

    // Taken before the lethal hit, so the effect is compared with the place where the unit stood
    // when it died.
    const Vector3 where = unit->transform().position();
    // With the 3 from the first hit this makes 10, exactly the unit's health, and kills it.
    unit->TakeDamage(7, Vector3(0), nullptr);
    EXPECT_TRUE(scene().Find("Death Sound")->GetComponent<AudioSource>()->isPlaying());
    std::vector<ParticleSystem*> effects;
    scene().Find("Pools")->GetComponentsInChildren(effects);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0]->isPlaying());
    EXPECT_EQ(effects[0]->transform().position(), where + Vector3(0, 1, 0));
    EXPECT_NE(effects[0]->GetComponent<Poolable>()->pool, nullptr);

    // Without a template a death shows nothing and raises nothing.
    LogCapture log;
    scene().Find("Plain Unit")->GetComponent<DamageableBehaviour>()->Kill();
    effects.clear();
    scene().Find("Pools")->GetComponentsInChildren(effects, true);
    // The one effect counted is still that of the first death.
    EXPECT_EQ(effects.size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(ScenePresentation, AnIntervalPlayerReplaysOnRealTimeAlsoWhilePaused) {
    RegisterRenderTypes();
    RegisterFrameworkTypes();
    EngineConfig config;
    config.assetsRoot = HOLDFAST_TEST_FIXTURES;
    Engine engine(config);
    // Created inactive so that playOnAwake is off before the effect wakes; otherwise it could
    // start by itself and count as a replay.
    SceneObject& object = engine.scenes().activeScene().CreateObject("Fountain", nullptr, false);
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.playOnAwake = false;
    auto& player = object.AddComponent<IntervalParticleSystemPlayer>();
    player.interval = 2.0f;
    object.SetActive(true);
    engine.RunFrames(200); // nothing assigned: nothing happens
    EXPECT_FALSE(effect.isPlaying());

    player.particleSystemToPlay.Reset(&effect);
    // Game time stops here, so any replay from now on must be timed by the real clock.
    Time::Get().timeScale = 0.0f;
    std::vector<double> starts;
    // 420 frames are about 7 s at 60 frames a second, enough for starts near 0, 2, 4 and 6 s.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        engine.RunFrames(1);
        if (effect.isPlaying()) {
            starts.push_back(Time::Get().realtimeSinceStartup);
            // Stopping the effect at once makes the next frame in which it plays a new start, so
            // no start is recorded twice.
            effect.Stop();
        }
    }
    // Overdue when assigned, so it starts at once, then every 2 s.
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 2.0, 0.02);
}

} // namespace
} // namespace hf
