#include "engine/navigation/NavMeshAgent.h"
#include "framework/PoolManager.h"
#include "game/agents/AgentSlower.h"
#include "game/combat/SlowAffector.h"
#include "game/towers/TowerTest.h"

namespace hf {
namespace {

// Walkers (authored speed 5) slowed by hand and by slowing towers with a range of 3,
// placed nowhere on an area but where the test puts them, while waves run.
class SlowTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        level().ChangeLevelState(LevelState::SpawningEnemies);
    }

    Agent& Walker(const Vector3& position) {
        Agent& agent = *Poolable::TryGetPoolable<Agent>(engine->assets().LoadTemplate("prefabs/Walker.json"));
        agent.transform().SetPosition(position);
        agent.appliedEffectOffset = {0.0f, 1.0f, 0.0f};
        agent.appliedEffectScale = 2.0f;
        agent.Initialize();
        return agent;
    }
    Tower& Chill(const Vector3& position, float factor) {
        Tower& tower =
            *Instantiate(engine->assets().LoadTemplate("prefabs/towers/Chill.json")).GetComponent<Tower>();
        tower.Initialize(nullptr, {});
        tower.transform().SetPosition(position);
        slower(tower).slowFactor = factor;
        return tower;
    }
    static SlowAffector& slower(Tower& tower) {
        return *tower.currentTowerLevel()->GetComponent<SlowAffector>();
    }
    const SceneObject& fxPrefab() { return engine->assets().LoadTemplate("prefabs/towers/Frostbite.json"); }
    // The agent's speed as a multiple of its authored speed.
    static float speed(const Agent& agent) { return agent.navigationAgent()->speed / 5.0f; }
    // Two frames hold at least one physics step.
    void Step() { Frames(2); }
};

TEST_F(SlowTest, SlowsCombineByTheirMinimumAndTheAgentRecoversOnlyWhenTheLastEnds) {
    // A positive factor applies a slow, a negative one ends the slow of that factor; the
    // speed is checked after each.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> steps;
    };
    const Case cases[] = {
        {"0.5 then 0.8", {{0.5f, 0.5f}, {0.8f, 0.5f}, {-0.5f, 0.5f}, {-0.8f, 1.0f}}},
        {"0.8 then 0.5", {{0.8f, 0.8f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.8f, 1.0f}}},
        {"a third after one ended",
         {{0.5f, 0.5f}, {0.8f, 0.5f}, {-0.5f, 0.5f}, {0.9f, 0.8f}, {-0.8f, 0.8f}, {-0.9f, 1.0f}}},
        {"the same factor twice", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 1.0f}}},
        {"ending a slow it does not hold", {{0.5f, 0.5f}, {-0.8f, 0.5f}, {-0.5f, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Agent& agent = Walker({0, 0, 40});
        const size_t listeners = agent.removed.subscriberCount();
        AgentSlower* slower = nullptr;
        for (const auto& [factor, expected] : c.steps) {
            if (factor > 0.0f) {
                slower = &AgentSlower::For(agent);
                slower->Initialize(factor, &fxPrefab(), agent.appliedEffectOffset, agent.appliedEffectScale);
            } else {
                slower->RemoveSlow(-factor);
            }
            EXPECT_FLOAT_EQ(speed(agent), expected) << "after " << factor;
        }
        // One visual all along, returned and reset when the last slow ended.
        EXPECT_TRUE(slower->hasEnded());
        EXPECT_EQ(slower->slowFx(), nullptr);
        EXPECT_EQ(agent.removed.subscriberCount(), listeners);
        Frames(1);
        EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
        agent.Remove();
    }
    std::vector<Poolable*> visuals;
    PoolManager::instance()->sceneObject().GetComponentsInChildren(visuals, true);
    for (Poolable* fx : visuals)
        if (fx->sceneObject().name().starts_with("Frostbite")) {
            EXPECT_FALSE(fx->sceneObject().activeSelf());
            EXPECT_EQ(fx->transform().localScale(), Vector3(1.0f));
        }
}

TEST_F(SlowTest, TheVisualSitsOnTheAgentAndASlowArrivingAsTheLastEndsTakesAFreshSlower) {
    Agent& agent = Walker({0, 0, 40});
    AgentSlower& first = AgentSlower::For(agent);
    first.Initialize(0.5f, &fxPrefab(), agent.appliedEffectOffset, agent.appliedEffectScale);
    SceneObject* fx = first.slowFx();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), &agent.transform());
    EXPECT_EQ(fx->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(fx->transform().localScale(), Vector3(2.0f));
    first.Initialize(0.8f, nullptr, {}, 1.0f); // a second slow keeps the first visual
    EXPECT_EQ(first.slowFx(), fx);

    // The ended slower stays on the object until the frame ends; the next slow must not
    // land on it, or the agent would stay slowed for good.
    first.ResetAgent();
    AgentSlower& second = AgentSlower::For(agent);
    ASSERT_NE(&second, &first);
    second.Initialize(0.6f, &fxPrefab(), agent.appliedEffectOffset, agent.appliedEffectScale);
    Frames(1);
    EXPECT_EQ(agent.GetComponent<AgentSlower>(), &second);
    EXPECT_FLOAT_EQ(speed(agent), 0.6f);

    // Dying while slowed: back to the pool at full speed, without the visual.
    agent.Kill();
    EXPECT_FALSE(agent.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(speed(agent), 1.0f);
    EXPECT_EQ(agent.transform().children().size(), 0u);
    Frames(1);
    EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
}

TEST_F(SlowTest, TowersSlowAgentsInRangeUntilTheyLeaveOrTheTowerIsSoldOrSwitchedOff) {
    Tower& strong = Chill({0, 0, 0}, 0.5f);
    Chill({4, 0, 0}, 0.8f);
    Agent& both = Walker({2, 0, 0}); // in both ranges
    Agent& other = Walker({-1, 0, 0});
    const ITowerRadiusProvider& range = slower(strong);
    EXPECT_EQ(range.effectRadius(), 3.0f);
    Step();
    EXPECT_FLOAT_EQ(speed(both), 0.5f);
    EXPECT_FLOAT_EQ(speed(other), 0.5f);

    both.transform().SetPosition({6, 0, 0}); // out of the strong one's range only
    Step();
    ASSERT_NE(both.GetComponent<AgentSlower>(), nullptr);
    EXPECT_EQ(both.GetComponent<AgentSlower>()->currentEffects(), std::vector<float>{0.8f});
    EXPECT_FLOAT_EQ(speed(both), 0.5f); // ending one of several slows keeps the speed
    both.transform().SetPosition({20, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(speed(both), 1.0f);

    // Outside the waves the towers are off and slow nobody; back on, they slow again.
    both.transform().SetPosition({2, 0, 0});
    Step();
    level().ChangeLevelState(LevelState::Building);
    EXPECT_FLOAT_EQ(speed(both), 1.0f);
    EXPECT_FLOAT_EQ(speed(other), 1.0f);
    level().ChangeLevelState(LevelState::SpawningEnemies);
    EXPECT_FLOAT_EQ(speed(both), 0.5f);
    EXPECT_FLOAT_EQ(speed(other), 0.5f);

    // Sold: its slows end, though the agents never left its range.
    strong.Sell();
    Frames(1);
    EXPECT_FLOAT_EQ(speed(other), 1.0f);
    EXPECT_EQ(other.GetComponent<AgentSlower>(), nullptr);
    ASSERT_NE(both.GetComponent<AgentSlower>(), nullptr);
    EXPECT_EQ(both.GetComponent<AgentSlower>()->currentEffects(), std::vector<float>{0.8f});
}

TEST_F(SlowTest, AgentsSlowedByASoldTowerCanBeKilledPooledAndReused) {
    std::vector<Agent*> agents{&Walker({1, 0, 0}), &Walker({-1, 0, 0}), &Walker({0, 0, 1})};
    const size_t listeners = agents[0]->removed.subscriberCount();
    Tower& tower = Chill({0, 0, 0}, 0.5f);
    Step();
    EXPECT_EQ(slower(tower).slowsHeld(), 3);
    EXPECT_EQ(agents[0]->removed.subscriberCount(), listeners + 2); // the targetter's and the slow's

    tower.Sell();
    Frames(1);
    for (Agent* agent : agents) {
        EXPECT_FLOAT_EQ(speed(*agent), 1.0f);
        EXPECT_EQ(agent->removed.subscriberCount(), listeners);
        agent->Kill();
    }
    Step();
    Agent& reused = Walker({0, 0, 0});
    EXPECT_TRUE(reused.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(speed(reused), 1.0f);
    EXPECT_EQ(reused.GetComponent<AgentSlower>(), nullptr);
    EXPECT_EQ(level().numberOfEnemies(), 1);
}

} // namespace
} // namespace hf
