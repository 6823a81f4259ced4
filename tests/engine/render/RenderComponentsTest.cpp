/*
 * Tests the components that feed the renderer, with a RenderSystem that has no window. Mesh
 * renderers are checked for which material they draw with, and renderers and trails for
 * registering with the system while active. Particles and trails are then driven by direct
 * Simulate calls, so that exact times decide the expected counts. Particles take a time step
 * there, trails an absolute time.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

class RenderComponentsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render = &engine->AddSystem<RenderSystem>();
    }
    // Belongs to the engine and is valid only as long as it.
    RenderSystem* render = nullptr;
};

TEST_F(RenderComponentsTest, ColourChangesUseAnOwnInstanceAndSharedSwapsDropIt) {
    Material shared, other;
    shared.color = Color::Red();
    auto& a = CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = CreateObject("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);
    // Asking for material() gives this renderer its own instance. The shared one keeps its colour,
    // and sharedMaterial() still returns it.
    a.material().color = Color::Blue();
    EXPECT_EQ(shared.color, Color::Red());
    EXPECT_EQ(a.drawnMaterial()->color, Color::Blue());
    EXPECT_EQ(b.drawnMaterial(), &shared);
    EXPECT_EQ(a.sharedMaterial(), &shared);
    a.SetSharedMaterial(&other);
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.drawnMaterial(), &other);
}

TEST_F(RenderComponentsTest, RenderersRegisterWhileEnabled) {
    SceneObject& object = CreateObject("Thing");
    object.AddComponent<MeshRenderer>();
    object.AddComponent<TrailRenderer>();
    Frames(1);
    EXPECT_EQ(render->meshRendererCount(), 1u);
    EXPECT_EQ(render->trailCount(), 1u);
    // Both counts must drop at once, without another frame.
    object.SetActive(false);
    EXPECT_EQ(render->meshRendererCount(), 0u);
    EXPECT_EQ(render->trailCount(), 0u);
}

TEST_F(RenderComponentsTest, ParticleStateWorksHeadlessWithoutSimulating) {
    auto& particles = CreateObject("Sparks").AddComponent<ParticleSystem>();
    Frames(1);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_TRUE(particles.isEmitting());
    Frames(30);
    EXPECT_EQ(particles.particleCount(), 0); // nothing draws it
    // Emission is a separate switch: turning it off leaves the system playing.
    particles.SetEmissionEnabled(false);
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_FALSE(particles.isEmitting());
    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    particles.Play();
    EXPECT_TRUE(particles.isPlaying());
}

TEST_F(RenderComponentsTest, ParticleSimulationEmitsByRateAndBurstsAndAgesOut) {
    auto& p = CreateObject("Sparks").AddComponent<ParticleSystem>();
    // Keeps the frame below from starting the system, so its clock begins at 0 with Play.
    p.playOnAwake = false;
    p.rateOverTime = 10.0f;
    p.startLifetime = 0.5f;
    p.duration = 1.0f;
    p.bursts = {{0.0f, 5}, {0.75f, 3}};
    Frames(1);
    p.Play();
    // The four steps bring the clock to 0.1, 0.55, 0.85 and 1.05, the last one 0.05 into the
    // second cycle. A particle's age counts from the end of the step that emitted it: the first
    // six are 0.45 old after the second step and still alive, and 0.75 old after the third, past
    // their lifetime of 0.5.
    p.Simulate(0.1f); // 1 by rate + the burst at 0
    EXPECT_EQ(p.particleCount(), 6);
    p.Simulate(0.45f); // 4.5 due by rate: 4 emitted, half a particle carried
    EXPECT_EQ(p.particleCount(), 6 + 4);
    p.Simulate(0.3f); // the first six age out; 3 by rate and the burst at 0.75
    EXPECT_EQ(p.particleCount(), 4 + 3 + 3);
    p.Simulate(0.2f); // the four age out; 2 by rate; the cycle wraps and the burst at 0 fires again
    EXPECT_EQ(p.particleCount(), 6 + 2 + 5);
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);

    p.SetEmissionEnabled(false);
    p.Simulate(1.0f);
    EXPECT_EQ(p.particleCount(), 0);
    p.SetEmissionEnabled(true);
    p.looping = false;
    // As long as the whole duration, so the step reaches the cycle's end wherever the clock stood.
    p.Simulate(1.0f);
    EXPECT_FALSE(p.isPlaying()); // one cycle, then stopped
}

TEST_F(RenderComponentsTest, TrailsRecordMovementAndForgetOldPoints) {
    auto& trail = CreateObject("Runner").AddComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.5f;
    trail.Simulate(0.0);
    trail.transform().SetPosition({0.2f, 0, 0});
    trail.Simulate(0.1); // too close to add
    trail.transform().SetPosition({1, 0, 0});
    // The object is now 1 unit from the recorded point, beyond the minimum of 0.5, so a second
    // point is added at time 0.2.
    trail.Simulate(0.2);
    EXPECT_EQ(trail.points().size(), 2u);
    // The first point is 1.05 s old and goes; the second is 0.85 s old and stays.
    trail.Simulate(1.05); // the first point is older than a second
    EXPECT_EQ(trail.points().size(), 1u);
    trail.Clear();
    // An emitting trail would record a new point on the next call, as the first call did when the
    // trail was empty.
    trail.emitting = false;
    trail.Simulate(1.1);
    EXPECT_TRUE(trail.points().empty());
}

} // namespace
} // namespace hf
