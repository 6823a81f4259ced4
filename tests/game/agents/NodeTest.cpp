/*
 * Checks the pieces a route is built from: how selectors pick the next node, how random points are
 * drawn from an area, and how outlines are cut into triangles. Nodes and areas are made in code
 * and asked directly, without running frames. Random choices are judged by their share over
 * thousands of draws.
 */
#include "game/GameTest.h"
#include "game/agents/FixedNodeSelector.h"
#include "game/agents/RandomNodeSelector.h"
#include "game/agents/Triangulator.h"

#include <algorithm>
#include <set>

namespace hf {
namespace {

class NodeTest : public GameTest {
protected:
    Node& MakeNode(const char* name, int weight = 1) {
        Node& node = scene().CreateObject(name).AddComponent<Node>();
        node.weight = weight;
        return node;
    }
    // The object is inactive while its selector is added and filled, so whatever waits for
    // activation finds linkedNodes complete.
    template <class S> S& MakeSelector(Node& node, std::initializer_list<Node*> successors) {
        node.sceneObject().SetActive(false);
        S& selector = node.sceneObject().AddComponent<S>();
        for (Node* n : successors)
            selector.linkedNodes.emplace_back(n);
        node.sceneObject().SetActive(true);
        return selector;
    }
};

TEST_F(NodeTest, SelectorsChooseTheNextNode) {
    Node& a = MakeNode("A");
    Node& b = MakeNode("B", 3);
    Node& fixed = MakeNode("Fixed");
    MakeSelector<FixedNodeSelector>(fixed, {&a, &b});
    // The rotation starts at the second entry and wraps round: positions 1, 0, 1. The weight of 3
    // plays no part here.
    EXPECT_EQ(fixed.GetNextNode(), &b);
    EXPECT_EQ(fixed.GetNextNode(), &a);
    EXPECT_EQ(fixed.GetNextNode(), &b);
    EXPECT_EQ(a.GetNextNode(), nullptr); // no selector: the route ends

    Node& random = MakeNode("Random");
    MakeSelector<RandomNodeSelector>(random, {&a, &b});
    int second = 0;
    // Weights 1 and 3 give the second node 3/4 of the draws. Over 4000 draws the standard
    // deviation is about 0.007, so 0.03 leaves wide room for chance.
    for (int i = 0; i < 4000; ++i)
        second += random.GetNextNode() == &b;
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);

    Node& empty = MakeNode("Empty");
    MakeSelector<RandomNodeSelector>(empty, {});
    EXPECT_THROW(empty.GetNextNode(), ArgumentError);
    Node& none = MakeNode("None");
    MakeSelector<FixedNodeSelector>(none, {});
    EXPECT_EQ(none.GetNextNode(), nullptr);
}

TEST_F(NodeTest, ANodeWithoutAreaAnswersItsOwnPosition) {
    Node& node = MakeNode("Plain");
    node.transform().SetPosition(Vector3(4, 1, -2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(node.GetRandomPointInNodeArea(), Vector3(4, 1, -2));
}

// Barycentric test on the x-z plane of a triangle.
bool InsideXZ(const Triangle& t, const Vector3& p) {
    // Twice the signed area of the three points; its sign tells on which side of the line a-b the
    // third one lies.
    auto cross = [](Vector3 a, Vector3 b, Vector3 c) {
        return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    };
    const float d1 = cross(t.v0, t.v1, p), d2 = cross(t.v1, t.v2, p), d3 = cross(t.v2, t.v0, p);
    const float e = 1e-4f;
    // One sign throughout means inside, whichever way the triangle winds; e admits points that
    // rounding puts just over an edge. For (0, 0), (2, 0), (0, 2) and the point (0.5, 0.5) the
    // values are 1, 2 and 1.
    return (d1 >= -e && d2 >= -e && d3 >= -e) || (d1 <= e && d2 <= e && d3 <= e);
}

TEST_F(NodeTest, AreaPointsStayInsideAndSpreadByArea) {
    SceneObject& object = scene().CreateObject("Area");
    // Moved and turned so that a point returned without the object's transform would miss the
    // triangles once taken back to local space.
    object.transform().SetPosition(Vector3(10, 2, 5));
    object.transform().SetEulerAngles(Vector3(0, 90, 0));
    auto& area = object.AddComponent<AreaMeshCreator>();
    // A small triangle and one of twice its area, apart from each other.
    const Triangle small(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 2));
    const Triangle large(Vector3(5, 0, 0), Vector3(9, 0, 0), Vector3(5, 0, 2));
    area.meshObject = MeshObject({small, large});
    EXPECT_FLOAT_EQ(area.meshObject.completeArea, 6.0f);

    int inLarge = 0;
    const int samples = 3000;
    for (int i = 0; i < samples; ++i) {
        const Vector3 local = object.transform().InverseTransformPoint(area.GetRandomPointInside());
        ASSERT_NEAR(local.y, 0.0f, 1e-4f);
        const bool a = InsideXZ(small, local), b = InsideXZ(large, local);
        ASSERT_TRUE(a || b) << local.x << " " << local.z;
        inLarge += b;
    }
    // The areas are 2 and 4, so the larger should take 4 of 6 draws; picking a triangle evenly
    // would give one half.
    EXPECT_NEAR(inLarge / static_cast<double>(samples), 2.0 / 3.0, 0.03);
}

TEST(Triangle, HeronArea) {
    // Sides 3, 4 and 5 have half perimeter 6, and the root of 6 * 3 * 2 * 1 is 6.
    EXPECT_FLOAT_EQ(Triangle(Vector3(0), Vector3(4, 0, 0), Vector3(0, 0, 3)).area, 6.0f);
}

// Sets drop the order of triangles and of corners, so only which corners are joined is compared.
std::set<std::set<int>> TriangleSet(const std::vector<int>& indices) {
    std::set<std::set<int>> result;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        result.insert({indices[i], indices[i + 1], indices[i + 2]});
    return result;
}

float TriangulatedArea(const std::vector<Vector2>& points, const std::vector<int>& indices) {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto p = [&](size_t k) {
            return Vector3(points[static_cast<size_t>(indices[k])].x, 0,
                           points[static_cast<size_t>(indices[k])].y);
        };
        sum += Triangle(p(i), p(i + 1), p(i + 2)).area;
    }
    return sum;
}

TEST(Triangulator, ClipsEarsOfSimplePolygonsInEitherWinding) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::vector<int> ccw = Triangulator(square).Triangulate();
    EXPECT_EQ(ccw.size(), 6u);
    std::vector<Vector2> clockwise(square.rbegin(), square.rend());
    // The same triangles, with indices mapped back to the counter-clockwise outline.
    std::vector<int> mapped = Triangulator(clockwise).Triangulate();
    // Reversing four points sends index i to 3 - i.
    for (int& i : mapped)
        i = 3 - i;
    EXPECT_EQ(TriangleSet(mapped), TriangleSet(ccw));

    // Six corners make four triangles, 12 indices; the area is 3 * 1 + 1 * 2 = 5. The corner at
    // (1, 1) turns inwards, so cutting there blindly would cover ground outside the shape.
    const std::vector<Vector2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<int> ellTriangles = Triangulator(ell).Triangulate();
    EXPECT_EQ(ellTriangles.size(), 12u);
    EXPECT_FLOAT_EQ(Triangulator(ell).Area(), 5.0f);
    EXPECT_NEAR(TriangulatedArea(ell, ellTriangles), 5.0f, 1e-4f);

    EXPECT_TRUE(Triangulator({{0, 0}, {1, 1}}).Triangulate().empty());
    EXPECT_TRUE(Triangulator::InsideTriangle({0, 0}, {2, 0}, {0, 2}, {1, 0})); // on an edge
    EXPECT_FALSE(Triangulator::InsideTriangle({0, 0}, {2, 0}, {0, 2}, {2, 2}));
}

TEST_F(NodeTest, PointsCenterIsCreatedFlatUnderTheArea) {
    auto& area = scene().CreateObject("Area").AddComponent<AreaMeshCreator>();
    Transform& center = area.pointsCenter();
    EXPECT_EQ(center.sceneObject().name(), "Points");
    EXPECT_EQ(center.parent(), &area.transform());
    EXPECT_EQ(&area.pointsCenter(), &center);
    SceneObject& point = scene().CreateObject("P", &center);
    // The local z of 3 would lift the point off the plane if ForcePointsFlat did not clear it.
    point.transform().SetLocalPosition(Vector3(1, 2, 3));
    area.ForcePointsFlat();
    const std::vector<Vector3> points = area.GetPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].y, 0.0f, 1e-5f); // local z is world height after the 90 degree turn
}

} // namespace
} // namespace hf
