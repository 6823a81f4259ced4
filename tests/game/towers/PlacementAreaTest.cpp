/*
 * Checks the two kinds of tower placement area, a grid of cells and a single slot, through the
 * operations they share: converting between world points and cells, testing whether a footprint
 * fits, and occupying or clearing it. The grid tests use a scene grid of 4 by 3 cells, each 2
 * units wide, and read a cell's state from its tile's material as well as from Fits(). The last
 * test covers the integer vector that carries cells and sizes, at the limits of int.
 */
#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "game/towers/SingleTowerPlacementArea.h"
#include "game/towers/TowerPlacementGrid.h"
#include "game/towers/TowerTest.h"
#include "support/ExpectNear.h"

#include <limits>

namespace hf {
namespace {

class PlacementAreaTest : public TowerTest {
protected:
    TowerPlacementGrid& grid() { return Find<TowerPlacementGrid>("Grid"); }
    // Turns a point in the grid's own space into a world point, so expected positions can be
    // written without the grid's offset and rotation.
    Vector3 Local(float x, float z) { return grid().transform().TransformPoint({x, 0.0f, z}); }
    // Materials are compared by pointer: tiles in the same state share one material.
    const Material* TileMaterial(IntVector2 cell) {
        return grid().TileAt(cell)->tileRenderer->sharedMaterial();
    }
};

TEST_F(PlacementAreaTest, CellsAndWorldPointsRoundTripOnARotatedOffsetGrid) {
    TowerPlacementGrid& area = grid();
    // The ranges reach beyond the 4 by 3 grid on purpose, as the conversions must also hold for
    // cells outside it. The mixed sizes cover odd and even footprints on each axis.
    for (IntVector2 size : {IntVector2{1, 1}, IntVector2{2, 2}, IntVector2{1, 2}, IntVector2{3, 1}})
        for (int x = -2; x <= 5; ++x)
            for (int y = -2; y <= 4; ++y)
                EXPECT_EQ(area.WorldToGrid(area.GridToWorld({x, y}, size), size), IntVector2(x, y))
                    << IntVector2(x, y).ToString() << " size " << size.ToString();

    // Cells are 2 units: the first cell's centre lies at local (1, 0, 1).
    ExpectNear(area.GridToWorld({0, 0}, IntVector2::one), Local(1.0f, 1.0f));
    // 3.9 / 2 = 1.95 cells, less half the footprint is 1.45, which rounds to 1; 1.2 / 2 - 0.5 =
    // 0.1 rounds to 0.
    EXPECT_EQ(area.WorldToGrid(Local(3.9f, 1.2f), {1, 1}), IntVector2(1, 0));
    // 1.95 - 1 = 0.95 rounds to 1, 0.6 - 1 = -0.4 to 0: an even footprint snaps to a corner.
    EXPECT_EQ(area.WorldToGrid(Local(3.9f, 1.2f), {2, 2}), IntVector2(1, 0));
    // Cell (1, 0) plus half of a 2 by 2 footprint is (2, 1) in cells, or (4, 2) in units.
    ExpectNear(PlacementAreaExtensions::Snap(area, Local(3.9f, 1.2f), {2, 2}), Local(4.0f, 2.0f));

    // Not clamped: a point beside the grid gives a cell outside it.
    const IntVector2 outside = area.WorldToGrid(Local(-3.0f, 1.0f), IntVector2::one);
    // -3 / 2 - 0.5 = -2, a negative column that Fits() then has to reject.
    EXPECT_EQ(outside, IntVector2(-2, 0));
    EXPECT_EQ(area.Fits(outside, IntVector2::one), TowerFitStatus::OutOfBounds);
}

TEST_F(PlacementAreaTest, HalfwayPointsRoundToTheEvenCell) {
    // Created inactive so that the dimensions are set before activation builds the grid.
    SceneObject& object = scene().CreateObject("Plain", nullptr, false);
    auto& plain = object.AddComponent<TowerPlacementGrid>();
    plain.dimensions = {8, 8};
    object.SetActive(true);
    // With 1-unit cells and a 1 x 1 footprint, local 3 is 2.5 cells and local 4 is 3.5.
    EXPECT_EQ(plain.WorldToGrid({3.0f, 0.0f, 4.0f}, IntVector2::one), IntVector2(2, 4));
    // -2.5 goes to -2 and 0.5 to 0. Rounding halves away from zero would give -3 and 1 instead.
    EXPECT_EQ(plain.WorldToGrid({-2.0f, 0.0f, 1.0f}, IntVector2::one), IntVector2(-2, 0));
}

TEST_F(PlacementAreaTest, FitsOccupyAndClearOnAFourByThreeGrid) {
    TowerPlacementGrid& area = grid();
    constexpr int k_Max = std::numeric_limits<int>::max();
    struct Case {
        IntVector2 cell, size;
        TowerFitStatus expected;
    };
    // Four columns and three rows: a footprint 2 wide at column 3 would need column 4. The k_Max
    // case must be refused without position plus size overflowing int. An empty footprint fits on
    // any cell of the grid.
    const Case empty[] = {
        {{3, 0}, {2, 1}, TowerFitStatus::OutOfBounds},  {{0, 0}, {5, 1}, TowerFitStatus::OutOfBounds},
        {{-1, 0}, {1, 1}, TowerFitStatus::OutOfBounds}, {{k_Max, 0}, {1, 1}, TowerFitStatus::OutOfBounds},
        {{0, 0}, {4, 3}, TowerFitStatus::Fits},         {{3, 2}, {0, 0}, TowerFitStatus::Fits},
    };
    for (const Case& c : empty)
        EXPECT_EQ(area.Fits(c.cell, c.size), c.expected)
            << c.cell.ToString() << " size " << c.size.ToString();

    // Takes columns 1 and 2 in rows 1 and 2, so row 0 and the outer columns stay free.
    area.Occupy({1, 1}, {2, 2});
    const Case taken[] = {
        {{2, 0}, {1, 2}, TowerFitStatus::Overlaps},
        {{3, 0}, {1, 3}, TowerFitStatus::Fits},
        {{0, 0}, {1, 3}, TowerFitStatus::Fits},
        {{0, 0}, {4, 3}, TowerFitStatus::Overlaps},
    };
    for (const Case& c : taken)
        EXPECT_EQ(area.Fits(c.cell, c.size), c.expected)
            << c.cell.ToString() << " size " << c.size.ToString();
    const Material* filled = TileMaterial({1, 1});
    const Material* free = TileMaterial({0, 0});
    EXPECT_NE(filled, free);
    EXPECT_EQ(TileMaterial({2, 2}), filled);
    EXPECT_EQ(TileMaterial({3, 2}), free);

    // Refused footprints change nothing.
    try {
        // The size alone would fit the grid, only not from column 3, so the error names the
        // position. In the next block 5 columns fit nowhere, and the error names the size.
        area.Occupy({3, 2}, {2, 1});
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.paramName(), "gridPos");
        EXPECT_EQ(error.message(), "Given footprint is out of range of our grid");
    }
    try {
        area.Clear({0, 0}, {5, 1});
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.paramName(), "size");
        EXPECT_EQ(error.message(), "Given dimensions do not fit in our grid");
    }
    EXPECT_TRUE(area.IsOccupied({1, 1}));
    // This cell was the part of the refused footprint that lies inside the grid; it stays free
    // only if the bounds are checked before any cell is marked.
    EXPECT_FALSE(area.IsOccupied({3, 2}));

    // A cleared area need not match the one occupied: this frees column 1 of the 2 by 2 block and
    // leaves column 2 taken, so the full block still overlaps.
    area.Clear({1, 1}, {1, 2});
    EXPECT_EQ(area.Fits({1, 1}, {1, 2}), TowerFitStatus::Fits);
    EXPECT_EQ(area.Fits({1, 1}, {2, 2}), TowerFitStatus::Overlaps);
    EXPECT_EQ(TileMaterial({1, 2}), free);
    EXPECT_EQ(TileMaterial({2, 2}), filled);
}

TEST_F(PlacementAreaTest, TheGridsBoxCoversItsCells) {
    const BoxCollider& box = *grid().GetComponent<BoxCollider>();
    // 4 * 2 = 8 by 3 * 2 = 6 units. The centre is half of that because cells start at the grid's
    // origin and extend in the positive directions.
    ExpectNear(box.size(), Vector3(8.0f, 0.0f, 6.0f));
    ExpectNear(box.center(), Vector3(4.0f, 0.0f, 3.0f));
}

// A slot has one taken state and ignores cells and sizes: any point maps to cell zero, and
// clearing with a different cell and footprint still frees it.
TEST_F(PlacementAreaTest, ASingleSlotTakesAnyFootprintOnce) {
    auto& slot = Find<SingleTowerPlacementArea>("Slot");
    EXPECT_EQ(slot.WorldToGrid({40.0f, 3.0f, -7.0f}, {3, 3}), IntVector2::zero);
    ExpectNear(slot.GridToWorld({5, 5}, {2, 2}), slot.transform().position());
    EXPECT_EQ(slot.Fits({9, -9}, {3, 3}), TowerFitStatus::Fits);
    const Material* free = slot.spawnedTile()->tileRenderer->sharedMaterial();
    ExpectNear(slot.spawnedTile()->transform().localPosition(), Vector3(0.0f, 0.05f, 0.0f));

    slot.Occupy({0, 0}, {3, 3});
    EXPECT_EQ(slot.Fits({0, 0}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_NE(slot.spawnedTile()->tileRenderer->sharedMaterial(), free);
    slot.Clear({7, 7}, {1, 1});
    EXPECT_EQ(slot.Fits({0, 0}, {3, 3}), TowerFitStatus::Fits);
    EXPECT_EQ(slot.spawnedTile()->tileRenderer->sharedMaterial(), free);
}

// The load error has to name both the object and the field, so that the faulty entry can be found
// in the scene.
TEST_F(PlacementAreaTest, AGridWithoutAPositiveCellSizeDoesNotLoad) {
    try {
        LoadScene("BadGrid");
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("Flat Grid"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("gridSize"), std::string::npos) << error.what();
    }
}

TEST(IntVector2Test, HashTextAndTruncationStayDefinedAtTheLimits) {
    constexpr int k_Max = std::numeric_limits<int>::max();
    EXPECT_EQ(IntVector2(3, -2).GetHashCode(), (3 * 92821) ^ (-2 * 31));
    // The expected value is computed in unsigned arithmetic, which wraps; the same products in int
    // would overflow, which C++ leaves undefined.
    EXPECT_EQ(IntVector2(k_Max, k_Max).GetHashCode(),
              static_cast<std::int32_t>((static_cast<std::uint32_t>(k_Max) * 92821u) ^
                                        (static_cast<std::uint32_t>(k_Max) * 31u)));
    EXPECT_EQ(IntVector2(2, -1).ToString(), "X: 2, Y: -1");
    // Conversion cuts towards zero, so -2.9 becomes -2 and not -3. Floats beyond the range of int
    // are held at its limits, since a plain cast of them is undefined.
    EXPECT_EQ(IntVector2(Vector2(2.9f, -2.9f)), IntVector2(2, -2));
    EXPECT_EQ(IntVector2(Vector2(1e20f, -1e20f)), IntVector2(k_Max, std::numeric_limits<int>::min()));
    EXPECT_EQ((IntVector2(k_Max, 0) + IntVector2::one).x, std::numeric_limits<int>::min());
    // The sum is just under 2^63, so it fits a 64-bit result, while a single square would already
    // overflow int.
    EXPECT_EQ(IntVector2(k_Max, k_Max).sqrMagnitude(), 2 * std::int64_t{k_Max} * k_Max);
}

} // namespace
} // namespace hf
