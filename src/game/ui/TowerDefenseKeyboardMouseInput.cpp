/*
 * Translates mouse and key input into calls on the GameUI component of the same object. Taps and
 * mouse moves arrive through the input controller's events, subscribed while this component is
 * enabled; keys are polled in Update. What an input does depends on the UI's state at that moment,
 * so the order in Update matters: Escape acts first, and the digit and selection keys then see the
 * state it left.
 */
#include "game/ui/TowerDefenseKeyboardMouseInput.h"

#include "framework/input/InputController.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerLibrary.h"

#include <algorithm>

namespace hf {
namespace {

constexpr KeyCode k_DigitKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                   KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6,
                                   KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};

} // namespace

void TowerDefenseKeyboardMouseInput::OnEnable() {
    KeyboardMouseInput::OnEnable();
    m_GameUI.Reset(GetComponent<GameUI>());
    if (InputController* input = controller()) {
        input->tapped.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
        input->mouseMoved.Subscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
    }
}

void TowerDefenseKeyboardMouseInput::OnDisable() {
    if (InputController* input = controller()) {
        input->tapped.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnTap);
        input->mouseMoved.Unsubscribe(this, &TowerDefenseKeyboardMouseInput::OnMouseMoved);
    }
    KeyboardMouseInput::OnDisable();
}

void TowerDefenseKeyboardMouseInput::Update() {
    KeyboardMouseInput::Update();
    // The key handlers below use m_GameUI without a check of their own and rely on this one.
    if (!m_GameUI)
        return;
    if (BackWentDown())
        HandleEscape();
    HandleDigitKeys();
    HandleSelectionKeys();
}

void TowerDefenseKeyboardMouseInput::HandleEscape() {
    GameUI& ui = *m_GameUI;
    if (ui.isBuilding())
        ui.CancelGhostPlacement();
    else if (ui.state() == GameUI::State::Normal) {
        if (ui.isTowerSelected())
            ui.DeselectTower();
        else
            ui.Pause();
    }
}

void TowerDefenseKeyboardMouseInput::HandleDigitKeys() {
    LevelManager* level = LevelManager::instanceExists() ? LevelManager::instance().Get() : nullptr;
    const TowerLibrary* library = level ? level->towerLibrary.Get() : nullptr;
    if (!library)
        return;
    GameUI& ui = *m_GameUI;
    // With 4 towers in the library n is 4: keys 1 to 4 pick indices 0 to 3, and keys 5 to 9 are
    // not looked at.
    const int n = std::min(9, library->Count());
    for (int k = 0; k < n; ++k) {
        if (!KeyWentDown(k_DigitKeys[k]))
            continue;
        Tower& tower = (*library)[k];
        // The money is checked before the cancel, so choosing a tower the player cannot afford
        // leaves a placement under way untouched.
        if (level->currency().CanAfford(tower.purchaseCost())) {
            if (ui.isBuilding())
                ui.CancelGhostPlacement();
            StartPlacing(tower);
        }
        return; // only the lowest digit pressed this frame counts
    }
    // The tenth tower: no money check, and a placement under way refuses it.
    if (KeyWentDown(KeyCode::Alpha0) && library->Count() >= 10)
        StartPlacing((*library)[9]);
}

void TowerDefenseKeyboardMouseInput::StartPlacing(Tower& tower) {
    m_GameUI->SetToBuildMode(&tower);
    // Without this the ghost would wait for the next mouse move before it came to the cursor.
    if (const InputController* input = controller(); input && input->basicMouseInfo())
        m_GameUI->TryMoveGhost(*input->basicMouseInfo(), true);
}

void TowerDefenseKeyboardMouseInput::HandleSelectionKeys() {
    GameUI& ui = *m_GameUI;
    if (ui.state() != GameUI::State::Normal || !ui.isTowerSelected())
        return;
    // If both keys go down in one frame, the upgrade wins and the sale is dropped.
    if (KeyWentDown(KeyCode::U))
        ui.UpgradeSelectedTower();
    else if (KeyWentDown(KeyCode::Backspace))
        ui.SellSelectedTower();
}

void TowerDefenseKeyboardMouseInput::OnMouseMoved(PointerInfo& pointer) {
    if (m_GameUI && dynamic_cast<MouseCursorInfo*>(&pointer) && m_GameUI->isBuilding())
        m_GameUI->TryMoveGhost(pointer, false);
}

void TowerDefenseKeyboardMouseInput::OnTap(PointerActionInfo& pointer) {
    const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
    // A press that began over the UI is dropped, so clicking a button does not also place or
    // select a tower behind it.
    if (!m_GameUI || !button || button->startedOverUI)
        return;
    GameUI& ui = *m_GameUI;
    if (ui.isBuilding()) {
        if (button->mouseButtonId == 0)
            ui.TryPlaceTower(pointer);
        else
            ui.CancelGhostPlacement();
    } else if (button->mouseButtonId == 0) {
        ui.TrySelectTower(pointer);
    }
}

} // namespace hf
