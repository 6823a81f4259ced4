#include "PhysicsTest.h"

namespace hf {
namespace {

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, DynamicBodyFollowsTheParabola) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    const Vector3 start{0, 50, 0}, v0{3, 5, -2};
    Rigidbody& body = Projectile(start, 0.1f, v0);
    const float dt = engine->time().fixedDeltaTime;
    for (int step = 1; step <= 60; ++step) {
        Frames(1);
        const float t = step * dt;
        const Vector3 expected = start + v0 * t + 0.5f * Physics::gravity() * t * t;
        // A step-wise integrator runs ahead of the curve by g·dt·t/2 at most.
        ASSERT_NEAR(glm::length(body.position() - expected), 0.0f, 0.5f * 9.81f * dt * t + 1e-3f) << step;
    }
    EXPECT_NEAR(body.velocity().y, v0.y - 9.81f, 1e-2f);
}

TEST_F(BodiesTest, GravitySettingsApply) {
    Rigidbody& floating = Projectile({0, 0, 0}, 0.1f, {1, 0, 0});
    floating.SetUseGravity(false);
    Physics::SetGravity({0, 0, 5});
    Rigidbody& pushed = Projectile({10, 0, 0}, 0.1f, {0, 0, 0});
    Seconds(1);
    EXPECT_NEAR(glm::length(floating.position() - Vector3(1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(pushed.velocity().z, 5.0f, 1e-2f);
    EXPECT_NEAR(pushed.position().y, 0.0f, 1e-4f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    SceneObject& pusher = Object("pusher", {0, 0, 0});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    WithCollider<BoxCollider>(pusher).SetSize({1, 1, 1});
    Rigidbody& box = Projectile({1.2f, 0, 0}, 0.25f, {0, 0, 0});
    box.SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        pusher.transform().Translate({0.05f, 0, 0}, Space::World);
        Frames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.5f, 1e-4f); // not moved by the contact
    EXPECT_GT(box.position().x, 2.0f - 0.05f);                 // pushed ahead of it
}

TEST_F(BodiesTest, VelocityAndPoseCanBeSetWhileSimulated) {
    Rigidbody& body = Projectile({0, 0, 0}, 0.1f, {0, 0, 0});
    body.SetUseGravity(false);
    Frames(1);
    body.SetPosition({5, 0, 0});
    body.SetVelocity({0, 0, 6});
    Seconds(0.5);
    EXPECT_NEAR(glm::length(body.position() - Vector3(5, 0, 3)), 0.0f, 0.11f);
    EXPECT_NEAR(body.velocity().z, 6.0f, 1e-4f);
    body.SetIsKinematic(true);
    Frames(5);
    EXPECT_NEAR(glm::length(body.position() - Vector3(5, 0, 3)), 0.0f, 0.11f); // kinematic: no longer moves
}

// Pooled bodies leave and come back every life, keeping their place in the world while
// away; one destroyed leaves its place to the next new body.
TEST_F(BodiesTest, BodiesAwayComeBackAsTheyAreSetAndGoneOnesLeaveNothingBehind) {
    Rigidbody& pooled = Projectile({0, 0, 0}, 0.1f, {2, 0, 0});
    pooled.SetUseGravity(false);
    Seconds(0.5);
    pooled.sceneObject().SetActive(false);
    Rigidbody& gone = Projectile({0, 5, 0}, 0.1f, {0, 0, -4});
    Frames(3);
    Destroy(gone.sceneObject());
    Frames(1);

    // Away, it was made kinematic: it comes back following its transform.
    pooled.SetIsKinematic(true);
    pooled.sceneObject().SetActive(true);
    const Vector3 resumed = pooled.position();
    EXPECT_NEAR(resumed.x, 1.0f, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(glm::length(pooled.position() - resumed), 0.0f, 1e-4f);

    // A new body starts afresh, whatever the destroyed one left.
    Rigidbody& fresh = Projectile({0, 10, 0}, 0.1f, {0, 0, 1});
    fresh.SetUseGravity(false);
    Seconds(0.5);
    EXPECT_NEAR(glm::length(fresh.position() - Vector3(0, 10, 0.5f)), 0.0f, 0.02f);

    // Dynamic again, the pooled body moves under its own velocity once more.
    pooled.SetIsKinematic(false);
    pooled.SetVelocity({0, 0, 2});
    Seconds(0.5);
    EXPECT_NEAR(glm::length(pooled.position() - (resumed + Vector3(0, 0, 1))), 0.0f, 0.05f);
}

} // namespace
} // namespace hf
