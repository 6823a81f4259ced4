#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraRig.h"
#include "game/GameTest.h"
#include "game/ui/GameUI.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hf {
namespace {

// The first level played through its input path, as a player at the keyboard would.
class Level1InputTest : public GameTest {
protected:
    void Start(const char* json) {
        StartGame(HOLDFAST_ASSETS_DIR, 3);
        engine->AddSystem<InputSystem>().AddSource(timeline);
        timeline = InputTimeline::Parse(nlohmann::json::parse(json), "test");
        LoadScene("Level1");
        rig = Camera::main()->GetComponent<CameraRig>();
        ASSERT_NE(rig, nullptr);
    }

    InputTimeline timeline;
    CameraRig* rig = nullptr;
};

TEST_F(Level1InputTest, TheCameraNeverLeavesTheLevelWhilePanningAndZoomingPastItsLimits) {
    LogCapture log;
    Start(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
              {"t": 0.2, "type": "keyDown", "key": "A"}, {"t": 0.2, "type": "keyDown", "key": "S"},
              {"t": 0.5, "type": "scroll", "delta": 20},
              {"t": 3.0, "type": "keyUp", "key": "A"}, {"t": 3.0, "type": "keyUp", "key": "S"},
              {"t": 3.1, "type": "drag", "button": 1, "from": [640, 360], "to": [1200, 700], "duration": 3},
              {"t": 6.5, "type": "mouseMove", "position": [1279, 719]},
              {"t": 8.0, "type": "scroll", "delta": -40},
              {"t": 8.5, "type": "mouseMove", "position": [0, 0]},
              {"t": 10.0, "type": "mouseMove", "position": [640, 360]}])");
    const Rect map = rig->mapSize;
    const float w = static_cast<float>(Screen::width());
    float nearest = rig->zoomDist(), furthest = rig->zoomDist();
    Vector2 reachedMin(1e9f), reachedMax(-1e9f);
    for (int frame = 0; frame < 660; ++frame) {
        Frames(1);
        const Vector3 look = rig->lookPosition();
        ASSERT_TRUE(std::isfinite(look.x) && std::isfinite(look.z) && std::isfinite(rig->zoomDist()));
        nearest = std::min(nearest, rig->zoomDist());
        furthest = std::max(furthest, rig->zoomDist());
        reachedMin = glm::min(reachedMin, Vector2(look.x, look.z));
        reachedMax = glm::max(reachedMax, Vector2(look.x, look.z));
        // The gliding camera's bottom corners stay on the map (a little slack for the glide).
        for (const Vector3& corner : {rig->FloorPointUnder({0, 0}), rig->FloorPointUnder({w, 0})}) {
            ASSERT_GE(corner.x, map.xMin() - 1.0f) << "frame " << frame;
            ASSERT_LE(corner.x, map.xMax() + 1.0f) << "frame " << frame;
            ASSERT_GE(corner.z, map.yMin() - 1.0f) << "frame " << frame;
        }
    }
    // The zoom went past both limits and sprang back.
    EXPECT_LT(nearest, rig->nearestZoom);
    EXPECT_GT(furthest, rig->furthestZoom);
    EXPECT_LE(rig->zoomDist(), rig->furthestZoom + 1e-3f);
    // The pans reached the bounds on every side they pushed against.
    EXPECT_LT(reachedMin.x, -20.0f);
    EXPECT_LT(reachedMin.y, -20.0f);
    EXPECT_GT(reachedMax.x, 20.0f);
    EXPECT_GT(reachedMax.y, 2.0f); // close in, the top of the view reaches the far edge early
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Level1InputTest, EscapePausesTheLevel) {
    Start(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
              {"t": 0.5, "type": "keyDown", "key": "Escape"},
              {"t": 0.55, "type": "keyUp", "key": "Escape"},
              {"t": 1.0, "type": "keyDown", "key": "D"}])");
    GameUI& ui = *GameUI::instance();
    Seconds(0.6);
    EXPECT_EQ(ui.state(), GameUI::State::Paused);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
    const double simulated = engine->time().time;
    const Vector3 look = rig->lookPosition();
    Seconds(1.0);
    EXPECT_EQ(engine->time().time, simulated); // nothing moves while paused
    EXPECT_EQ(rig->lookPosition(), look);      // the held key pans nothing

    ui.Unpause(); // the pause screen's resume
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_GT(rig->lookPosition().x, look.x);
}

} // namespace
} // namespace hf
