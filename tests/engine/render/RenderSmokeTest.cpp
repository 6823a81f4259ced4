/*
 * Renders a small scene with a real window and compares the saved screenshot with the camera's own
 * projection. One frame is drawn, the cube's centre is projected to screen coordinates, and a
 * second frame is saved as a PNG. After the engine has shut down, the picture is loaded and
 * sampled: it must not be blank, it must be red where the cube was projected, and it must show
 * background in a corner.
 */
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace hf {
namespace {

// Draws a real frame through the window and checks the saved picture. Runs under
// Xvfb in CI (see CMakeLists.txt); without any display it is skipped.
TEST(RenderSmoke, RedCubeShowsAtItsProjectedCentre) {
    std::unique_ptr<Window> window = Window::Open({"render test", 320, 240, false, false, false});
    if (!window)
        GTEST_SKIP() << "no display";
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "hf_render_smoke.png";
    // A picture left by an earlier run must not pass for this one.
    std::filesystem::remove(png);

    // Declared outside the block because it is compared after the engine and camera are gone.
    Vector3 projected;
    {
        EngineConfig config;
        config.assetsRoot = HOLDFAST_TEST_FIXTURES;
        Engine engine(config);
        engine.AddSystem<InputSystem>().AddSource(*window);
        RenderSystem& render = engine.AddSystem<RenderSystem>(window.get());

        SceneObject& cameraObject = CreateObject("Camera");
        cameraObject.transform().SetPosition({1, 2, -3});
        cameraObject.transform().SetEulerAngles({15, -10, 0});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.backgroundColor = Color(0.1f, 0.1f, 0.4f);
        CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
        Material red;
        red.color = Color::Red();
        // Without lighting the cube's colour does not depend on the sun's angle, so fixed limits
        // can be used below.
        red.lit = false;
        SceneObject& cube = CreateObject("Cube");
        // Six units ahead but off the view's axis, so a projection that always gave the middle of
        // the screen would not be enough.
        cube.transform().SetPosition(cameraObject.transform().position() +
                                     cameraObject.transform().forward() * 6.0f + Vector3(0.8f, -0.4f, 0));
        cube.AddComponent<MeshRenderer>().SetSharedMaterial(&red);

        engine.Frame(1.0f / 60.0f);
        window->Present();
        projected = camera.WorldToScreenPoint(cube.transform().position());
        // Requested before the second frame, which is the one that gets saved.
        render.RequestScreenshot(png);
        engine.Frame(1.0f / 60.0f);
        window->Present();
    }

    int w = 0, h = 0, channels = 0;
    // The 3 asks for RGB whatever the file holds, which the pixel step of 3 in `at` relies on.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << png;
    ASSERT_EQ(w, Screen::width());
    ASSERT_EQ(h, Screen::height());
    // Takes screen coordinates with y = 0 at the bottom: in a picture 240 rows high, y = 0 reads
    // row 239.
    auto at = [&](int x, int y) {
        return pixels + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
    }; // PNG rows run top-down
    // Counts samples, taken every seventh pixel both ways, whose red and blue together differ from
    // the bottom-left pixel by more than 30.
    int distinct = 0;
    const unsigned char* first = at(0, 0);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7)
            distinct += std::abs(at(x, y)[0] - first[0]) + std::abs(at(x, y)[2] - first[2]) > 30;
    EXPECT_GT(distinct, 10) << "the picture is blank";

    const unsigned char* centre = at(static_cast<int>(projected.x), static_cast<int>(projected.y));
    EXPECT_GT(centre[0], 180);
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);
    const unsigned char* corner = at(2, 2);
    EXPECT_LT(corner[0], 120); // background, not cube
    // `centre`, `corner` and `first` point into this buffer, so it is freed last.
    stbi_image_free(pixels);
}

} // namespace
} // namespace hf
