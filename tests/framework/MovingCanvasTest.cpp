#include "framework/MovingCanvas.h"

#include "EngineTest.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

namespace hf {
namespace {

class MovingCanvasTest : public EngineTest {
protected:
    void TearDown() override {
        Screen::Set(1280, 720);
        EngineTest::TearDown();
    }
};

TEST_F(MovingCanvasTest, ThePanelFollowsThePointButStaysOnTheScreen) {
    Screen::Set(1280, 720);
    SceneObject& object = scene().CreateObject("panel");
    object.AddComponent<Canvas>();
    MovingCanvas& moving = object.AddComponent<MovingCanvas>();
    EXPECT_FALSE(moving.canvasEnabled()); // off until its user shows it
    SceneObject& content = scene().CreateObject("content", &object.transform());
    RectTransform& rect = content.AddComponent<RectTransform>();
    rect.sizeDelta = {200.0f, 100.0f};
    moving.content.Reset(&rect);
    moving.offset = {10.0f, 5.0f};

    const struct {
        Vector3 point, expected;
    } cases[] = {
        {{400, 300, 2}, {410, 305, 2}},
        {{1275, 710, 0}, {1180, 670, 0}}, // right and top edges on the screen's
        {{-40, -40, 0}, {100, 50, 0}},    // left and bottom edges at 0
    };
    for (const auto& c : cases) {
        moving.TryMove(c.point);
        EXPECT_EQ(object.transform().position(), c.expected);
    }
    Screen::Set(150, 720); // narrower than the panel: the right edge wins
    moving.TryMove({75, 300, 0});
    EXPECT_EQ(object.transform().position().x, 50.0f);
}

} // namespace
} // namespace hf
