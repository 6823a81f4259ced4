#pragma once

#include "engine/scene/Component.h"
#include "game/towers/IPlacementArea.h"
#include "game/towers/PlacementTile.h"

namespace hf {

// A slot for exactly one tower, of any footprint. Every cell question has one answer:
// the slot itself.
class SingleTowerPlacementArea : public Component, public IPlacementArea {
public:
    // Desktop tile template; every build uses the mobile one.
    Ref<PlacementTile> placementTilePrefab;
    Ref<PlacementTile> placementTilePrefabMobile;

    bool isOccupied() const { return m_IsOccupied; }
    PlacementTile* spawnedTile() const { return m_SpawnedTile.Get(); }

    Transform& transform() const override { return Component::transform(); }
    // (0, 0) wherever the point is.
    IntVector2 WorldToGrid(const Vector3& worldPosition, const IntVector2& sizeOffset) const override;
    // The slot's own position.
    Vector3 GridToWorld(const IntVector2& gridPosition, const IntVector2& sizeOffset) const override;
    // Never OutOfBounds: any footprint fits a free slot.
    TowerFitStatus Fits(const IntVector2& gridPos, const IntVector2& size) const override;
    void Occupy(const IntVector2& gridPos, const IntVector2& size) override;
    void Clear(const IntVector2& gridPos, const IntVector2& size) override;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void SetOccupied(bool occupied);

    Ref<PlacementTile> m_SpawnedTile;
    bool m_IsOccupied = false;
};

} // namespace hf
