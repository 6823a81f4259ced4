/*
 * Checks conversions between local and world space, then re-parenting, aiming and path lookup. The
 * first three cases share one parent at (10, 0, 0), turned 90 degrees about Y and scaled by 2.
 * Under it local +Z points along world +X and local +X along world -Z. A local point is scaled
 * first, then rotated, then moved.
 */
#include "EngineTest.h"
#include "ExpectNear.h"

namespace hf {
namespace {

class TransformTest : public EngineTest {
protected:
    // A parent at (10, 0, 0), turned 90 degrees right, scaled 2.
    Transform& MakeParent() {
        Transform& t = scene().CreateObject("parent").transform();
        t.SetPosition({10, 0, 0});
        t.SetEulerAngles({0, 90, 0});
        t.SetLocalScale(Vector3(2.0f));
        return t;
    }
};

TEST_F(TransformTest, LocalAndWorldValuesFollowTheParent) {
    Transform& parent = MakeParent();
    Transform& child = scene().CreateObject("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1}); // one unit ahead of the parent, in its scaled space
    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 along X.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), Axis::Right);
    ExpectNear(child.eulerAngles(), {0, 90, 0});
    ExpectNear(child.lossyScale(), Vector3(2.0f));

    child.SetPosition({10, 4, 0});
    // The world offset (0, 4, 0) lies on the turning axis, so only the scale changes it: 4 / 2 =
    // 2.
    ExpectNear(child.localPosition(), {0, 2, 0});
    parent.SetPosition({0, 0, 0}); // moving the parent carries the child
    ExpectNear(child.position(), {0, 4, 0});
    child.SetPosition({0, 4, 2}); // placed again from the parent's new pose
    // The world offset (0, 4, 2) turns back to (-2, 4, 0) and is halved to (-1, 2, 0).
    ExpectNear(child.localPosition(), {-1, 2, 0});
}

TEST_F(TransformTest, PointsAndDirectionsConvertBothWays) {
    Transform& t = MakeParent();
    ExpectNear(t.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(t.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0}); // rotation only
    ExpectNear(t.TransformVector({0, 0, 1}), {2, 0, 0});    // rotation and scale
    ExpectNear(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(t.InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues) {
    Transform& parent = MakeParent();
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b").transform();
    a.SetPosition({1, 2, 3});
    b.SetPosition({1, 2, 3});
    a.SetParent(&parent, true);
    // With false the local numbers stay and the object moves: (1, 2, 3) under this parent lands at
    // (16, 4, -2).
    b.SetParent(&parent, false);
    ExpectNear(a.position(), {1, 2, 3});
    ExpectNear(b.localPosition(), {1, 2, 3});
    ExpectNear(b.position(), parent.TransformPoint({1, 2, 3}));
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_THROW(parent.SetParent(&a), InvalidOperationError); // no cycles
    a.SetParent(nullptr);
    // The default keeps the world position, as true does. Under the parent the local position was
    // (-1.5, 1, -4.5), so keeping local values would fail here.
    ExpectNear(a.position(), {1, 2, 3});
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(TransformTest, LookAtFacesThePoint) {
    Transform& t = scene().CreateObject("t").transform();
    t.SetPosition({0, 1, 0});
    t.LookAt({0, 1, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), Axis::Up);
    t.LookAt({3, 1, 0});
    ExpectNear(t.forward(), Axis::Right);
}

TEST_F(TransformTest, FindWalksPaths) {
    Transform& root = scene().CreateObject("root").transform();
    Transform& arm = scene().CreateObject("arm", &root).transform();
    Transform& hand = scene().CreateObject("hand", &arm).transform();
    EXPECT_EQ(root.Find("arm/hand"), &hand);
    // A bare name is not searched for further down: hand is a grandchild, so the path has to go
    // through arm.
    EXPECT_EQ(root.Find("hand"), nullptr);
    EXPECT_EQ(scene().Find("root/arm/hand"), &hand.sceneObject());
}

} // namespace
} // namespace hf
