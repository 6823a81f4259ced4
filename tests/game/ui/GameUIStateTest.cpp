#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/Camera.h"
#include "framework/camera/CameraRig.h"
#include "framework/input/InputController.h"
#include "game/GameTest.h"
#include "game/ui/GameUI.h"
#include "game/ui/TowerDefenseInputSchemeSwitcher.h"
#include "game/ui/TowerDefenseKeyboardMouseInput.h"
#include "game/ui/TowerDefenseTouchInput.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace hf {
namespace {

using State = GameUI::State;
using Changes = std::vector<std::pair<State, State>>;

// Resumes a paused game when Escape goes down, as the pause screen does; it updates
// before the game camera's schemes.
class EscapeResumes : public Component {
protected:
    void Update() override {
        if (GameUI::instanceExists() && GameUI::instance()->state() == State::Paused &&
            Input::GetKeyDown(KeyCode::Escape))
            GameUI::instance()->Unpause();
    }
};

// The game camera's object in code: the UI state machine, the input controller, the rig
// and the two level schemes with their switcher.
class GameUIStateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        input = &engine->AddSystem<InputSystem>();
        scene().CreateObject("pause screen").AddComponent<EscapeResumes>();
        SceneObject& object = scene().CreateObject("camera", nullptr, false);
        object.transform().SetPosition({0, 30, -30});
        object.transform().SetEulerAngles({50, 0, 0});
        object.AddComponent<Camera>();
        object.AddComponent<InputController>();
        rig = &object.AddComponent<CameraRig>();
        ui = &object.AddComponent<GameUI>();
        mouse = &object.AddComponent<TowerDefenseKeyboardMouseInput>();
        touch = &object.AddComponent<TowerDefenseTouchInput>();
        mouse->cameraRig.Reset(rig);
        touch->cameraRig.Reset(rig);
        object.AddComponent<TowerDefenseInputSchemeSwitcher>();
        object.SetActive(true);
        ui->stateChanged.Subscribe([this](State from, State to) { changes.emplace_back(from, to); });
    }

    void Play(const char* json) {
        timeline = InputTimeline::Parse(nlohmann::json::parse(json), "test");
        input->AddSource(timeline);
    }

    float timeScale() const { return engine->time().timeScale; }

    InputSystem* input = nullptr;
    InputTimeline timeline;
    CameraRig* rig = nullptr;
    GameUI* ui = nullptr;
    TowerDefenseKeyboardMouseInput* mouse = nullptr;
    TowerDefenseTouchInput* touch = nullptr;
    Changes changes;
};

TEST_F(GameUIStateTest, PausingAndGameOverFreezeTimeAndOnlyRealChangesAreReported) {
    EXPECT_EQ(ui->state(), State::Normal);
    ui->Unpause(); // already there: no event, the time scale untouched
    EXPECT_TRUE(changes.empty());
    ui->Pause();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    ui->Pause();
    ui->GameOver(); // from a pause, the time scale goes to 1 and back to 0
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    ui->Unpause();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(changes, (Changes{{State::Normal, State::Paused},
                                {State::Paused, State::GameOver},
                                {State::GameOver, State::Normal}}));

    // A level left while paused does not leave the next one frozen.
    ui->Pause();
    DestroyImmediate(ui->sceneObject());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(GameUI::instanceExists());
}

TEST_F(GameUIStateTest, EscapePausesAndNoSchemeListensUntilTheGameResumes) {
    Play(R"([{"t": 0.1, "type": "mouseMove", "position": [640, 360]},
             {"t": 0.3, "type": "keyDown", "key": "Escape"},
             {"t": 0.35, "type": "keyUp", "key": "Escape"},
             {"t": 0.5, "type": "touchBegin", "finger": 0, "position": [600, 300]},
             {"t": 0.6, "type": "touchEnd", "finger": 0, "position": [600, 300]},
             {"t": 0.8, "type": "keyDown", "key": "Escape"},
             {"t": 0.85, "type": "keyUp", "key": "Escape"},
             {"t": 1.2, "type": "keyDown", "key": "Back"}])");
    Seconds(0.2);
    EXPECT_TRUE(mouse->enabled());
    Seconds(0.2);
    EXPECT_EQ(ui->state(), State::Paused);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(mouse->enabled());
    Seconds(0.3); // a touch while paused switches nothing on
    EXPECT_FALSE(touch->enabled());
    EXPECT_FALSE(mouse->enabled());

    // The pause screen takes this Escape; the scheme it switches back on must not
    // pause again in the same frame.
    Seconds(0.2);
    EXPECT_EQ(ui->state(), State::Normal);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(mouse->enabled());
    EXPECT_FALSE(touch->enabled());

    Seconds(0.4); // the device's back key pauses too
    EXPECT_EQ(ui->state(), State::Paused);
    EXPECT_EQ(changes, (Changes{{State::Normal, State::Paused},
                                {State::Paused, State::Normal},
                                {State::Normal, State::Paused}}));
}

} // namespace
} // namespace hf
