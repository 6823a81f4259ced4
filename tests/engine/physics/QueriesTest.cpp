/*
 * Checks the physics queries: ray and sphere casts, overlaps, closest points and rays against a
 * single collider. Two boxes stand in line on the z axis on different layers, so a cast from the
 * origin shows by its hit which filter applied. Other tests place their own shapes away from that
 * axis. The queries follow straight after a change to a collider, with no frame stepped in
 * between, so they also require that moves, resizes and switching off count at once.
 */
#include "PhysicsTest.h"

#include <array>

namespace hf {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The boxes keep their default size, one unit a side as the expected hits show, so their
        // front faces lie at z = 4.5 and z = 9.5.
        near = &WithCollider<BoxCollider>(Object("near", {0, 0, 5}, 8));
        far = &WithCollider<BoxCollider>(Object("far", {0, 0, 10}, 9));
    }
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
};

TEST_F(QueriesTest, CastsHonourMasksAndDistance) {
    struct Case {
        const char* name;
        float radius; // 0: thin ray
        std::uint32_t mask;
        // For a sphere cast this limits how far the centre travels, not how far the front of the
        // sphere reaches.
        float maxDistance;
        Collider* expected;
        // A sphere of radius 0.5 stops with its centre at 4.0, half a unit short of the face at
        // 4.5. That is why a limit of 3.5 finds nothing.
        float distance;
    };
    const Case cases[] = {
        {"ray, all layers", 0, Layers::k_All, k_UnlimitedDistance, near, 4.5f},
        {"ray, far layer only", 0, Layers::Mask(9), k_UnlimitedDistance, far, 9.5f},
        {"ray, short", 0, Layers::k_All, 4.0f, nullptr, 0},
        {"ray, empty mask", 0, 0, k_UnlimitedDistance, nullptr, 0},
        {"sphere, all layers", 0.5f, Layers::k_All, k_UnlimitedDistance, near, 4.0f},
        {"sphere, far layer only", 0.5f, Layers::Mask(9), 100.0f, far, 9.0f},
        {"sphere, short", 0.5f, Layers::k_All, 3.5f, nullptr, 0},
    };
    // The direction has length 2 on purpose: distances are expected in world units, so the near
    // face must come out as 4.5 and not as 2.25 direction lengths.
    const Ray ray{{0, 0, 0}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = c.radius > 0 ? Physics::SphereCast(ray, c.radius, hit, c.maxDistance, c.mask)
                                        : Physics::Raycast(ray, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss leaves nothing to compare, so the hit is read only after a success.
        if (!found)
            continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // The point lies on the face that was touched, so it is the same for rays and spheres even
        // though their distances differ.
        EXPECT_NEAR(hit.point.z, c.expected == near ? 4.5f : 9.5f, 1e-3f);
    }
}

TEST_F(QueriesTest, TriggersCanBeLeftOutOfQueries) {
    near->SetIsTrigger(true);
    RaycastHit hit;
    // With no further arguments a query reports triggers too; only the explicit Ignore below lets
    // the ray pass through to the far box.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, near);
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, k_UnlimitedDistance, Layers::k_All,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(QueriesTest, MovedAndResizedStaticCollidersTakeEffect) {
    // A flat box, as a placement grid resizes its own at creation.
    BoxCollider& grid = WithCollider<BoxCollider>(Object("grid", {20, 0, 0}));
    grid.SetSize({4, 0, 2});
    // The centre offset puts the object's position at a corner: the box covers x from 20 to 24 and
    // z from 0 to 2, so x = 23.5 hits and 24.5 misses.
    grid.SetCenter({2, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{23.5f, 5, 1.5f}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, &grid);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-2f);
    EXPECT_FALSE(Physics::Raycast({{24.5f, 5, 1.5f}, {0, -1, 0}}, hit));

    // Scale stretches the centre offset as well as the size, so the corner stays at x = 20 while
    // the far edge moves to 28.
    grid.transform().SetLocalScale({2, 1, 2}); // now 8 x 4 from x = 20
    EXPECT_TRUE(Physics::Raycast({{27.5f, 5, 3.5f}, {0, -1, 0}}, hit));
    // The box now covers x from 30 to 38, so the ray that just hit at 27.5 must miss, which shows
    // that the old place was given up.
    grid.transform().SetPosition({30, 0, 0});
    EXPECT_FALSE(Physics::Raycast({{27.5f, 5, 3.5f}, {0, -1, 0}}, hit));
    EXPECT_TRUE(Physics::Raycast({{37.5f, 5, 3.5f}, {0, -1, 0}}, hit));
}

TEST_F(QueriesTest, OverlapFillsTheBufferAndStops) {
    for (int i = 0; i < 5; ++i)
        WithCollider<SphereCollider>(Object("crowd", {-20.0f + i * 0.5f, 0, 0}, 10)).SetRadius(0.2f);
    std::array<Collider*, 3> small{};
    // The count returned is what was written, not how many shapes matched: five spheres are in
    // reach but the buffer holds three. Which three is left open, so only their names are checked.
    EXPECT_EQ(Physics::OverlapSphere({-19, 0, 0}, 3.0f, small), 3u);
    for (Collider* c : small)
        EXPECT_EQ(c->sceneObject().name(), "crowd");
    std::array<Collider*, 8> large{};
    EXPECT_EQ(Physics::OverlapSphere({-19, 0, 0}, 3.0f, large), 5u);
    // The near box is on layer 8 but far out of reach, and the crowd is on layer 10, so nothing
    // passes both tests.
    EXPECT_EQ(Physics::OverlapSphere({-19, 0, 0}, 3.0f, large, Layers::Mask(8)), 0u);
    // Real shapes: the sphere at -20 is 0.2 wide, so a probe 0.35 off its surface misses.
    EXPECT_EQ(Physics::OverlapSphere({-20.7f, 0.3f, 0}, 0.3f, large), 0u);
    // The centres are 0.3 apart and the radii add up to 0.35, so this one touches; the next
    // sphere, at -19.5, is 0.8 away.
    EXPECT_EQ(Physics::OverlapSphere({-20.3f, 0, 0}, 0.15f, large), 1u);
}

TEST_F(QueriesTest, ASwitchedOffColliderLeavesQueriesAndComesBackAsItIsThen) {
    SphereCollider& ball = WithCollider<SphereCollider>(Object("ball", {-20, 0, 0}, 10));
    ball.SetRadius(0.2f);
    std::array<Collider*, 4> found{};
    RaycastHit hit;
    // Switching off the object, not the collider itself, is enough to take the shape out of
    // overlaps and casts.
    ball.sceneObject().SetActive(false);
    EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 0.5f, found), 0u);
    EXPECT_FALSE(Physics::Raycast({{-20, 5, 0}, {0, -1, 0}}, hit));

    // Moved and resized while off; another collider of its layer comes meanwhile.
    ball.transform().SetPosition({-30, 0, 0});
    ball.SetRadius(1.0f);
    SphereCollider& other = WithCollider<SphereCollider>(Object("other", {-40, 0, 0}, 10));
    other.SetRadius(0.2f);
    ball.sceneObject().SetActive(true);
    EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 0.5f, found), 0u);
    // The probe reaches in to about x = -30.85. Only the new radius of 1, which extends to -31,
    // can meet it; the old 0.2 would end at -30.2.
    ASSERT_EQ(Physics::OverlapSphere({-30.9f, 0, 0}, 0.05f, found), 1u);
    EXPECT_EQ(found[0], &ball);
    ASSERT_TRUE(Physics::Raycast({{-30.8f, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, &ball);
    // Ensures that bringing the ball back did not mix up which shape belongs to which collider on
    // the shared layer.
    ASSERT_EQ(Physics::OverlapSphere({-40, 0, 0}, 0.1f, found), 1u);
    EXPECT_EQ(found[0], &other);
}

TEST_F(QueriesTest, ClosestPointOnBoxAndSphere) {
    SceneObject& boxObject = Object("box", {10, 0, 0});
    boxObject.transform().SetEulerAngles({0, 90, 0});
    BoxCollider& box = WithCollider<BoxCollider>(boxObject);
    // The box therefore covers x from 8 to 12 and both y and z from -1 to 1, so a point at x = 20
    // is brought back to x = 12.
    box.SetSize({2, 2, 4}); // turned: 4 along x, 2 along z
    SceneObject& sphereObject = Object("sphere", {0, 20, 0});
    sphereObject.transform().SetLocalScale({2, 2, 2});
    SphereCollider& sphere = WithCollider<SphereCollider>(sphereObject);
    // The scale of 2 doubles both the centre offset and the default radius of 0.5.
    sphere.SetCenter({0, 1, 0}); // world centre (0, 22, 0), radius 1

    struct Case {
        const Collider* collider;
        Vector3 point, expected;
    } const cases[] = {
        {&box, {20, 0.5f, 0}, {12, 0.5f, 0}},       {&box, {10, 5, 5}, {10, 1, 1}},
        {&box, {10.5f, 0, 0.5f}, {10.5f, 0, 0.5f}}, // inside
        {&sphere, {0, 30, 0}, {0, 23, 0}},          {&sphere, {5, 22, 0}, {1, 22, 0}},
        {&sphere, {0, 22.5f, 0}, {0, 22.5f, 0}}, // inside
    };
    for (const Case& c : cases) {
        // A point inside the shape is expected back unchanged, not pushed out to the surface.
        const Vector3 p = Physics::ClosestPoint(*c.collider, c.point);
        EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-4f)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST_F(QueriesTest, MeshColliderIsHitOnItsTriangles) {
    SceneObject& terrain = Object("terrain", {0, -1, 0});
    MeshCollider& mesh = terrain.AddComponent<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2 and are wound so that the cross
    // product of their edges points up, towards the falling ray.
    mesh.SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{30, 10, -30}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Physics::ClosestPoint(mesh, {30, 10, -30}) - Vector3(30, -1, -30)), 0.0f, 1e-4f);
    // One vertex cannot serve indices 1 and 2, so the mesh must be refused with an exception.
    EXPECT_THROW(mesh.SetMesh({{0, 0, 0}}, {0, 1, 2}), ArgumentError);
}

TEST_F(QueriesTest, RayAgainstOneCollider) {
    RaycastHit hit;
    EXPECT_TRUE(far->Raycast({{0, 0, 0}, {0, 0, 1}}, hit)); // the nearer box is not in the way
    EXPECT_EQ(hit.collider, far);
    // The front face is 9.5 away, beyond the limit of 5.
    EXPECT_FALSE(far->Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 5.0f));
}

} // namespace
} // namespace hf
