#pragma once

#include "EngineTest.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "framework/input/InputController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hf {

// An engine whose input comes from a scripted timeline, with an input controller whose
// gesture events are written down as "event:pointer" lines (pointer: m0, m1 for mouse
// buttons, t<finger> for touches, cursor, wheel, pinch).
class InputTestBase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = &engine->AddSystem<InputSystem>();
    }

    // A fresh engine and input, for table-driven tests that need one per case.
    void Restart() {
        StartEngine(HOLDFAST_TEST_FIXTURES);
        input = &engine->AddSystem<InputSystem>();
        events.clear();
        dragFrames.clear();
        wheel = 0.0f;
        pinchFrames = 0;
    }

    void Play(const std::string& json) {
        timeline = InputTimeline::Parse(nlohmann::json::parse(json), "test");
        input->AddSource(timeline);
    }

    InputController& AddController(SceneObject& object) {
        InputController& c = object.AddComponent<InputController>();
        auto record = [this](const char* name) {
            return
                [this, name](PointerActionInfo& p) { events.push_back(std::string(name) + ":" + Name(p)); };
        };
        c.pressed.Subscribe(record("pressed"));
        c.released.Subscribe(record("released"));
        c.tapped.Subscribe(record("tapped"));
        c.startedDrag.Subscribe(record("startedDrag"));
        c.startedHold.Subscribe(record("startedHold"));
        c.dragged.Subscribe([this](PointerActionInfo& p) { dragFrames.push_back(Name(p)); });
        c.spunWheel.Subscribe([this](WheelInfo w) { wheel += w.zoomAmount; });
        c.pinched.Subscribe([this](PinchInfo) { ++pinchFrames; });
        return c;
    }

    static std::string Name(const PointerInfo& p) {
        if (const auto* b = dynamic_cast<const MouseButtonInfo*>(&p))
            return fmt::format("m{}", b->mouseButtonId);
        if (const auto* t = dynamic_cast<const TouchInfo*>(&p))
            return fmt::format("t{}", t->touchId);
        return "cursor";
    }

    // Gesture lines only (drag frames, wheel and pinches are counted apart).
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    InputSystem* input = nullptr;
    InputTimeline timeline;
    std::vector<std::string> events;
    std::vector<std::string> dragFrames;
    float wheel = 0.0f;
    int pinchFrames = 0;
};

} // namespace hf
