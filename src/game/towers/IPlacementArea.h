#pragma once

#include "game/towers/IntVector2.h"

namespace hf {

class Transform;

enum class TowerFitStatus { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

const char* TowerFitStatusName(TowerFitStatus status);

// A surface towers stand on: maps world points to integer cells, tells whether a
// footprint fits at a cell and remembers which cells are taken.
class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;

    // Position and world rotation of the area; a placed tower copies the rotation.
    virtual Transform& transform() const = 0;
    // The cell at which a footprint of `sizeOffset` centred nearest to the point starts; not clamped.
    virtual IntVector2 WorldToGrid(const Vector3& worldPosition, const IntVector2& sizeOffset) const = 0;
    // The world centre of a footprint of `sizeOffset` starting at `gridPosition`.
    virtual Vector3 GridToWorld(const IntVector2& gridPosition, const IntVector2& sizeOffset) const = 0;
    virtual TowerFitStatus Fits(const IntVector2& gridPos, const IntVector2& size) const = 0;
    virtual void Occupy(const IntVector2& gridPos, const IntVector2& size) = 0;
    virtual void Clear(const IntVector2& gridPos, const IntVector2& size) = 0;
};

namespace PlacementAreaExtensions {
// Moves a point to the nearest position a footprint of `sizeOffset` can take.
inline Vector3 Snap(const IPlacementArea& area, const Vector3& worldPosition, const IntVector2& sizeOffset) {
    return area.GridToWorld(area.WorldToGrid(worldPosition, sizeOffset), sizeOffset);
}
} // namespace PlacementAreaExtensions

} // namespace hf
