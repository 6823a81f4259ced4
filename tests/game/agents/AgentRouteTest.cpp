/*
 * Drives agents along whole routes in fixture scenes, stepping the engine and checking what
 * happens between spawn and the return to the pool. A test loads its scene, starts a wave by hand
 * with Init, then finds the spawned agents by type and watches them while frames run. The cases
 * are a clear road, a blocked road for a flying and for a walking agent, and a scene that must
 * fail to load.
 */
#include "engine/assets/LoadError.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/GameTest.h"
#include "game/agents/AttackingAgent.h"
#include "game/agents/FlyingAgent.h"
#include "game/agents/HomeBaseAttacker.h"
#include "game/level/LevelManager.h"
#include "game/level/Wave.h"

#include <map>

namespace hf {
namespace {

// Agents walking real routes: physics triggers, the navigation mesh and pools.
class AgentRouteTest : public GameTest {
protected:
    // Subscribes before the test starts a wave, so counts begins with the first spawn. After
    // StartGame this must run again, because level still belongs to the old engine; counts is not
    // cleared.
    void Load(const std::string& sceneName) {
        LoadScene(sceneName);
        Frames(1);
        level = LevelManager::instance().Get();
        level->numberOfEnemiesChanged.Subscribe([this](int count) { counts.push_back(count); });
    }
    template <class T> std::vector<T*> Alive() {
        std::vector<T*> found;
        scene().FindObjectsOfType(found);
        return found;
    }

    LevelManager* level = nullptr;
    std::vector<int> counts;
};

TEST_F(AgentRouteTest, AgentsWalkTheNodesChargeTheBaseOnceAndGoBackToThePool) {
    Load("Route");
    PlayerHomeBase& base = Find<PlayerHomeBase>("End Node");
    const Node* start = &Find<Node>("Start Node");
    const Node* middle = &Find<Node>("Middle Node");
    const Node* end = &Find<Node>("End Node");
    int hits = 0;
    base.configuration.damaged.Subscribe([&](HealthChangeInfo) { ++hits; });
    Wave& wave = Find<Wave>("Wave 1");
    std::vector<Vector3> spawns;
    // Only agents still heading for the start node are recorded, so one that has moved on adds no
    // position when the next spawns.
    wave.spawnEnemy.Subscribe([&](int) {
        for (Agent* spawned : Alive<Agent>())
            if (spawned->currentNode() == start)
                spawns.push_back(spawned->transform().position());
    });
    wave.Init();

    Seconds(0.55);
    std::vector<Agent*> first = Alive<Agent>();
    ASSERT_EQ(first.size(), 1u);
    Agent& agent = *first[0];
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_LE(std::abs(spawns[0].x), 2.0f);
    EXPECT_LE(std::abs(spawns[0].z), 2.0f);

    // The route as the agent heads for each node, frame by frame, until it is back in its pool.
    std::vector<const Node*> route{start};
    bool charged = false;
    // At 60 frames a second the limit is 15 s, so a stuck agent fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 60 * 15 && agent.sceneObject().activeSelf(); ++frame) {
        Frames(1);
        // The frame just run may have pooled the agent, so it is checked again; only a change of
        // node is added.
        if (agent.sceneObject().activeSelf() && agent.currentNode() != route.back())
            route.push_back(agent.currentNode());
        charged = charged || agent.GetComponent<HomeBaseAttacker>()->isChargingHomeBaseAttack();
        EXPECT_TRUE(!agent.sceneObject().activeSelf() || agent.navigationAgent()->isOnNavMesh());
    }
    // The reference stays usable here: returning to the pool deactivates the object and does not
    // destroy it.
    EXPECT_FALSE(agent.sceneObject().activeSelf());
    EXPECT_EQ(route, (std::vector<const Node*>{start, middle, end}));
    EXPECT_TRUE(charged);
    EXPECT_EQ(agent.state, Agent::State::PathComplete);
    EXPECT_FALSE(agent.navigationAgent()->enabled());

    Seconds(3); // the second agent follows
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(base.configuration.currentHealth(), 1.0f);
    EXPECT_TRUE(base.agentsInside().empty());
    // The second agent spawns while the first is on the road, giving 1 then 2; each removal then
    // takes off one.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(level->currency().currentCurrency(), 10); // no loot at the base
}

// The same road and barricade, its route leading away from the world origin or towards it.
struct BlockedRoad {
    const char* scene;
    float startX, barricadeX;
};

TEST_F(AgentRouteTest, AFlyingAgentPushesOverABlockedRoadAndLands) {
    for (const BlockedRoad& road :
         {BlockedRoad{"Blocked", 0, 10}, BlockedRoad{"BlockedTowardsOrigin", -20, -10}}) {
        // A fresh engine per road keeps the first road's agents and barricade out of the second
        // run.
        StartGame();
        Load(road.scene);
        Seconds(0.5); // the barricade carves
        Find<Wave>("Flyer Wave").Init();
        Seconds(0.2);
        ASSERT_EQ(Alive<FlyingAgent>().size(), 1u);
        FlyingAgent& flyer = *Alive<FlyingAgent>()[0];

        std::map<Agent::State, int> frames;
        // How far along the road, from the start node.
        const float barricade = std::abs(road.barricadeX - road.startX);
        // -1 means not seen yet; real values are distances and cannot be negative.
        float pushStart = -1.0f, firstLanding = -1.0f;
        for (int frame = 0; frame < 60 * 15 && flyer.sceneObject().activeSelf(); ++frame) {
            Frames(1);
            frames[flyer.state]++;
            const float along = std::abs(flyer.transform().position().x - road.startX);
            if (flyer.state == Agent::State::PushingThrough && pushStart < 0.0f)
                pushStart = along;
            // An enabled navigation agent counts as a landing only after a push began, since it is
            // also on during the walk before.
            if (pushStart >= 0.0f && firstLanding < 0.0f && flyer.navigationAgent()->enabled())
                firstLanding = along;
        }
        SCOPED_TRACE(road.scene);
        EXPECT_GT(frames[Agent::State::OnPartialPath], 0);
        // At least 0.5 s in the air before the first landing check, at 5 m/s.
        EXPECT_GE(frames[Agent::State::PushingThrough], 30);
        EXPECT_LT(pushStart, barricade);
        // Landing must be more than 10.5 along: x beyond 10.5 in the first scene, beyond -9.5 in
        // the second.
        EXPECT_GT(firstLanding, barricade + 0.5f);      // over the barricade
        EXPECT_FALSE(flyer.sceneObject().activeSelf()); // reached the base
        EXPECT_EQ(Find<PlayerHomeBase>("End Node").configuration.currentHealth(), 2.0f);
    }
}

TEST_F(AgentRouteTest, AnAttackingAgentWithNoTowerNearWalksOnToTheEndOfItsPartialPath) {
    Load("Blocked");
    Seconds(0.5);
    Find<Wave>("Walker Wave").Init();
    Seconds(0.2);
    ASSERT_EQ(Alive<AttackingAgent>().size(), 1u);
    AttackingAgent& walker = *Alive<AttackingAgent>()[0];
    Seconds(1);
    EXPECT_EQ(walker.state, Agent::State::OnPartialPath);
    const NavMeshAgent& nav = *walker.navigationAgent();
    const float before = nav.remainingDistance();
    Seconds(0.5);
    // A shrinking distance shows that it still walks although its path is only partial.
    EXPECT_LT(nav.remainingDistance(), before);
    Seconds(4);
    EXPECT_EQ(walker.state, Agent::State::OnPartialPath);
    EXPECT_FALSE(nav.isStopped());
    EXPECT_EQ(walker.targetTower(), nullptr);
    const Vector3 p = walker.transform().position();
    EXPECT_NEAR(p.x, nav.pathEndPosition().x, 1.0f); // standing at the blockage
    EXPECT_LT(p.x, 10.0f);
    EXPECT_EQ(level->numberOfEnemies(), 1);
}

TEST_F(AgentRouteTest, ANodeWithoutTriggerVolumeFailsToLoad) {
    try {
        LoadScene("NodeWithoutTrigger");
        // FAIL returns from the test rather than throwing a LoadError, so the catch below sees
        // only the loader's error.
        FAIL() << "the scene loaded";
    } catch (const LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("scenes/NodeWithoutTrigger.json"), std::string::npos) << message;
        EXPECT_NE(message.find("object 'Lonely Node': component Node"), std::string::npos) << message;
        EXPECT_NE(message.find("trigger"), std::string::npos) << message;
    }
}

} // namespace
} // namespace hf
