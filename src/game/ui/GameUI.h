#pragma once

#include "engine/core/Event.h"
#include "framework/Singleton.h"

#include <cstdint>

namespace hf {

struct PointerInfo;

// The in-level authority over what the player is doing: looking at the map, placing a
// tower, paused, or finished. It owns the game's time scale: paused and game-over states
// freeze simulated time. It sits on the game camera's object.
class GameUI : public Singleton<GameUI> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    // Raised after every effective state change.
    Event<State, State> stateChanged;

    State state() const { return m_State; }
    bool isBuilding() const { return m_State == State::Building || m_State == State::BuildingWithDrag; }

    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

    // Whether the pointer is over a UI element; mouse cursor −1, mouse button b −1 − b,
    // touches their finger id.
    static bool IsOverUI(const PointerInfo& pointerInfo);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetState(State newState);

    State m_State = State::Normal;
};

} // namespace hf

HF_ENUM_NAMES(hf::GameUI::State, {0, "Normal"}, {1, "Building"}, {2, "Paused"}, {3, "GameOver"},
              {4, "BuildingWithDrag"});
