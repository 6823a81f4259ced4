#include "NavigationFixture.h"
#include "engine/core/Log.h"

#include <limits>

namespace hf {
namespace {

class NavigationSystemTest : public NavigationFixture {};

TEST_F(NavigationSystemTest, LineTraceStopsAtGapsAndExcludedAreas) {
    Ground({-6, 0, 0}, 10, 6); // x from -11 to -1
    Ground({6, 0, 0}, 10, 6);  // x from 1 to 11
    Ground({6, 0, 10}, 10, 14, "Road");
    Build();
    const std::uint32_t walkable = 1u << nav->GetAreaFromName("Walkable");
    ASSERT_EQ(nav->GetAreaFromName("Road"), 2);

    struct Case {
        const char* what;
        Vector3 from, to;
        std::uint32_t mask;
        bool hit;
        float hitX; // where the trace stops, when it does
    };
    const Case cases[] = {
        {"over continuous mesh", {-9, 0, 0}, {-3, 0, 0}, k_AllNavAreas, false, 0},
        {"across the gap", {-9, 0, 0}, {9, 0, 0}, k_AllNavAreas, true, -1.5f},
        {"from one unit above the mesh", {-9, 1, 0}, {9, 0, 0}, k_AllNavAreas, true, -1.5f},
        {"from above no mesh", {0, 1, 0}, {9, 0, 0}, k_AllNavAreas, false, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(nav->Raycast(c.from, c.to, c.mask, hit), c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(hit.position.x, c.hitX, 0.3f) << c.what;
            EXPECT_NEAR(hit.distance, c.hitX - c.from.x, 0.3f) << c.what;
        }
    }

    // The road is mesh to any agent, but not to one whose mask leaves it out.
    NavMeshHit hit;
    EXPECT_FALSE(nav->Raycast({6, 0, 0}, {6, 0, 12}, k_AllNavAreas, hit));
    EXPECT_TRUE(nav->Raycast({6, 0, 0}, {6, 0, 12}, walkable, hit));
    EXPECT_NEAR(hit.position.z, 3.0f, 0.3f);
}

TEST_F(NavigationSystemTest, AgentKeepsToItsAreaMask) {
    // A road shortcut straight ahead, and a long way round on walkable ground.
    Ground({0, 0, 0}, 4, 4);
    Ground({0, 0, 6}, 4, 8, "Road");
    Ground({-6, 0, 6}, 8, 20);
    Ground({0, 0, 12}, 4, 4);
    Build();
    NavMeshAgent& agent = Agent({0, 0, 0});
    agent.areaMask = 1u << nav->GetAreaFromName("Walkable");
    ASSERT_TRUE(agent.SetDestination({0, 0, 12}));
    float minX = 0.0f;
    for (int i = 0; i < 20 && (agent.hasPath() || agent.pathPending()); ++i) {
        Frames(30);
        minX = std::min(minX, agent.transform().position().x);
    }
    EXPECT_LT(minX, -2.0f); // it went round
    EXPECT_NEAR(Flat(agent.transform().position(), {0, 0, 12}), 0.0f, 0.1f);
}

TEST_F(NavigationSystemTest, SceneFromDataBuildsItsMeshWhenLoaded) {
    StartEngine(HOLDFAST_TEST_FIXTURES "/navigation");
    nav = &engine->AddSystem<NavigationSystem>();
    LogCapture log;
    engine->scenes().LoadSceneNow("NavCorridor");
    ASSERT_TRUE(nav->hasMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[NAV] Unknown navigation area \"Lava\" on Pit: built as the first area"));
    auto* agent = scene().Find("Runner")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FLOAT_EQ(agent->speed, 6.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 18}));
    Seconds(1);
    // The data's settings gave a thin agent radius, so the corridor edge is close to its side.
    NavMeshHit hit;
    ASSERT_TRUE(nav->Raycast({0, 0, 0}, {10, 0, 0}, k_AllNavAreas, hit));
    EXPECT_NEAR(hit.position.x, 1.75f, 0.15f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial); // the wall across carves the way shut
}

TEST_F(NavigationSystemTest, ASceneWithoutEnabledSourcesGivesNoMesh) {
    Wall({0, 1, 0}, {4, 2, 4}).SetEnabled(false);
    LogCapture log;
    nav->Build(scene());
    EXPECT_FALSE(nav->hasMesh());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()); // menus have no ground and that is fine
    NavMeshAgent& agent = Agent({0, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    // Ground added later and built: the agent already there steps on.
    Ground({0, 0, 0}, 10, 10);
    Build();
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavigationSystemTest, BrokenSourceDataIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        NavMeshSourceShape shape;
        Vector3 center;
        std::vector<Vector3> vertices;
        std::vector<std::int32_t> indices;
        const char* problem;
    } cases[] = {
        {NavMeshSourceShape::Plane, {nan, 0, 0}, {}, {}, "field 'center': must be finite and within 100000"},
        {NavMeshSourceShape::Triangles,
         {},
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
         {0, 1},
         "field 'indices': 2 indices do not make whole triangles"},
        {NavMeshSourceShape::Triangles,
         {},
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
         {0, 1, 3},
         "[2] is 3 but there are 3 vertices"},
        {NavMeshSourceShape::Triangles, {}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}, "[1] is -1 but"},
        {NavMeshSourceShape::Triangles,
         {},
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1e30f}},
         {0, 1, 2},
         "field 'vertices[2]': must be finite"},
    };
    for (const auto& c : cases) {
        NavMeshSource& source = Ground({0, 0, 0}, 10, 10);
        source.shape = c.shape;
        source.center = c.center;
        source.vertices = c.vertices;
        source.indices = c.indices;
        EXPECT_NE(source.ValidateLoaded().find(c.problem), std::string::npos) << source.ValidateLoaded();
        DestroyImmediate(source.sceneObject());
    }
    // Each source within range, but far apart: too many tiles to build, and said so at once.
    Ground({-9e4f, 0, -9e4f}, 10, 10);
    Ground({9e4f, 0, 9e4f}, 10, 10);
    LogCapture log;
    nav->Build(scene());
    EXPECT_FALSE(nav->hasMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[NAV] The walkable geometry spans more than 4096 tiles: the scene "
                             "has no navigation mesh"));
}

} // namespace
} // namespace hf
