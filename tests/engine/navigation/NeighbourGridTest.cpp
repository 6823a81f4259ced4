#include "engine/navigation/internal/NeighbourGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace hf {
namespace {

using Point = NeighbourGrid::Point;

// The nearest by brute force, nearest first; ties by index so both sides agree.
std::vector<NeighbourGrid::Found> BruteNearest(const std::vector<Point>& points, const Point& at, float range,
                                               int skip, int maxFound) {
    std::vector<NeighbourGrid::Found> all;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const Point& p = points[static_cast<size_t>(i)];
        const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
        if (i != skip && d <= range * range && std::abs(p.y - at.y) < p.halfHeight + at.halfHeight)
            all.push_back({i, d});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.distSq < b.distSq; });
    all.resize(std::min(all.size(), static_cast<size_t>(maxFound)));
    return all;
}

struct GridCase {
    std::string name;
    int count;
    float spread; // points lie in a square this wide
    float cellSize;
    float range;
    int capacity;   // grid capacity; fewer cells than the spread needs makes them wider
    float floorGap; // every other point stands this much higher
};

class NeighbourGridTest : public ::testing::TestWithParam<GridCase> {};

// Every query of every point finds exactly the nearest within range, in order, whatever
// the density, the cell size, points on other floors, or a grid too small for its spread.
TEST_P(NeighbourGridTest, FindsTheNearestInOrder) {
    const GridCase& c = GetParam();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-c.spread * 0.5f, c.spread * 0.5f);
    std::vector<Point> points;
    for (int i = 0; i < c.count; ++i)
        points.push_back({coord(random), (i % 2) * c.floorGap, coord(random), 1.0f});
    NeighbourGrid grid(c.capacity, c.cellSize);
    grid.Rebuild(points.data(), c.count);

    constexpr int k_Max = 6;
    NeighbourGrid::Found found[k_Max];
    std::vector<Point> queries = points;
    queries.push_back({c.spread, 0.0f, -c.spread, 1.0f}); // outside the points' bounds
    for (int q = 0; q < static_cast<int>(queries.size()); ++q) {
        const int skip = q < c.count ? q : -1;
        const int n = grid.Nearest(queries[static_cast<size_t>(q)], c.range, skip, found, k_Max);
        const auto expected = BruteNearest(points, queries[static_cast<size_t>(q)], c.range, skip, k_Max);
        ASSERT_EQ(n, static_cast<int>(expected.size())) << "query " << q;
        for (int i = 0; i < n; ++i) {
            // Equal distances may come in either order; the distances must match in order.
            EXPECT_FLOAT_EQ(found[i].distSq, expected[static_cast<size_t>(i)].distSq) << "query " << q;
            const Point& p = points[static_cast<size_t>(found[i].index)];
            const Point& at = queries[static_cast<size_t>(q)];
            EXPECT_FLOAT_EQ((p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z), found[i].distSq);
            EXPECT_NE(found[i].index, skip);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourGridTest,
    ::testing::Values(GridCase{"packed_into_few_cells", 400, 4.0f, 1.0f, 5.0f, 400, 0.0f},
                      GridCase{"sparse_beyond_range", 200, 200.0f, 1.0f, 6.0f, 200, 0.0f},
                      GridCase{"cells_widened_for_a_wide_spread", 300, 5000.0f, 0.5f, 400.0f, 300, 0.0f},
                      GridCase{"two_floors_apart", 300, 20.0f, 0.8f, 4.0f, 300, 3.0f},
                      GridCase{"range_under_a_cell", 300, 10.0f, 2.0f, 0.7f, 300, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(NeighbourGridEdgeTest, EmptyAndSinglePointGridsFindNothingButOthers) {
    NeighbourGrid grid(4, 1.0f);
    NeighbourGrid::Found found[2];
    const Point a{0, 0, 0, 1};
    EXPECT_EQ(grid.Nearest(a, 10.0f, -1, found, 2), 0);
    grid.Rebuild(&a, 1);
    EXPECT_EQ(grid.Nearest(a, 10.0f, 0, found, 2), 0);
    ASSERT_EQ(grid.Nearest({3, 0, 4, 1}, 10.0f, -1, found, 2), 1);
    EXPECT_EQ(found[0].index, 0);
    EXPECT_FLOAT_EQ(found[0].distSq, 25.0f);
}

} // namespace
} // namespace hf
