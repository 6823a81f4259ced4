/*
 * Turns polled mouse and touch state into press, drag, hold, tap, release, wheel and pinch events.
 * Update handles the mouse first and then the touches; each button or finger has a record that
 * BeginPress clears and later frames add movement to. Enough movement makes a press a drag, and
 * holdTime without it makes a hold; a drag ends a hold and rules out a tap. Listeners run in the
 * middle of the update and get the live records, so flags must be set before the matching event is
 * raised.
 */
#include "framework/input/InputController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cfloat>

namespace hf {
namespace {

// Without an event system no pointer counts as being over the UI.
bool IsOverUI(int pointerId) {
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

float Now() {
    return static_cast<float>(Time::Get().realtimeSinceStartup);
}

// A fresh press: everything the last gesture left behind is cleared.
void BeginPress(PointerActionInfo& info, const Vector2& position, float now, bool overUI) {
    info.startPosition = position;
    info.startTime = now;
    info.startedOverUI = overUI;
    info.totalMovement = 0.0f;
    info.isDrag = info.isHold = info.wasHold = false;
    info.flickVelocity = Vector2(0.0f);
}

} // namespace

void InputController::Reflect(FieldVisitor& v) {
    v.Field("dragThresholdTouch", dragThresholdTouch);
    v.Field("dragThresholdMouse", dragThresholdMouse);
    v.Field("tapTime", tapTime);
    v.Field("holdTime", holdTime);
    v.Field("mouseWheelSensitivity", mouseWheelSensitivity);
    v.Field("trackMouseButtons", trackMouseButtons);
    v.Field("flickThreshold", flickThreshold);
}

void InputController::Awake() {
    Singleton::Awake();
    if (Input::mousePresent())
        CreateMouseRecords();
    // A touch must never also show up as a mouse button.
    Input::SetSimulateMouseWithTouches(false);
}

void InputController::CreateMouseRecords() {
    const Vector2 position = Input::mousePosition();
    m_BasicMouseInfo = std::make_unique<MouseCursorInfo>();
    // Both positions start equal, so the first delta is measured from the real cursor and not from
    // the origin.
    m_BasicMouseInfo->currentPosition = m_BasicMouseInfo->previousPosition = position;
    // Listeners keep references to these, so the list is sized once.
    m_MouseInfo.resize(static_cast<size_t>(std::max(trackMouseButtons, 0)));
    // The index doubles as the button number passed to Input. A negative trackMouseButtons was
    // raised to 0 and leaves no records.
    for (size_t id = 0; id < m_MouseInfo.size(); ++id) {
        m_MouseInfo[id].mouseButtonId = static_cast<int>(id);
        m_MouseInfo[id].currentPosition = m_MouseInfo[id].previousPosition = position;
    }
}

void InputController::Update() {
    // A mouse that shows up later (plugged in, or the cursor entering the window for the
    // first time) is picked up then.
    if (!m_BasicMouseInfo && Input::mousePresent())
        CreateMouseRecords();
    if (m_BasicMouseInfo)
        UpdateMouse();
    UpdateTouches();
}

// Blends the newest step into a running average while the pointer is fast. One slow step sets it
// to zero, so a flick is left only if the pointer was still quick in its last measured step.
void InputController::AccumulateFlick(PointerActionInfo& info, bool fast) {
    // The old weight is formed in single precision on purpose.
    const float keep = 1.0f - k_FlickAccumulationFactor;
    info.flickVelocity =
        fast ? info.flickVelocity * keep + info.delta * k_FlickAccumulationFactor : Vector2(0.0f);
}

void InputController::UpdateMouse() {
    MouseCursorInfo& cursor = *m_BasicMouseInfo;
    const Vector2 position = Input::mousePosition();
    cursor.previousPosition = cursor.currentPosition;
    cursor.currentPosition = position;
    cursor.delta = cursor.currentPosition - cursor.previousPosition;

    m_MouseButtonPressedThisFrame = false;
    const float moved = glm::dot(cursor.delta, cursor.delta);
    m_MouseMovedOnThisFrame = moved >= FLT_MIN;
    if (moved > FLT_MIN)
        mouseMoved.Raise(cursor);

    const float now = Now();
    for (MouseButtonInfo& b : m_MouseInfo) {
        b.delta = cursor.delta;
        b.previousPosition = cursor.previousPosition;
        b.currentPosition = cursor.currentPosition;
        const bool held = Input::GetMouseButton(b.mouseButtonId);
        // A click short enough to go down and up between two frames still presses.
        const bool wentDown = held || Input::GetMouseButtonDown(b.mouseButtonId);
        // Only the change from up to down is a press. The movement of that frame is not counted,
        // because the drag branch is skipped.
        if (wentDown && !b.isDown) {
            m_MouseButtonPressedThisFrame = true;
            b.isDown = true;
            // Mouse buttons use pointer ids below zero: button 0 asks as -1 and button 1 as -2.
            BeginPress(b, position, now, IsOverUI(-1 - b.mouseButtonId));
            pressed.Raise(b);
        } else if (held && b.isDown) {
            const float m = glm::length(b.delta);
            // This is the length of the path, not the distance from the start: 6 pixels out and 6
            // back count as 12.
            b.totalMovement += m;
            if (b.totalMovement > dragThresholdMouse) {
                const bool wasDrag = b.isDrag;
                b.isDrag = true;
                // A drag replaces a hold, and wasHold lets listeners tell that it grew out of one.
                if (b.isHold) {
                    b.isHold = false;
                    b.wasHold = true;
                }
                if (!wasDrag)
                    startedDrag.Raise(b);
                dragged.Raise(b);
                // Runs after dragged, so drag listeners see the average without this step, while a
                // later release sees it included.
                AccumulateFlick(b, m > flickThreshold);
            } else if (!b.isHold && !b.isDrag && now - b.startTime >= holdTime) {
                b.isHold = true;
                startedHold.Raise(b);
            }
        }
        // Not an else branch: a click that went down and up between two frames is pressed above
        // and released here in the same pass. A tap is raised before its release.
        if (!held && b.isDown) {
            b.isDown = false;
            if (!b.isDrag && now - b.startTime < tapTime)
                tapped.Raise(b);
            released.Raise(b);
        }
    }

    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (std::abs(wheel) > FLT_MIN)
        spunWheel.Raise(WheelInfo{wheel * mouseWheelSensitivity});
}

// Finds the finger's record by id, or opens one whatever phase the touch is in. Records sit behind
// unique_ptr, so references to them stay valid when the vector grows.
TouchInfo& InputController::FindOrAddTouch(const Touch& touch, float now) {
    for (const auto& info : m_Touches)
        if (info->touchId == touch.fingerId)
            return *info;
    auto& info = *m_Touches.emplace_back(std::make_unique<TouchInfo>());
    info.touchId = touch.fingerId;
    info.currentPosition = info.previousPosition = touch.position;
    BeginPress(info, touch.position, now, IsOverUI(touch.fingerId));
    return info;
}

void InputController::MoveFinger(TouchInfo& info, const Touch& touch) {
    info.previousPosition = info.currentPosition;
    info.currentPosition = touch.position;
    // Taken from the platform, whereas a mouse delta is current minus previous position.
    info.delta = touch.deltaPosition;
    info.totalMovement += glm::length(touch.deltaPosition);
}

// Raises startedHold once per press: isHold stays set until a drag clears it, and from then on
// isDrag blocks it.
void InputController::HoldFinger(TouchInfo& info, float now) {
    if (!info.isHold && !info.isDrag && now - info.startTime >= holdTime) {
        info.isHold = true;
        startedHold.Raise(info);
    }
}

void InputController::UpdateTouch(const Touch& touch, float now) {
    TouchInfo& info = FindOrAddTouch(touch, now);
    switch (touch.phase) {
    case TouchPhase::Began:
        m_TouchPressedThisFrame = true;
        pressed.Raise(info);
        break;
    case TouchPhase::Moved: {
        const bool wasDrag = info.isDrag;
        MoveFinger(info, touch);
        // Total movement only grows during a touch, so a drag does not turn back into a press.
        // Reaching the threshold exactly is enough here, while the mouse has to pass it.
        info.isDrag = info.totalMovement >= dragThresholdTouch;
        if (!info.isDrag) {
            HoldFinger(info, now);
            break;
        }
        if (info.isHold) {
            info.isHold = false;
            info.wasHold = true;
        }
        if (!wasDrag)
            startedDrag.Raise(info);
        dragged.Raise(info);
        // Both sides are squared, which spares a square root: a threshold of 3 is compared as 9.
        AccumulateFlick(info, glm::dot(info.delta, info.delta) > flickThreshold * flickThreshold);
        break;
    }
    case TouchPhase::Stationary:
        MoveFinger(info, touch);
        HoldFinger(info, now);
        // A finger that rests before it lifts leaves no flick.
        info.flickVelocity = Vector2(0.0f);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        MoveFinger(info, touch);
        if (!info.isDrag && now - info.startTime < tapTime)
            tapped.Raise(info);
        released.Raise(info);
        // The erase destroys the record that info refers to, so it follows the last event and
        // nothing after it may use info.
        std::erase_if(m_Touches, [&](const auto& t) { return t.get() == &info; });
        break;
    }
    }
}

// Closes records whose finger the platform no longer lists, which would otherwise stay pressed.
// They raise released but no tap.
void InputController::DropVanishedTouches() {
    const std::vector<Touch>& platform = Input::state().touches();
    for (size_t i = 0; i < m_Touches.size();) {
        TouchInfo& info = *m_Touches[i];
        const bool reported = std::any_of(platform.begin(), platform.end(),
                                          [&](const Touch& t) { return t.fingerId == info.touchId; });
        // The index advances only past a record that stays, since an erase moves the next one into
        // slot i.
        if (reported) {
            ++i;
            continue;
        }
        released.Raise(info);
        m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void InputController::UpdateTouches() {
    m_TouchPressedThisFrame = false;
    const float now = Now();
    for (const Touch& touch : Input::state().touches())
        UpdateTouch(touch, now);
    // Done before the pinch test, so a finger that is gone cannot take part in one.
    DropVanishedTouches();
    // New touches are appended and erasing keeps the order, so the two oldest fingers form the
    // pinch. It is enough that one of them is dragging.
    if (m_Touches.size() >= 2 && (m_Touches[0]->isDrag || m_Touches[1]->isDrag))
        pinched.Raise(PinchInfo{m_Touches[0].get(), m_Touches[1].get()});
}

} // namespace hf
