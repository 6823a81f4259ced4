#pragma once

#include "engine/core/Event.h"
#include "framework/Singleton.h"
#include "framework/input/PointerInfo.h"

#include <memory>
#include <vector>

namespace hf {

struct Touch;

// The one place that reads pointer devices: it turns the mouse and touches into pointer
// records and gesture events (press, release, tap, drag, hold, wheel, pinch, cursor
// movement), once per frame. Gesture timing is real time, so it works while paused.
class InputController : public Singleton<InputController> {
public:
    static constexpr float k_FlickAccumulationFactor = 0.8f;

    float dragThresholdTouch = 5.0f; // pixels of path; reached at or above
    float dragThresholdMouse = 0.0f; // pixels of path; passed strictly above
    float tapTime = 0.2f;
    float holdTime = 0.8f;
    float mouseWheelSensitivity = 1.0f;
    int trackMouseButtons = 2;
    float flickThreshold = 2.0f; // pixels per frame

    Event<PointerActionInfo&> pressed;
    Event<PointerActionInfo&> released;
    Event<PointerActionInfo&> tapped;
    Event<PointerActionInfo&> startedDrag;
    Event<PointerActionInfo&> dragged;
    Event<PointerActionInfo&> startedHold;
    Event<WheelInfo> spunWheel;
    Event<PinchInfo> pinched;
    Event<PointerInfo&> mouseMoved;

    int activeTouchCount() const { return static_cast<int>(m_Touches.size()); }
    bool mouseButtonPressedThisFrame() const { return m_MouseButtonPressedThisFrame; }
    bool mouseMovedOnThisFrame() const { return m_MouseMovedOnThisFrame; }
    bool touchPressedThisFrame() const { return m_TouchPressedThisFrame; }
    // The cursor record; null without a mouse.
    MouseCursorInfo* basicMouseInfo() const { return m_BasicMouseInfo.get(); }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateMouseRecords();
    void UpdateMouse();
    void UpdateTouches();
    void UpdateTouch(const Touch& touch, float now);
    // A finger the platform stopped reporting without an end (the device was reset).
    void DropVanishedTouches();
    TouchInfo& FindOrAddTouch(const Touch& touch, float now);
    void MoveFinger(TouchInfo& info, const Touch& touch);
    void HoldFinger(TouchInfo& info, float now);
    void AccumulateFlick(PointerActionInfo& info, bool fast);

    std::vector<std::unique_ptr<TouchInfo>> m_Touches;
    std::vector<MouseButtonInfo> m_MouseInfo;
    std::unique_ptr<MouseCursorInfo> m_BasicMouseInfo;
    bool m_MouseButtonPressedThisFrame = false;
    bool m_MouseMovedOnThisFrame = false;
    bool m_TouchPressedThisFrame = false;
};

} // namespace hf
