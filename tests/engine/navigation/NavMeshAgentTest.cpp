#include "NavigationFixture.h"

#include <algorithm>
#include <cmath>

namespace hf {
namespace {

class NavMeshAgentTest : public NavigationFixture {};

TEST_F(NavMeshAgentTest, WalksToDestinationAndStopsWithinStoppingDistance) {
    Ground({0, 0, 0}, 30, 30);
    Build();
    NavMeshAgent& agent = Agent({-10, 0, 0});
    agent.stoppingDistance = 1.0f;
    const Vector3 goal(10, 0, 3);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.pathPending());

    Frames(2);
    ASSERT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(Flat(agent.pathEndPosition(), goal), 0.0f, 0.1f);
    float last = agent.remainingDistance();
    EXPECT_NEAR(last, Flat(agent.transform().position(), goal), 0.5f);
    for (int i = 0; i < 10; ++i) {
        Frames(30);
        if (!agent.hasPath())
            break;
        EXPECT_LT(agent.remainingDistance(), last);
        last = agent.remainingDistance();
        // It faces where it goes.
        const Vector3 heading = glm::normalize(Vector3(agent.velocity().x, 0, agent.velocity().z));
        EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.9f);
    }
    Seconds(5);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    EXPECT_LE(Flat(agent.transform().position(), goal), agent.stoppingDistance + 0.05f);
    EXPECT_GT(Flat(agent.transform().position(), goal), 0.5f); // it stopped short, not at the point
    const Vector3 rest = agent.transform().position();
    Frames(30);
    EXPECT_EQ(agent.transform().position(), rest);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
}

TEST_F(NavMeshAgentTest, TurnsAboutTheVerticalTheShortWayAtItsAngularSpeed) {
    Ground({0, 0, 0}, 30, 30);
    Build();
    // Facing 170 degrees round from +z; the goal lies at 190, a short turn across 180.
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.transform().SetRotation(AngleAxis(170.0f, Axis::Up));
    const Vector3 towards(std::sin(glm::radians(190.0f)), 0.0f, std::cos(glm::radians(190.0f)));
    ASSERT_TRUE(agent.SetDestination(towards * 10.0f));
    const float step = agent.angularSpeed * engine->config().frameDelta;
    Quaternion last = agent.transform().rotation();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Quaternion now = agent.transform().rotation();
        EXPECT_LE(AngleBetween(last, now), step + 0.01f) << "frame " << i;
        EXPECT_NEAR(glm::dot(agent.transform().up(), Axis::Up), 1.0f, 1e-5f);
        last = now;
    }
    // Twenty degrees take ten frames; the long way round would take well over a hundred.
    EXPECT_GT(glm::dot(agent.transform().forward(), towards), 0.99f);
}

TEST_F(NavMeshAgentTest, SpeedChangeTakesEffectAtOnce) {
    Ground({0, 0, 0}, 60, 10);
    Build();
    NavMeshAgent& agent = Agent({-25, 0, 0}, 4.0f);
    agent.acceleration = 100.0f;
    ASSERT_TRUE(agent.SetDestination({25, 0, 0}));
    Seconds(1);
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f, 0.05f);

    agent.speed = 2.0f;
    const Vector3 before = agent.transform().position();
    Frames(1);
    EXPECT_LE(glm::length(agent.velocity()), 2.0f + 1e-4f);
    EXPECT_NEAR(Flat(agent.transform().position(), before), 2.0f / 60.0f, 0.004f);
    Seconds(0.5);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 0.05f);

    agent.SetStopped(true);
    Frames(1);
    const Vector3 held = agent.transform().position();
    Frames(10);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_TRUE(agent.hasPath()); // a stop keeps the path
    agent.SetStopped(false);
    Frames(10);
    EXPECT_GT(agent.transform().position().x, held.x);
}

TEST_F(NavMeshAgentTest, OffMeshAgentDropsDestinationsUntilPlacedOnMesh) {
    Ground({0, 0, 0}, 10, 10);
    Build();
    NavMeshAgent& agent = Agent({20, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    Frames(30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.transform().position(), Vector3(20, 0, 0));

    // Put next to the mesh (the edge is eroded by the agent radius): it steps onto it.
    agent.transform().SetPosition({5.2f, 0.3f, 0});
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_LE(agent.transform().position().x, 4.6f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.3f);
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndKeepsItsPosition) {
    Ground({0, 0, 0}, 30, 6);
    Build();
    NavMeshAgent& agent = Agent({-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Seconds(1);
    agent.SetEnabled(false);
    const Vector3 left = agent.transform().position();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({10, 0, 0}));

    // Another agent walks through where it stood: nothing is left in the crowd there.
    NavMeshAgent& other = Agent({-12, 0, 0});
    ASSERT_TRUE(other.SetDestination({12, 0, 0}));
    Seconds(3);
    EXPECT_EQ(agent.transform().position(), left);
    EXPECT_NEAR(other.transform().position().z, 0.0f, 0.2f);

    // Moved over the mesh while disabled, it lands on the nearest point when enabled again.
    agent.transform().SetPosition({3, 1.0f, 0});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.3f);
    // Too far from the mesh, it stays off it.
    agent.SetEnabled(false);
    agent.transform().SetPosition({3, 6.0f, 0});
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, HundredAgentsPassAChokePoint) {
    // Two rooms joined by a gap three units wide in the wall between them.
    Ground({0, 0, 0}, 30, 50);
    Wall({-8.75f, 1, 0}, {12.5f, 2, 1});
    Wall({8.75f, 1, 0}, {12.5f, 2, 1});
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        const float x = -6.0f + static_cast<float>(i % 10) * 1.3f;
        const float z = -20.0f + static_cast<float>(i / 10) * 1.3f;
        NavMeshAgent& a = Agent({x, 0, z});
        a.stoppingDistance = 1.0f;
        ASSERT_TRUE(a.isOnNavMesh());
        agents.push_back(&a);
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        // Goals far enough apart that agents standing on theirs leave room to pass.
        const float x = -9.0f + static_cast<float>(i % 10) * 2.0f;
        const float z = 4.0f + static_cast<float>(i / 10) * 2.0f;
        ASSERT_TRUE(agents[i]->SetDestination({x, 0, z}));
    }
    Seconds(60);
    int through = 0;
    int arrived = 0;
    for (NavMeshAgent* a : agents) {
        through += a->transform().position().z > 1.0f;
        arrived += !a->hasPath() && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
    }
    EXPECT_EQ(through, 100);
    EXPECT_EQ(arrived, 100);
}

TEST_F(NavMeshAgentTest, DenseGroupsWalkingThroughEachOtherKeepApart) {
    // Two blocks of 49 agents, many more than a neighbour list holds within any one's reach,
    // swap sides on open ground in 40 seconds.
    Ground({0, 0, 0}, 40, 40);
    Build();
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 49; ++i) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            const float x = -3.3f + static_cast<float>(i % 7) * 1.1f;
            const float z = sign * (4.0f + static_cast<float>(i / 7) * 1.1f);
            NavMeshAgent& a = Agent({x, 0, z});
            a.stoppingDistance = 0.5f;
            agents.push_back(&a);
            // Goals far enough apart that agents standing on theirs leave room to pass.
            goals.emplace_back(-6.0f + static_cast<float>(i % 7) * 2.0f, 0,
                               -sign * (4.0f + static_cast<float>(i / 7) * 2.0f));
        }
    for (size_t i = 0; i < agents.size(); ++i)
        ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
    float deepest = 0.0f; // the most two agents ever overlapped, in sums of their radii
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j) {
                const float reach = agents[i]->radius + agents[j]->radius;
                const float gap = Flat(agents[i]->transform().position(), agents[j]->transform().position());
                deepest = std::max(deepest, 1.0f - gap / reach);
            }
    }
    int arrived = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        arrived += !agents[i]->hasPath() && Flat(agents[i]->transform().position(), goals[i]) <= 1.0f;
    // Crowds that meet head on steer round each other rather than shove into a jam: nearly
    // all get through, and no two ever overlap by half.
    EXPECT_GE(arrived, 85);
    EXPECT_LT(deepest, 0.5f);
}

// Agents put down on one spot have no way apart to read off their positions: they step
// aside across their path, opposite ways, and the crowd spreads out as it walks.
TEST_F(NavMeshAgentTest, AgentsStartingOnOneSpotStepApartAndWalkOn) {
    Ground({0, 0, 0}, 30, 30);
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 7; ++i) {
        NavMeshAgent& a = Agent({0, 0, -10});
        agents.push_back(&a);
        ASSERT_TRUE(a.SetDestination({0, 0, 10}));
    }
    Seconds(2);
    float closest = 1e9f;
    for (size_t i = 0; i < agents.size(); ++i) {
        const Vector3 p = agents[i]->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << "agent " << i;
        EXPECT_GT(p.z, -8.0f) << "agent " << i;
        for (size_t j = i + 1; j < agents.size(); ++j)
            closest = std::min(closest, Flat(p, agents[j]->transform().position()) /
                                            (agents[i]->radius + agents[j]->radius));
    }
    EXPECT_GT(closest, 0.5f);
}

} // namespace
} // namespace hf
