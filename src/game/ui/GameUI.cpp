#include "game/ui/GameUI.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/input/PointerInfo.h"

namespace hf {
namespace {

void SetTimeScale(float scale) {
    Time::Get().timeScale = scale;
}

} // namespace

void GameUI::Awake() {
    Singleton::Awake();
    m_State = State::Normal;
}

void GameUI::OnDestroy() {
    SetTimeScale(1.0f);
    Singleton::OnDestroy();
}

void GameUI::SetState(State newState) {
    if (newState == m_State)
        return;
    const State oldState = m_State;
    if (oldState == State::Paused || oldState == State::GameOver)
        SetTimeScale(1.0f);
    switch (newState) {
    case State::Normal:
    case State::Building:
    case State::BuildingWithDrag:
        break;
    case State::Paused:
    case State::GameOver:
        SetTimeScale(0.0f);
        break;
    default:
        throw ArgumentOutOfRangeError("newState", "Specified argument was out of the range of valid values. "
                                                  "Actual value was " +
                                                      std::to_string(static_cast<int>(newState)) + ".");
    }
    m_State = newState;
    stateChanged.Raise(oldState, newState);
}

bool GameUI::IsOverUI(const PointerInfo& pointerInfo) {
    int pointerId = 0;
    if (dynamic_cast<const MouseCursorInfo*>(&pointerInfo))
        pointerId = -1;
    else if (const auto* button = dynamic_cast<const MouseButtonInfo*>(&pointerInfo))
        pointerId = -1 - button->mouseButtonId;
    else if (const auto* touch = dynamic_cast<const TouchInfo*>(&pointerInfo))
        pointerId = touch->touchId;
    else
        throw ArgumentError("Passed pointerInfo is not a TouchInfo or MouseCursorInfo", "pointerInfo");
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId);
}

} // namespace hf
