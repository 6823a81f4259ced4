#pragma once

#include "framework/input/InputSchemeSwitcher.h"
#include "game/ui/GameUI.h"

namespace hf {

// The level's scheme switcher: while the game is paused every scheme is off, so nothing
// but the pause screen reacts; leaving the pause switches the current one back on.
class TowerDefenseInputSchemeSwitcher : public InputSchemeSwitcher {
public:
    bool isPaused() const;

protected:
    void Start() override;
    void OnDestroy() override;
    bool switchingSuspended() const override { return isPaused(); }

private:
    void OnStateChanged(GameUI::State oldState, GameUI::State newState);

    Ref<GameUI> m_GameUI;
};

} // namespace hf
