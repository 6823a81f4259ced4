#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "framework/Singleton.h"
#include "game/towers/IntVector2.h"

#include <cstdint>
#include <optional>

namespace hf {

class Camera;
class DamageableBehaviour;
class IPlacementArea;
class LevelManager;
class Tower;
class TowerPlacementGhost;
struct PointerInfo;

// The in-level authority over what the player is doing: looking at the map, placing a
// tower, paused, or finished. It owns the placement ghost (a preview of the tower that
// follows the pointer, snaps to cells and shows whether it may stand there), buys and
// places towers, and holds the selected tower for upgrading or selling. It owns the
// game's time scale: paused and game-over states freeze simulated time. It sits on the
// game camera's object.
//
// The build sidebar starts placements (SetToBuildMode, SetToDragMode), the tower panel
// acts on the selection (UpgradeSelectedTower, SellSelectedTower, DeselectTower) and
// follows it through selectionChanged.
class GameUI : public Singleton<GameUI> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    // A pointer with its world ray, and what that ray hit on the placement areas.
    struct UIPointer {
        const PointerInfo* pointer = nullptr;
        Ray ray;
        std::optional<RaycastHit> raycast;
        bool overUI = false;
    };

    std::uint32_t placementAreaMask = 0;       // layers of the placement areas' colliders
    std::uint32_t towerSelectionLayer = 0;     // layers of the placed towers' colliders
    std::uint32_t ghostWorldPlacementMask = 0; // surfaces the ghost rests on off the areas
    float sphereCastRadius = 1.0f;

    // Raised after every effective state change.
    Event<State, State> stateChanged;
    // A currency change made the ghost's position placeable (only raised with listeners).
    Event<> ghostBecameValid;
    // Every selection and deselection, with the newly selected tower or null.
    Event<Tower*> selectionChanged;

    void Reflect(FieldVisitor& v) override;

    State state() const { return m_State; }
    bool isBuilding() const { return m_State == State::Building || m_State == State::BuildingWithDrag; }
    Tower* currentSelectedTower() const { return m_CurrentSelectedTower.Get(); }
    bool isTowerSelected() const { return currentSelectedTower() != nullptr; }
    // The ghost of the placement under way, if any.
    TowerPlacementGhost* currentGhost() const { return m_CurrentTower.Get(); }

    // Start placing a copy of the template (from Normal): Building follows taps and the
    // cursor, BuildingWithDrag a dragged finger or pointer.
    void SetToBuildMode(Tower* towerToBuild);
    void SetToDragMode(Tower* towerToBuild);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    // Drops the ghost, returns to Normal and clears the selection.
    void CancelGhostPlacement();

    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

    // Moves the ghost to what lies under the pointer; over the UI it hides when asked to.
    void TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid);
    // Buys and places at the pointer; a pointer off every area cancels the placement.
    void TryPlaceTower(const PointerInfo& pointerInfo);
    // Buys and places at the ghost's position (the touch confirmation).
    void BuyTower();
    // Creates the tower at the ghost's position without payment.
    void PlaceTower();
    bool IsGhostAtValidPosition() const;
    bool IsValidPurchase() const;
    bool IsPointerOverGhost(const PointerInfo& pointerInfo) const;
    // The smoothed position, not the target.
    Vector3 GetGhostPosition() const;
    void MoveGhostToCenter();

    void TrySelectTower(const PointerInfo& info);
    void SelectTower(Tower* tower);
    void DeselectTower();
    // Pays for the next level; the panel closes and the selection clears, paid or not.
    void UpgradeSelectedTower();
    // Refunds the sell value and removes the tower; one worth nothing stays.
    void SellSelectedTower();

    // Whether the pointer is over a UI element; mouse cursor −1, mouse button b −1 − b,
    // touches their finger id.
    static bool IsOverUI(const PointerInfo& pointerInfo);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void MoveGhostWithRaycastHit(const RaycastHit& hit);
    virtual void MoveGhostOntoWorld(const Ray& ray, bool hideWhenInvalid);
    virtual void OnCurrencyChanged();

private:
    void SetState(State newState);
    void SetUpGhostTower(Tower* towerToBuild);
    // Build info hidden, ghost destroyed, selection cleared; no state change.
    void DropGhost();
    void StartPlacement(Tower* towerToBuild, State mode);
    UIPointer WrapPointer(const PointerInfo& pointer) const;
    void MoveGhost(UIPointer& pointer, bool hideWhenInvalid);
    void PlacementAreaRaycast(UIPointer& pointer) const;
    void PlaceGhost(UIPointer& pointer);
    void BuyTower(UIPointer& pointer);
    // A copy of the template on the ghost's cells, then the placement ends.
    void CreateTowerAndFinish();
    bool GhostFits() const;
    void OnTowerDied(DamageableBehaviour& tower);
    // The selection cleared in any state, for a tower that left play.
    void ClearSelection();
    void ConnectCurrency();
    void DisconnectCurrency();
    LevelManager* level() const;
    // The guard of the building-state queries.
    void RequireBuilding(const char* message) const;

    State m_State = State::Normal;
    Ref<Camera> m_Camera;
    Ref<TowerPlacementGhost> m_CurrentTower;
    Ref<Tower> m_CurrentSelectedTower;
    Ref<LevelManager> m_CurrencySource; // set while subscribed to its currency
    // The placement area under the ghost at its last move, and the cell there.
    Ref<IPlacementArea> m_CurrentArea;
    IntVector2 m_GridPosition;
    bool m_GhostPlacementPossible = false;
};

} // namespace hf

HF_ENUM_NAMES(hf::GameUI::State, {0, "Normal"}, {1, "Building"}, {2, "Paused"}, {3, "GameOver"},
              {4, "BuildingWithDrag"});
