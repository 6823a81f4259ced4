#pragma once

#include "engine/scene/Component.h"
#include "game/level/LevelState.h"

namespace hf {

class LevelManager;
class Tower;
class TowerSpawnButton;

// The strip of buy buttons, one per tower of the level's library, with the button that
// starts the waves.
class BuildSidebar : public Component {
public:
    // Copied once per tower, as a child of the sidebar. Designer reference.
    Ref<TowerSpawnButton> towerSpawnButton;
    // Shown only while the level waits for the player to start the waves; optional.
    Ref<SceneObject> startWaveButton;

    void Reflect(FieldVisitor& v) override;

    void OnButtonTapped(Tower* towerData);
    void OnButtonDraggedOff(Tower* towerData);
    // Starts the waves; once they run the button does nothing.
    void StartWaveButtonPressed();
    void AddCurrency(int amount);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelStateChanged(LevelState previous, LevelState current);
    void ShowStartWaveButton(LevelState state);

    Ref<LevelManager> m_LevelManager; // set while subscribed to its state changes
};

} // namespace hf
