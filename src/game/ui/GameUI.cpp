/*
 * Runs tower placement and selection as a state machine: Normal allows selecting, the two building
 * states move a ghost, and Paused and GameOver stop time. Each pointer move is wrapped with its UI
 * test and camera ray, then cast against the placement areas; the area and cell found are stored.
 * Buying and placing work from that stored pair, so the ghost has to be moved onto an area first.
 * Methods tied to a state throw when called in another, which means callers must test the state
 * beforehand.
 */
#include "game/ui/GameUI.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/input/PointerInfo.h"
#include "game/level/LevelManager.h"
#include "game/towers/Tower.h"
#include "game/ui/TowerPlacementGhost.h"

namespace hf {
namespace {

void SetTimeScale(float scale) {
    Time::Get().timeScale = scale;
}

void Require(bool condition, const char* message) {
    if (!condition)
        throw InvalidOperationError(message);
}

} // namespace

void GameUI::Reflect(FieldVisitor& v) {
    v.Field("placementAreaMask", placementAreaMask);
    v.Field("towerSelectionLayer", towerSelectionLayer);
    v.Field("ghostWorldPlacementMask", ghostWorldPlacementMask);
    v.Field("sphereCastRadius", sphereCastRadius, k_LengthRange);
}

void GameUI::Awake() {
    Singleton::Awake();
    m_State = State::Normal;
    m_Camera.Reset(GetComponent<Camera>());
}

void GameUI::OnEnable() {
    ConnectCurrency();
}

void GameUI::Start() {
    // The level manager may come later in the scene than the camera.
    ConnectCurrency();
}

void GameUI::OnDisable() {
    DisconnectCurrency();
}

void GameUI::OnDestroy() {
    // The time scale belongs to the engine, not to the scene, so a level left while paused would
    // otherwise freeze the next one.
    SetTimeScale(1.0f);
    Singleton::OnDestroy();
}

void GameUI::ConnectCurrency() {
    LevelManager* manager = level();
    // Called from both OnEnable and Start; a source already set means the subscription exists, and
    // a second one would be a duplicate.
    if (!manager || m_CurrencySource)
        return;
    m_CurrencySource.Reset(manager);
    manager->currency().currencyChanged.Subscribe(this, &GameUI::OnCurrencyChanged);
}

void GameUI::DisconnectCurrency() {
    // Uses the manager that was subscribed to, not level(), which may no longer return the same
    // one. The reset lets a later OnEnable connect again.
    if (LevelManager* manager = m_CurrencySource.Get())
        manager->currency().currencyChanged.Unsubscribe(this, &GameUI::OnCurrencyChanged);
    m_CurrencySource.Reset();
}

LevelManager* GameUI::level() const {
    return LevelManager::instanceExists() ? LevelManager::instance().Get() : nullptr;
}

void GameUI::RequireBuilding(const char* message) const {
    Require(isBuilding(), message);
}

// ---- State ----

void GameUI::SetState(State newState) {
    // Setting the current state again raises no event and leaves the time scale alone.
    if (newState == m_State)
        return;
    // Kept aside because cancelling a placement below calls SetState itself and leaves m_State at
    // Normal.
    const State oldState = m_State;
    // Going from Paused to GameOver sets the scale to 1 here and back to 0 below.
    if (oldState == State::Paused || oldState == State::GameOver)
        SetTimeScale(1.0f);
    switch (newState) {
    case State::Normal:
    case State::Building:
    case State::BuildingWithDrag:
        break;
    case State::Paused:
    case State::GameOver:
        // A dragged placement survives the pause; a tapped one does not.
        if (oldState == State::Building)
            CancelGhostPlacement();
        SetTimeScale(0.0f);
        break;
    default:
        throw ArgumentOutOfRangeError("newState", "Specified argument was out of the range of valid values. "
                                                  "Actual value was " +
                                                      std::to_string(static_cast<int>(newState)) + ".");
    }
    // Assigned before the event, so listeners that read the state see the new one.
    m_State = newState;
    stateChanged.Raise(oldState, newState);
}

// ---- Placement ----

void GameUI::SetToBuildMode(Tower* towerToBuild) {
    Require(m_State == State::Normal, "Trying to enter Build mode when not in Normal mode");
    StartPlacement(towerToBuild, State::Building);
}

void GameUI::SetToDragMode(Tower* towerToBuild) {
    Require(m_State == State::Normal, "Trying to enter drag mode when not in Normal mode");
    StartPlacement(towerToBuild, State::BuildingWithDrag);
}

void GameUI::StartPlacement(Tower* towerToBuild, State mode) {
    // A ghost left over from a pause during a drag, or an unpause while building.
    if (m_CurrentTower) {
        DropGhost();
        // Allowed here because both callers have already insisted on Normal, which DeselectTower
        // demands.
        DeselectTower();
    }
    // The ghost comes before the state change: if its template is unusable this throws, and the UI
    // is still in Normal.
    SetUpGhostTower(towerToBuild);
    SetState(mode);
}

void GameUI::SetUpGhostTower(Tower* towerToBuild) {
    if (!towerToBuild)
        throw ArgumentNullError("towerToBuild");
    const SceneObject* prefab = towerToBuild->towerGhostPrefab();
    TowerPlacementGhost* ghost = nullptr;
    if (prefab) {
        // The component can only be used on a live copy, so a copy that turns out to have no ghost
        // is destroyed again before the error is thrown.
        SceneObject& copy = Instantiate(*prefab);
        ghost = copy.GetComponent<TowerPlacementGhost>();
        if (!ghost)
            Destroy(copy);
    }
    if (!ghost)
        throw InvalidOperationError("Tower " + towerToBuild->towerName +
                                    " has no TowerPlacementGhost template");
    m_CurrentTower.Reset(ghost);
    ghost->Initialize(*towerToBuild);
    // Invisible until its first move.
    ghost->Hide();
}

void GameUI::DropGhost() {
    if (TowerPlacementGhost* ghost = m_CurrentTower.Get())
        Destroy(ghost->sceneObject());
    m_CurrentTower.Reset();
}

// Switching between the two building states keeps the ghost, its area and its cell; only the state
// changes.
void GameUI::ChangeToDragMode() {
    RequireBuilding("Trying to return to Build With Dragging Mode when not in Build Mode");
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    RequireBuilding("Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

void GameUI::CancelGhostPlacement() {
    RequireBuilding("Can't cancel out of ghost placement when not in the building state.");
    // The order matters. The ghost goes first, so listeners to the state change no longer find
    // one, and DeselectTower comes last because it throws outside Normal.
    DropGhost();
    SetState(State::Normal);
    DeselectTower();
}

GameUI::UIPointer GameUI::WrapPointer(const PointerInfo& pointer) const {
    UIPointer wrapped;
    // Only the address is kept, so the wrapped pointer must not outlive the PointerInfo it came
    // from.
    wrapped.pointer = &pointer;
    wrapped.overUI = IsOverUI(pointer);
    if (const Camera* camera = m_Camera.Get())
        wrapped.ray = camera->ScreenPointToRay(Vector3(pointer.currentPosition, 0.0f));
    return wrapped;
}

bool GameUI::IsOverUI(const PointerInfo& pointerInfo) {
    // The event system tells pointers apart by number: a bare cursor is -1, mouse button 0 is also
    // -1, button 1 is -2, and a touch uses its own id. Other kinds of pointer throw.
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

void GameUI::PlacementAreaRaycast(UIPointer& pointer) const {
    // Cleared first, so a pointer over the UI ends up without a hit, just like a ray that misses.
    pointer.raycast.reset();
    if (pointer.overUI)
        return;
    if (RaycastHit hit; Physics::Raycast(pointer.ray, hit, k_UnlimitedDistance, placementAreaMask))
        pointer.raycast = hit;
}

void GameUI::TryMoveGhost(const PointerInfo& pointerInfo, bool hideWhenInvalid) {
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    Require(ghost != nullptr, "Trying to move the tower ghost when we don't have one");
    UIPointer pointer = WrapPointer(pointerInfo);
    // Without hideWhenInvalid, a pointer over the UI counts as missing every area, and the ghost
    // follows the world surface instead.
    if (pointer.overUI && hideWhenInvalid) {
        ghost->Hide();
        return;
    }
    MoveGhost(pointer, hideWhenInvalid);
}

void GameUI::MoveGhost(UIPointer& pointer, bool hideWhenInvalid) {
    Require(m_CurrentTower && isBuilding(),
            "Trying to position a tower ghost while the UI is not currently in the building state.");
    PlacementAreaRaycast(pointer);
    if (pointer.raycast)
        MoveGhostWithRaycastHit(*pointer.raycast);
    else
        MoveGhostOntoWorld(pointer.ray, hideWhenInvalid);
}

void GameUI::MoveGhostWithRaycastHit(const RaycastHit& hit) {
    IPlacementArea* area =
        hit.collider ? hit.collider->sceneObject().GetComponent<IPlacementArea>() : nullptr;
    // Stored before the null test, so a collider without an area also clears the area of the
    // previous move.
    m_CurrentArea.Reset(area);
    if (!area) {
        Log::Error(
            "There is not an IPlacementArea attached to the collider found on the m_PlacementAreaMask");
        return;
    }
    TowerPlacementGhost& ghost = *m_CurrentTower;
    const IntVector2 size = ghost.controller()->dimensions;
    // The footprint's size goes into both conversions, so the cell and the world position refer to
    // the same rectangle.
    m_GridPosition = area->WorldToGrid(hit.point, size);
    const bool fits = area->Fits(m_GridPosition, size) == TowerFitStatus::Fits;
    ghost.Show();
    // IsValidPurchase reads m_CurrentArea, which is why the area is stored first. Fit and money
    // are both needed.
    m_GhostPlacementPossible = fits && IsValidPurchase();
    ghost.Move(area->GridToWorld(m_GridPosition, size), area->transform().rotation(),
               m_GhostPlacementPossible);
}

void GameUI::MoveGhostOntoWorld(const Ray& ray, bool hideWhenInvalid) {
    // With no area GhostFits is false, so a ghost out in the world cannot be bought.
    m_CurrentArea.Reset();
    TowerPlacementGhost& ghost = *m_CurrentTower;
    if (hideWhenInvalid) {
        ghost.Hide();
        return;
    }
    RaycastHit hit;
    // On a miss the ghost stays where it was.
    if (!Physics::SphereCast(ray, sphereCastRadius, hit, k_UnlimitedDistance, ghostWorldPlacementMask))
        return;
    ghost.Show();
    // Passed as not placeable, whatever the player can afford.
    ghost.Move(hit.point, hit.collider->transform().rotation(), false);
}

void GameUI::MoveGhostToCenter() {
    Require(m_State == State::Building, "Trying to move ghost when not in Build Mode");
    Ray ray;
    // On a 1920 by 1080 screen the ray goes through (960, 540).
    if (const Camera* camera = m_Camera.Get())
        ray = camera->ScreenPointToRay(Vector3(static_cast<float>(Screen::width()) * 0.5f,
                                               static_cast<float>(Screen::height()) * 0.5f, 0.0f));
    // A sphere is cast instead of a thin ray, so an area close to the centre is found too.
    if (RaycastHit hit;
        Physics::SphereCast(ray, sphereCastRadius, hit, k_UnlimitedDistance, placementAreaMask))
        MoveGhostWithRaycastHit(hit);
    else
        MoveGhostOntoWorld(ray, false);
}

// Asks the area afresh instead of using the result of the last move, since the cells may have been
// taken meanwhile. Money plays no part here.
bool GameUI::GhostFits() const {
    const TowerPlacementGhost* ghost = m_CurrentTower.Get();
    const IPlacementArea* area = m_CurrentArea.Get();
    return ghost && area &&
           area->Fits(m_GridPosition, ghost->controller()->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsGhostAtValidPosition() const {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    return GhostFits();
}

bool GameUI::IsValidPurchase() const {
    RequireBuilding("Trying to check ghost position when not in a build mode");
    const TowerPlacementGhost* ghost = m_CurrentTower.Get();
    const LevelManager* manager = level();
    // Only tests the price; nothing is spent until TryPurchase.
    return ghost && m_CurrentArea && manager &&
           manager->currency().CanAfford(ghost->controller()->purchaseCost());
}

void GameUI::OnCurrencyChanged() {
    TowerPlacementGhost* ghost = m_CurrentTower.Get();
    IPlacementArea* area = m_CurrentArea.Get();
    if (!isBuilding() || !ghost || !area)
        return;
    // The ghost's colour follows the money without the pointer moving.
    const IntVector2 size = ghost->controller()->dimensions;
    // The stored cell is judged again with the new balance; the pointer is not consulted.
    const bool valid = area->Fits(m_GridPosition, size) == TowerFitStatus::Fits && IsValidPurchase();
    ghost->Move(area->GridToWorld(m_GridPosition, size), area->transform().rotation(), valid);
    // Raised on the step from not placeable to placeable, not on every further coin. The flag then
    // stays set until a move over an area works it out again.
    if (valid && !m_GhostPlacementPossible && ghostBecameValid.HasSubscribers()) {
        m_GhostPlacementPossible = true;
        ghostBecameValid.Raise();
    }
}

void GameUI::BuyTower() {
    RequireBuilding("Trying to buy towers when not in Build Mode");
    // The fit is tested before paying, so an unusable cell costs nothing.
    if (!m_CurrentTower || !IsGhostAtValidPosition())
        return;
    LevelManager* manager = level();
    if (manager && manager->currency().TryPurchase(m_CurrentTower->controller()->purchaseCost()))
        PlaceTower();
}

// Takes no money itself; BuyTower has already paid when it calls this.
void GameUI::PlaceTower() {
    RequireBuilding("Trying to place tower when not in a Build Mode");
    Require(IsGhostAtValidPosition(), "Trying to place tower on an invalid area");
    CreateTowerAndFinish();
}

void GameUI::TryPlaceTower(const PointerInfo& pointerInfo) {
    UIPointer pointer = WrapPointer(pointerInfo);
    // A tap on a button over the map must not buy a tower behind it.
    if (!pointer.overUI)
        BuyTower(pointer);
}

void GameUI::BuyTower(UIPointer& pointer) {
    RequireBuilding("Trying to buy towers when not in a Build Mode");
    // Judged on the ghost's last move: a click on a red ghost does nothing.
    if (!m_CurrentTower || !IsGhostAtValidPosition())
        return;
    PlacementAreaRaycast(pointer);
    // A press away from every placement area ends the placement instead of being ignored.
    if (!pointer.raycast) {
        CancelGhostPlacement();
        return;
    }
    PlaceGhost(pointer);
}

void GameUI::PlaceGhost(UIPointer& pointer) {
    Require(m_CurrentTower && isBuilding(),
            "Trying to position a tower ghost while the UI is not currently in a building state.");
    // Moves the ghost to the cell under this press, which may differ from the one just judged,
    // hence the second fit test below.
    MoveGhost(pointer, true);
    // The cell is settled before the money is taken, so a failed fit costs nothing.
    if (!GhostFits())
        return;
    LevelManager* manager = level();
    if (manager && manager->currency().TryPurchase(m_CurrentTower->controller()->purchaseCost()))
        CreateTowerAndFinish();
}

void GameUI::CreateTowerAndFinish() {
    // The tower, area and cell are all read before the cancel, which drops the ghost that holds
    // the tower template.
    Tower& tower = Instantiate(*m_CurrentTower->controller());
    tower.Initialize(m_CurrentArea.Get(), m_GridPosition);
    CancelGhostPlacement();
}

bool GameUI::IsPointerOverGhost(const PointerInfo& pointerInfo) const {
    Require(m_State == State::Building, "Trying to tap on ghost tower when not in Build Mode");
    const UIPointer pointer = WrapPointer(pointerInfo);
    const TowerPlacementGhost* ghost = m_CurrentTower.Get();
    const Collider* collider = ghost ? ghost->ghostCollider() : nullptr;
    RaycastHit hit;
    // Tests the ghost's own collider alone, so objects in front of it do not block the tap.
    return collider && collider->Raycast(pointer.ray, hit, k_UnlimitedDistance);
}

Vector3 GameUI::GetGhostPosition() const {
    RequireBuilding("Trying to get ghost position when not in a Build Mode");
    const TowerPlacementGhost* ghost = m_CurrentTower.Get();
    Require(ghost != nullptr, "Trying to get ghost position for an object that does not exist");
    return ghost->transform().position();
}

// ---- Selection ----

void GameUI::TrySelectTower(const PointerInfo& info) {
    Require(m_State == State::Normal, "Trying to select towers outside of Normal state");
    const UIPointer pointer = WrapPointer(info);
    if (pointer.overUI)
        return;
    RaycastHit hit;
    // A ray that hits nothing keeps the current selection.
    if (!Physics::Raycast(pointer.ray, hit, k_UnlimitedDistance, towerSelectionLayer) || !hit.collider)
        return;
    if (Tower* tower = hit.collider->sceneObject().GetComponent<Tower>())
        SelectTower(tower);
}

void GameUI::SelectTower(Tower* tower) {
    Require(m_State == State::Normal, "Trying to select whilst not in a normal state");
    if (!tower)
        throw ArgumentNullError("tower");
    // Drops the old subscription first, so selecting the same tower twice does not subscribe
    // twice. Listeners hear null, then the new tower.
    DeselectTower();
    m_CurrentSelectedTower.Reset(tower);
    tower->removed.Subscribe(this, &GameUI::OnTowerDied);
    selectionChanged.Raise(tower);
}

void GameUI::DeselectTower() {
    Require(m_State == State::Normal, "Trying to deselect tower whilst not in Normal state");
    ClearSelection();
}

// Has no state check, unlike DeselectTower, because a tower may die during a placement or a pause.
// The event is raised even if nothing was selected.
void GameUI::ClearSelection() {
    if (Tower* tower = m_CurrentSelectedTower.Get())
        tower->removed.Unsubscribe(this, &GameUI::OnTowerDied);
    m_CurrentSelectedTower.Reset();
    selectionChanged.Raise(nullptr);
}

void GameUI::OnTowerDied(DamageableBehaviour&) {
    // Whatever the state: a panel must never point at a tower that has left play.
    ClearSelection();
}

void GameUI::UpgradeSelectedTower() {
    Require(m_State == State::Normal, "Trying to upgrade whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.Get();
    Require(tower != nullptr, "Selected Tower is null");
    // At the top level the tower stays selected; otherwise the selection ends, whether or not the
    // upgrade could be paid for.
    if (tower->isAtMaxLevel())
        return;
    if (LevelManager* manager = level();
        manager && manager->currency().TryPurchase(tower->GetCostForNextLevel()))
        tower->UpgradeTower();
    DeselectTower();
}

void GameUI::SellSelectedTower() {
    Require(m_State == State::Normal, "Trying to sell tower whilst not in Normal state");
    Tower* tower = m_CurrentSelectedTower.Get();
    Require(tower != nullptr, "Selected Tower is null");
    // Read while the tower is still in play, before Sell.
    const int sellValue = tower->GetSellLevel(tower->currentLevel());
    // A value below 1 leaves the tower standing and only ends the selection.
    if (LevelManager* manager = level(); manager && sellValue >= 1) {
        manager->currency().AddCurrency(sellValue);
        tower->Sell();
    }
    DeselectTower();
}

} // namespace hf
