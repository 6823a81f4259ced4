#pragma once

#include "engine/scene/Component.h"
#include "game/towers/IPlacementArea.h"
#include "game/towers/PlacementTile.h"

#include <cstdint>
#include <vector>

namespace hf {

// A rectangle of square cells in the object's local x-z plane, holding any number of
// towers whose footprints fit. The local origin is the outer corner of cell (0, 0);
// grid y runs along local z. Its box collider is resized to cover the cells, so rays
// from the pointer find the grid.
class TowerPlacementGrid : public Component, public IPlacementArea {
public:
    // Desktop tile template; every build uses the mobile one.
    Ref<PlacementTile> placementTilePrefab;
    // Tile shown on every cell; none shows no tiles.
    Ref<PlacementTile> placementTilePrefabMobile;
    IntVector2 dimensions;
    float gridSize = 1.0f;

    Transform& transform() const override { return Component::transform(); }
    IntVector2 WorldToGrid(const Vector3& worldPosition, const IntVector2& sizeOffset) const override;
    Vector3 GridToWorld(const IntVector2& gridPosition, const IntVector2& sizeOffset) const override;
    TowerFitStatus Fits(const IntVector2& gridPos, const IntVector2& size) const override;
    // Both throw ArgumentOutOfRangeError, before changing any cell, for footprints
    // outside the grid. Neither looks at what the cells held.
    void Occupy(const IntVector2& gridPos, const IntVector2& size) override;
    void Clear(const IntVector2& gridPos, const IntVector2& size) override;

    // Whether the cell is taken; false outside the grid.
    bool IsOccupied(const IntVector2& cell) const;
    PlacementTile* TileAt(const IntVector2& cell) const;

    void Reflect(FieldVisitor& v) override;
    std::string ValidateLoaded() const override;

    // Larger grids are refused when loaded.
    static constexpr std::int32_t k_MaxCellsPerSide = 1024;

protected:
    void Awake() override;

private:
    // The cells of the current dimensions, all free when first made (before creation too).
    void EnsureCells() const;
    bool Inside(const IntVector2& gridPos, const IntVector2& size) const;
    void SetCells(const IntVector2& gridPos, const IntVector2& size, bool taken);
    size_t Index(std::int32_t i, std::int32_t j) const { return static_cast<size_t>(j) * m_Columns + i; }

    float m_InvGridSize = 1.0f;
    mutable size_t m_Columns = 0;
    mutable std::vector<std::uint8_t> m_AvailableCells; // despite the name: 1 = taken
    std::vector<Ref<PlacementTile>> m_Tiles;            // empty without a tile template
};

} // namespace hf
