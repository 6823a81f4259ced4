/*
 * Pins down the camera's mapping between world and screen, and the choice of the main camera.
 * Every test uses a 1280 x 720 screen and builds its cameras from a position and Euler angles. The
 * mapping is checked first against known values for an unrotated camera, then by sending points to
 * the screen and back through tilted ones.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

namespace hf {
namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixes the expected values below: the centre is (640, 360) and the top edge is y = 720.
        Screen::Set(1280, 720);
    }
    Camera& MakeCamera(const Vector3& position, const Vector3& euler) {
        SceneObject& object = CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, FollowsTheScreenConventions) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    // z is the distance in front of the camera in world units, not a normalised depth; behind the
    // camera it turns negative.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // +x is screen-right, +y screen-up (origin bottom-left).
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 640.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 360.0f);
    // The top edge of a 60 degree view sits at tan(30) * depth.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, std::tan(30 * k_Deg2Rad) * 10, 10}).y, 720.0f, 1e-2f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);

    const Ray center = camera.ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::distance(center.direction, Axis::Forward), 0.0f, 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(center.origin.z, camera.nearClipPlane, 1e-5f);
    EXPECT_LT(camera.ScreenPointToRay({0, 0, 0}).direction.x, 0.0f);
    EXPECT_LT(camera.ScreenPointToRay({0, 0, 0}).direction.y, 0.0f);
}

TEST_F(CameraTest, RayAndProjectionRoundTrip) {
    // A tilted overhead camera, pitched down and turned, and a narrow one.
    struct Case {
        Vector3 position, euler;
        float fov;
    };
    const Case cases[] = {{{0, 15, -10}, {50, 20, 0}, 60}, {{3, 2, 1}, {10, -120, 0}, 30}};
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 6}, {-7, 0, 3}, {2, 5, -1}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.fieldOfView = c.fov;
        for (const Vector3& p : points) {
            const Vector3 screen = camera.WorldToScreenPoint(p);
            // Points behind the camera or nearer than the near plane have no usable screen
            // position; (4, 1, 6), for instance, lies behind the second camera.
            if (screen.z <= camera.nearClipPlane)
                continue;
            const Vector3 back = camera.ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
            const Ray ray = camera.ScreenPointToRay(screen);
            // The next step relies on this: only with a unit direction is the dot product a
            // distance along the ray.
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The foot of the perpendicular from p onto the ray; it coincides with p only if the
            // ray passes through p.
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_NEAR(glm::distance(ray.GetPoint(along), p), 0.0f, 1e-3f);
        }
    }
}

TEST_F(CameraTest, MainCameraIsTheEarliestEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(Camera::main(), &first);
    // No frame runs before the next check, so deactivation has to change the main camera at once.
    // Destroy below takes effect at the end of a frame and needs one.
    first.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    Destroy(second.sceneObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace hf
