/*
 * Builds one buy button per tower in the level's library and passes taps and drags on to GameUI,
 * which owns the building states. The start-wave button follows the level state through
 * levelStateChanged. Start makes the subscriptions and OnDestroy undoes them.
 */
#include "game/ui/BuildSidebar.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/ui/GameUI.h"
#include "game/ui/TowerSpawnButton.h"

namespace hf {

void BuildSidebar::Reflect(FieldVisitor& v) {
    v.Field("towerSpawnButton", towerSpawnButton);
    v.Field("startWaveButton", startWaveButton);
}

void BuildSidebar::Start() {
    if (!LevelManager::instanceExists()) {
        Log::Error("[UI] No level manager for tower list");
        return;
    }
    m_LevelManager = LevelManager::instance();
    m_LevelManager->levelStateChanged.Subscribe(this, &BuildSidebar::OnLevelStateChanged);
    // The event reports changes only, so the state the level is already in has to be applied by
    // hand.
    ShowStartWaveButton(m_LevelManager->levelState());
    const TowerLibrary* library = m_LevelManager->towerLibrary.Get();
    // Without a library or template there are no buy buttons, but the start-wave button still
    // works.
    if (!library || !towerSpawnButton)
        return;
    int index = 0;
    for (const Ref<Tower>& tower : *library) {
        TowerSpawnButton& button = Instantiate(*towerSpawnButton, &transform());
        button.sceneObject().SetActive(true);
        button.InitializeButton(tower.Get());
        // Keys count from 0 in library order, so the third tower gets 2.
        button.ShowKey(index++);
        button.buttonTapped.Subscribe(this, &BuildSidebar::OnButtonTapped);
        button.draggedOff.Subscribe(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

void BuildSidebar::OnDestroy() {
    if (LevelManager* level = m_LevelManager.Get())
        level->levelStateChanged.Unsubscribe(this, &BuildSidebar::OnLevelStateChanged);
    std::vector<TowerSpawnButton*> buttons;
    // No list of buttons is kept; Start made each copy a child of this object, so they are found
    // again from there.
    sceneObject().GetComponentsInChildren(buttons, true);
    for (TowerSpawnButton* button : buttons) {
        button->buttonTapped.Unsubscribe(this, &BuildSidebar::OnButtonTapped);
        button->draggedOff.Unsubscribe(this, &BuildSidebar::OnButtonDraggedOff);
    }
}

void BuildSidebar::OnButtonTapped(Tower* towerData) {
    if (!GameUI::instanceExists())
        return;
    GameUI& ui = *GameUI::instance();
    // Cancelling brings GameUI back to Normal, so a tap during a placement swaps the ghost for the
    // new tower. It must come before the state test below.
    if (ui.isBuilding())
        ui.CancelGhostPlacement();
    // Paused or over: the tap is ignored rather than refused with an error.
    if (ui.state() == GameUI::State::Normal && towerData)
        ui.SetToBuildMode(towerData);
}

void BuildSidebar::OnButtonDraggedOff(Tower* towerData) {
    if (!GameUI::instanceExists())
        return;
    GameUI& ui = *GameUI::instance();
    // SetToDragMode throws outside Normal. Unlike a tap, a drag does not cancel a placement
    // already under way.
    if (ui.state() == GameUI::State::Normal && towerData)
        ui.SetToDragMode(towerData);
}

void BuildSidebar::StartWaveButtonPressed() {
    // Pressed again later, it would send a running or finished level back to spawning.
    if (LevelManager* level = m_LevelManager.Get(); level && level->levelState() == LevelState::Building)
        level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int amount) {
    if (LevelManager::instanceExists())
        LevelManager::instance()->currency().AddCurrency(amount);
}

void BuildSidebar::OnLevelStateChanged(LevelState, LevelState current) {
    ShowStartWaveButton(current);
}

void BuildSidebar::ShowStartWaveButton(LevelState state) {
    if (SceneObject* button = startWaveButton.Get())
        button->SetActive(state == LevelState::Building);
}

} // namespace hf
