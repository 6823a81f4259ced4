#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

#include <functional>

namespace hf {

// A running engine with the UI system, a 1280 x 720 screen and one root canvas.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Set(1280, 720);
        Input::state().Clear();
        ui = &engine->AddSystem<UiSystem>();
        SceneObject& root = CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::state().Clear();
        Screen::Set(1280, 720);
        EngineTest::TearDown();
    }

    // An element under `parent` (the canvas by default) with fixed anchors.
    RectTransform& Element(const char* name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                           Transform* parent = nullptr) {
        SceneObject& object = CreateObject(name, parent ? parent : &canvas->transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    // An element that catches the pointer.
    RectTransform& Panel(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rect = Element(name, {0, 0}, {0, 0}, position, size, parent);
        rect.sceneObject().AddComponent<Image>();
        return rect;
    }

    // One frame whose input is set by `feed` after the previous frame's presses are cleared.
    void Step(const std::function<void(InputState&)>& feed = {}) {
        Input::state().BeginFrame();
        if (feed)
            feed(Input::state());
        Frames(1);
    }
    void MouseTo(Vector2 p) {
        Step([&](InputState& in) { in.SetMousePosition(p); });
    }
    void MouseButton(bool down) {
        Step([&](InputState& in) { in.SetMouseButton(0, down); });
    }

    UiSystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace hf
