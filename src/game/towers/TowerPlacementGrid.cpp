/*
 * Converts between world points and the cells of a rectangular grid, and keeps track of which
 * cells are taken. Cell x runs along the object's local x and cell y along its local z, counted
 * from its origin. The cell array is made on demand, so footprints can be tested and occupied
 * before Awake has run; Awake fits the collider, sets the scale WorldToGrid uses and lays out the
 * visible tiles. Placing goes from WorldToGrid to Fits to Occupy, and Clear undoes it with the
 * same cell and size.
 */
#include "game/towers/TowerPlacementGrid.h"

#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <limits>

namespace hf {
namespace {

// Nearest integer, halves to even, saturating at the integer range (NaN lies outside).
std::int32_t NearestCell(float value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const float rounded = std::nearbyint(value);
    // This is 2 to the power 31, which a float holds exactly; the largest 32-bit integer is one
    // less and has no exact float.
    constexpr float k_Limit = 2147483648.0f;
    // Written as a negation so that NaN, which fails every comparison, also ends here. Casting a
    // value outside the integer range would be undefined.
    if (!(rounded > -k_Limit))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= k_Limit)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

void TowerPlacementGrid::Reflect(FieldVisitor& v) {
    v.Field("placementTilePrefab", placementTilePrefab);
    v.Field("placementTilePrefabMobile", placementTilePrefabMobile);
    v.Field("dimensions", dimensions);
    v.Field("gridSize", gridSize);
}

std::string TowerPlacementGrid::ValidateLoaded() const {
    // The negated test refuses NaN along with 0 and below. Awake divides by this value.
    if (!(gridSize > 0.0f) || !std::isfinite(gridSize))
        return "field 'gridSize': must be a number above 0";
    // The upper limit also bounds how many tile objects Awake creates.
    if (dimensions.x < 0 || dimensions.y < 0 || dimensions.x > k_MaxCellsPerSide ||
        dimensions.y > k_MaxCellsPerSide)
        return "field 'dimensions': each side must be between 0 and " + std::to_string(k_MaxCellsPerSide);
    return {};
}

void TowerPlacementGrid::Awake() {
    const Vector3 size(static_cast<float>(dimensions.x) * gridSize, 0.0f,
                       static_cast<float>(dimensions.y) * gridSize);
    if (BoxCollider* box = GetComponent<BoxCollider>()) {
        box->SetSize(size);
        // The grid starts at the origin instead of being centred on it, so the box is moved by
        // half its size: 4 by 3 cells of size 2 give a box of 8 by 6 centred at (4, 0, 3).
        box->SetCenter(size * 0.5f);
    }
    // Must come before the tiles, whose array takes its length from the cell array.
    EnsureCells();
    m_InvGridSize = 1.0f / gridSize;

    PlacementTile* tilePrefab = placementTilePrefabMobile.Get();
    // Without a template the tile array stays empty, which SetCells and TileAt test for; occupancy
    // works all the same.
    if (!tilePrefab)
        return;
    SceneObject& container = CreateObject("Container", &transform());
    m_Tiles.assign(m_AvailableCells.size(), nullptr);
    for (std::int32_t j = 0; j < dimensions.y; ++j)
        for (std::int32_t i = 0; i < dimensions.x; ++i) {
            // A size of one cell makes this the centre of the cell.
            const Vector3 p = GridToWorld({i, j}, IntVector2::one);
            PlacementTile& tile = Instantiate(*tilePrefab, &container.transform());
            tile.transform().SetPosition({p.x, p.y + 0.01f, p.z});
            tile.transform().SetLocalRotation(glm::identity<Quaternion>());
            m_Tiles[Index(i, j)].Reset(&tile);
            tile.SetState(PlacementTileState::Empty);
        }
}

IntVector2 TowerPlacementGrid::WorldToGrid(const Vector3& worldPosition, const IntVector2& sizeOffset) const {
    Vector3 q = transform().InverseTransformPoint(worldPosition) * m_InvGridSize;
    // Taking off half the footprint turns the point under its centre into its lowest cell. With
    // cells of size 2 and a footprint 2 wide, local x 6.4 becomes 3.2, then 2.2, then cell 2,
    // whose footprint GridToWorld centres at 6. The result may lie off the grid; Fits decides
    // that.
    q -= Vector3(static_cast<float>(sizeOffset.x) * 0.5f, 0.0f, static_cast<float>(sizeOffset.y) * 0.5f);
    return {NearestCell(q.x), NearestCell(q.z)};
}

Vector3 TowerPlacementGrid::GridToWorld(const IntVector2& gridPosition, const IntVector2& sizeOffset) const {
    const Vector3 q(static_cast<float>(gridPosition.x) + static_cast<float>(sizeOffset.x) * 0.5f, 0.0f,
                    static_cast<float>(gridPosition.y) + static_cast<float>(sizeOffset.y) * 0.5f);
    return transform().TransformPoint(q * gridSize);
}

void TowerPlacementGrid::EnsureCells() const {
    const size_t columns = static_cast<size_t>(std::max(dimensions.x, 0));
    const size_t count = columns * static_cast<size_t>(std::max(dimensions.y, 0));
    // The column count is compared too, since 2 by 6 and 3 by 4 have equally many cells but
    // different layouts. A change of shape forgets all occupancy.
    if (m_Columns == columns && m_AvailableCells.size() == count)
        return;
    m_Columns = columns;
    m_AvailableCells.assign(count, 0);
}

bool TowerPlacementGrid::Inside(const IntVector2& gridPos, const IntVector2& size) const {
    // Widened: a cell near the integer limit plus a size must not wrap back inside.
    return gridPos.x >= 0 && gridPos.y >= 0 && std::int64_t{gridPos.x} + size.x <= dimensions.x &&
           std::int64_t{gridPos.y} + size.y <= dimensions.y;
}

TowerFitStatus TowerPlacementGrid::Fits(const IntVector2& gridPos, const IntVector2& size) const {
    // The bounds come first because a cell index is only meaningful inside the grid.
    if (size.x > dimensions.x || size.y > dimensions.y || !Inside(gridPos, size))
        return TowerFitStatus::OutOfBounds;
    EnsureCells();
    for (std::int32_t j = gridPos.y; j < gridPos.y + size.y; ++j)
        for (std::int32_t i = gridPos.x; i < gridPos.x + size.x; ++i)
            if (m_AvailableCells[Index(i, j)])
                return TowerFitStatus::Overlaps;
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::Occupy(const IntVector2& gridPos, const IntVector2& size) {
    SetCells(gridPos, size, true);
}

void TowerPlacementGrid::Clear(const IntVector2& gridPos, const IntVector2& size) {
    SetCells(gridPos, size, false);
}

void TowerPlacementGrid::SetCells(const IntVector2& gridPos, const IntVector2& size, bool taken) {
    // Both checks precede the first write, so a call that throws changes nothing. Cells already
    // taken are not refused; Fits has to be asked first.
    if (size.x > dimensions.x || size.y > dimensions.y)
        throw ArgumentOutOfRangeError("size", "Given dimensions do not fit in our grid");
    if (!Inside(gridPos, size))
        throw ArgumentOutOfRangeError("gridPos", "Given footprint is out of range of our grid");
    EnsureCells();
    for (std::int32_t j = gridPos.y; j < gridPos.y + size.y; ++j)
        for (std::int32_t i = gridPos.x; i < gridPos.x + size.x; ++i) {
            m_AvailableCells[Index(i, j)] = taken ? 1 : 0;
            // Tiles share the cell array's indexing, so each one shows the state of its own cell.
            if (!m_Tiles.empty())
                if (PlacementTile* tile = m_Tiles[Index(i, j)].Get())
                    tile->SetState(taken ? PlacementTileState::Filled : PlacementTileState::Empty);
        }
}

bool TowerPlacementGrid::IsOccupied(const IntVector2& cell) const {
    EnsureCells();
    // A cell off the grid counts as not occupied, so false alone does not mean a tower can stand
    // there.
    return Inside(cell, IntVector2::one) && m_AvailableCells[Index(cell.x, cell.y)];
}

PlacementTile* TowerPlacementGrid::TileAt(const IntVector2& cell) const {
    return !m_Tiles.empty() && Inside(cell, IntVector2::one) ? m_Tiles[Index(cell.x, cell.y)].Get() : nullptr;
}

} // namespace hf
