#include "NavigationFixture.h"

namespace hf {
namespace {

class NavMeshObstacleTest : public NavigationFixture {};

TEST_F(NavMeshObstacleTest, ObstacleAcrossCorridorMakesPathPartialUntilRemoved) {
    // A corridor four units wide along z.
    Ground({0, 0, 0}, 4, 40);
    Build();
    NavMeshAgent& agent = Agent({0, 0, -15});
    NavMeshObstacle& block = Obstacle({0, 1, 0}, {6, 2, 1});
    Frames(3);
    EXPECT_TRUE(block.isCarved());

    ASSERT_TRUE(agent.SetDestination({0, 0, 15}));
    Seconds(0.5);
    ASSERT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    // The path ends before the block, with the clearance of an agent.
    EXPECT_LT(agent.pathEndPosition().z, -0.5f);
    EXPECT_GT(agent.pathEndPosition().z, -2.5f);

    Seconds(8);
    EXPECT_LT(agent.transform().position().z, -0.5f);
    EXPECT_LE(agent.remainingDistance(), 0.1f);

    block.SetEnabled(false);
    Seconds(2);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    Seconds(8);
    EXPECT_NEAR(Flat(agent.transform().position(), {0, 0, 15}), 0.0f, 0.1f);
}

// The carve lands while the agent walks a path found on the mesh before it: the polygons
// of that path are gone, which the agent sees at once, and it plans again and stays short
// of the block.
TEST_F(NavMeshObstacleTest, ACarveAcrossAWalkingAgentsPathStopsItShort) {
    Ground({0, 0, 0}, 4, 40);
    Build();
    NavMeshAgent& agent = Agent({0, 0, -15});
    ASSERT_TRUE(agent.SetDestination({0, 0, 15}));
    Seconds(1.25);
    ASSERT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_LT(agent.transform().position().z, -6.0f);

    NavMeshObstacle& block = Obstacle({0, 1, 0}, {6, 2, 1});
    for (int i = 0; i < 10 && !block.isCarved(); ++i)
        Frames(1);
    ASSERT_TRUE(block.isCarved());
    Frames(2);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent.pathEndPosition().z, -0.5f);
    Seconds(8);
    EXPECT_LT(agent.transform().position().z, -0.5f);
}

TEST_F(NavMeshObstacleTest, MovedObstacleCarvesItsNewPlace) {
    Ground({0, 0, 0}, 20, 20);
    Build();
    NavMeshObstacle& block = Obstacle({-5, 1, 0}, {2, 2, 2});
    Frames(3);
    NavMeshHit hit;
    EXPECT_FALSE(nav->SamplePosition({-5, 0, 0}, 0.2f, k_AllNavAreas, hit));
    EXPECT_TRUE(nav->SamplePosition({5, 0, 0}, 0.2f, k_AllNavAreas, hit));

    block.transform().SetPosition({5, 1, 0});
    Frames(3);
    EXPECT_TRUE(block.isCarved());
    EXPECT_TRUE(nav->SamplePosition({-5, 0, 0}, 0.2f, k_AllNavAreas, hit));
    EXPECT_FALSE(nav->SamplePosition({5, 0, 0}, 0.2f, k_AllNavAreas, hit));

    // A cylinder carves a round hole: its middle goes, beyond its radius and clearance stays.
    NavMeshObstacle& post = Obstacle({0, 1, 6}, {1, 1, 1});
    post.shape = NavMeshObstacleShape::Cylinder;
    post.radius = 1.0f;
    Frames(3);
    EXPECT_FALSE(nav->SamplePosition({0, 0, 6}, 0.2f, k_AllNavAreas, hit));
    EXPECT_TRUE(nav->SamplePosition({0, 0, 8}, 0.2f, k_AllNavAreas, hit));
}

} // namespace
} // namespace hf
