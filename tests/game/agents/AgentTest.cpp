#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/SimpleAlignment.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/level/Wave.h"

namespace hf {
namespace {

// Agents spawned by the small fixture level's first wave.
class AgentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadScene("LevelSmall");
        Frames(1);
        level = LevelManager::instance().Get();
        start = &Find<Node>("Start Node");
        end = &Find<Node>("End Node");
        level->numberOfEnemiesChanged.Subscribe([this](int count) { counts.push_back(count); });
        Find<Wave>("Wave 1").Init();
        Seconds(1.1); // two agents out
        scene().FindObjectsOfType(agents);
        ASSERT_EQ(agents.size(), 2u);
    }

    const IAlignmentProvider& Player() {
        return engine->assets().Load<SimpleAlignment>("data/alignments/Player.json");
    }

    LevelManager* level = nullptr;
    Node* start = nullptr;
    Node* end = nullptr;
    std::vector<Agent*> agents;
    std::vector<int> counts;
};

TEST_F(AgentTest, SpawnedAgentsStandInTheStartAreaAndCountOnce) {
    for (Agent* agent : agents) {
        const Vector3 p = agent->transform().position();
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
        EXPECT_EQ(agent->currentNode(), start);
        EXPECT_EQ(agent->configuration.currentHealth(), 10.0f);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST_F(AgentTest, NodesLeadTheAgentToTheEndOfItsRoute) {
    Agent& agent = *agents[0];
    int reached = 0;
    agent.destinationReached.Subscribe([&](Node& node) {
        ++reached;
        EXPECT_EQ(&node, end);
    });
    end->OnAgentEntered(agent); // not the node it heads for
    EXPECT_EQ(agent.currentNode(), start);

    start->OnAgentEntered(agent);
    EXPECT_EQ(agent.currentNode(), end);
    EXPECT_EQ(agent.destination(), Vector3(10, 1, 0)); // the end node has no area: its own point and height

    end->OnAgentEntered(agent);
    end->OnAgentEntered(agent);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(agent.state, Agent::State::PathComplete);
}

// What the end node's trigger volume reports.
class Entries : public Component {
public:
    std::vector<Collider*> colliders;

protected:
    void OnTriggerEnter(Collider& other) override { colliders.push_back(&other); }
};

TEST_F(AgentTest, ANodeHearsTheAgentsOwnBodyNotItsChildColliders) {
    Agent& agent = *agents[0];
    start->OnAgentEntered(agent); // heading for the end node
    int reached = 0;
    agent.destinationReached.Subscribe([&](Node&) { ++reached; });
    auto& entries = end->sceneObject().AddComponent<Entries>();

    // A weapon's range sensor under the agent, wide enough to reach the end node.
    SceneObject& sensor = scene().CreateObject("Range", &agent.transform());
    sensor.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& range = sensor.AddComponent<SphereCollider>();
    range.SetIsTrigger(true);
    range.SetRadius(12.0f);
    Frames(3);
    EXPECT_EQ(entries.colliders, std::vector<Collider*>{&range});
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(agent.currentNode(), end);

    // The agent's own body arriving is the agent arriving.
    agent.sceneObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    agent.sceneObject().AddComponent<SphereCollider>().SetRadius(0.5f);
    agent.transform().SetPosition(end->transform().position());
    Frames(3);
    EXPECT_EQ(reached, 1);
}

TEST_F(AgentTest, RemovalUncountsOnceAndReturnsToThePool) {
    Agent& agent = *agents[0];
    int removed = 0;
    agent.removed.Subscribe([&](DamageableBehaviour&) { ++removed; });
    agent.Remove(); // as the home base attack does
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(agent.sceneObject().activeSelf());
    EXPECT_EQ(level->numberOfEnemies(), 1);
    EXPECT_EQ(level->currency().currentCurrency(), 10); // no loot without a kill

    Seconds(2); // the third spawn reuses the returned copy, at full health
    EXPECT_TRUE(agent.sceneObject().activeSelf());
    EXPECT_EQ(agent.configuration.currentHealth(), 10.0f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AgentTest, LootIsPaidOnlyForKillsByAnOpponent) {
    const int before = level->currency().currentCurrency();
    agents[0]->TakeDamage(50, Vector3(0), &Player());
    EXPECT_EQ(level->currency().currentCurrency(), before + 5);
    EXPECT_FALSE(agents[0]->sceneObject().activeSelf());

    agents[1]->Kill(); // unaligned
    EXPECT_EQ(level->currency().currentCurrency(), before + 5);
    agents[1]->Remove(); // a second removal of the same life changes nothing
    EXPECT_EQ(level->numberOfEnemies(), 0);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));

    // The pooled copy pays again in its next life.
    Seconds(2);
    std::vector<Agent*> alive;
    scene().FindObjectsOfType(alive);
    ASSERT_EQ(alive.size(), 1u);
    alive[0]->TakeDamage(50, Vector3(0), &Player());
    EXPECT_EQ(level->currency().currentCurrency(), before + 10);
}

} // namespace
} // namespace hf
