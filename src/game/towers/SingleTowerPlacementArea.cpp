/*
 * Implements a placement area with room for one tower, whatever its footprint. Cell and size
 * arguments are ignored: there is a single cell, zero, whose centre is the area's own position,
 * and a single occupied flag. Occupy and Clear set that flag through SetOccupied, which also
 * updates the spawned tile.
 */
#include "game/towers/SingleTowerPlacementArea.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace hf {

void SingleTowerPlacementArea::Reflect(FieldVisitor& v) {
    v.Field("placementTilePrefab", placementTilePrefab);
    v.Field("placementTilePrefabMobile", placementTilePrefabMobile);
}

void SingleTowerPlacementArea::Awake() {
    PlacementTile* prefab = placementTilePrefabMobile.Get();
    if (!prefab)
        return;
    PlacementTile& tile = Instantiate(*prefab);
    tile.transform().SetParent(&transform(), true);
    // Set after the parenting, so that the small lift of 0.05 is measured from the area.
    tile.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    m_SpawnedTile.Reset(&tile);
}

IntVector2 SingleTowerPlacementArea::WorldToGrid(const Vector3&, const IntVector2&) const {
    return IntVector2::zero;
}

Vector3 SingleTowerPlacementArea::GridToWorld(const IntVector2&, const IntVector2&) const {
    // The same point for any input, so snapping to this area always yields its position.
    return transform().position();
}

TowerFitStatus SingleTowerPlacementArea::Fits(const IntVector2&, const IntVector2&) const {
    // OutOfBounds is never returned, as there is no grid to leave.
    return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
}

void SingleTowerPlacementArea::Occupy(const IntVector2&, const IntVector2&) {
    SetOccupied(true);
}

void SingleTowerPlacementArea::Clear(const IntVector2&, const IntVector2&) {
    SetOccupied(false);
}

void SingleTowerPlacementArea::SetOccupied(bool occupied) {
    // The flag alone decides Fits, so the area also works without a tile.
    m_IsOccupied = occupied;
    if (PlacementTile* tile = m_SpawnedTile.Get())
        tile->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
}

} // namespace hf
