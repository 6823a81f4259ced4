#pragma once

#include "engine/core/Math.h"

namespace hf {

// A pointer as the input controller sees it; positions are screen pixels, origin
// bottom-left. The controller owns the records and hands them out by reference;
// listeners may keep one while its gesture lasts.
struct PointerInfo {
    virtual ~PointerInfo() = default;

    Vector2 currentPosition{0.0f};
    Vector2 previousPosition{0.0f};
    Vector2 delta{0.0f}; // movement this frame
    bool startedOverUI = false;

protected:
    PointerInfo() = default;
    PointerInfo(const PointerInfo&) = default;
    PointerInfo& operator=(const PointerInfo&) = default;
};

// The plain mouse cursor, whether or not a button is down.
struct MouseCursorInfo final : PointerInfo {};

// A pointer that is pressed.
struct PointerActionInfo : PointerInfo {
    Vector2 startPosition{0.0f};
    Vector2 flickVelocity{0.0f}; // pixels per frame, smoothed, while dragging fast
    float totalMovement = 0.0f;  // path length in pixels since the press
    float startTime = 0.0f;      // real seconds since start-up at the press
    bool isDrag = false;
    bool isHold = false;
    bool wasHold = false; // a hold before it became a drag
};

struct MouseButtonInfo final : PointerActionInfo {
    bool isDown = false;
    int mouseButtonId = 0; // 0 left, 1 right, 2 middle
};

struct TouchInfo final : PointerActionInfo {
    int touchId = 0; // the platform's finger id
};

// The first two tracked touches, while one of them drags.
struct PinchInfo {
    TouchInfo* touch1 = nullptr;
    TouchInfo* touch2 = nullptr;
};

struct WheelInfo {
    float zoomAmount = 0.0f; // wheel axis times the sensitivity
};

} // namespace hf
