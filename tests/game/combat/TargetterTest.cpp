/*
 * Puts a targetter among agents, lets frames and seconds of game time pass, and checks which
 * agents it lists, which one it holds and where its turret points. The fixture's tests share one
 * sensor, whose events are recorded in `acquired`, `lost` and `exits`, so a test acts first, then
 * advances time, then reads those records. An agent has to be seen by a physics step before a
 * search can choose it, hence the waits between placing and checking. The last two tests do
 * without the sensor: one calls the angle wrapping directly, the other uses the targetters inside
 * placed towers.
 */
#include "game/combat/Targetter.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Poolable.h"
#include "framework/SimpleAlignment.h"
#include "game/towers/TowerPlacementGrid.h"
#include "game/towers/TowerTest.h"
#include "support/ExpectNear.h"

#include <cmath>

namespace hf {
namespace {

// A targetter with a range of 5 at the origin and its turret on the same spot, among
// enemy agents that the test places by hand.
class TargetterTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        // Created inactive and switched on only after the collider, turret and search rate are
        // set, so the targetter never runs half configured.
        SceneObject& object = scene().CreateObject("Sensor", nullptr, false);
        auto& range = object.AddComponent<SphereCollider>();
        range.SetIsTrigger(true);
        range.SetRadius(5.0f);
        m_Targetter = &object.AddComponent<Targetter>();
        m_Targetter->attachedCollider = &range;
        m_Targetter->turret = &scene().CreateObject("Turret", &object.transform());
        m_Targetter->searchRate = 0.5f;
        object.SetActive(true);
        m_Targetter->acquiredTarget.Subscribe([this](Targetable& t) { acquired.push_back(&t); });
        m_Targetter->lostTarget.Subscribe([this] { ++lost; });
        m_Targetter->targetExitsRange.Subscribe([this](Targetable&) { ++exits; });
    }

    Targetter& targetter() { return *m_Targetter; }
    Transform& turret() { return m_Targetter->turret->transform(); }
    // A new enemy agent at `position`, noticed by the next physics step.
    Agent& Enemy(const Vector3& position) {
        // A fresh copy rather than a pooled one. It is moved before Initialize, so that its life
        // begins at the requested spot.
        SceneObject& prefab = engine->assets().LoadTemplate("prefabs/towers/Intruder.json");
        Agent& agent = *Instantiate(prefab).GetComponent<Agent>();
        agent.transform().SetPosition(position);
        agent.Initialize();
        return agent;
    }
    // Two frames hold at least one physics step.
    void Step() { Frames(2); }

    std::vector<Targetable*> acquired;
    int lost = 0;
    int exits = 0;

private:
    Targetter* m_Targetter = nullptr;
};

// With a range of 5, the agents at distances 4 and 2 are listed and the one at 30 is not; the
// search then takes the one at 2.
TEST_F(TargetterTest, TheNearestTargetIsChosenAndHeldWhileANearerOneArrives) {
    Agent& far = Enemy({4, 0, 0});
    Agent& near = Enemy({0, 0, -2});
    Enemy({30, 0, 0}); // out of range
    Step();
    EXPECT_EQ(targetter().GetAllTargets().size(), 2u);
    EXPECT_TRUE(acquired.empty()); // the first search waits for the search rate
    Seconds(0.5);
    ASSERT_EQ(acquired, std::vector<Targetable*>{&near});

    // At distance 1 this one is nearer than the held target at 2. One second covers two search
    // periods of 0.5 s, so a targetter that searched again while holding a target would have
    // switched.
    Enemy({1, 0, 0});
    Seconds(1.0);
    EXPECT_EQ(targetter().GetTarget(), &near);
    EXPECT_EQ(targetter().GetAllTargets().size(), 3u);
    EXPECT_EQ(acquired.size(), 1u);
    (void)far;
}

// The two agents enter in separate steps, which fixes their order; placed in the same step, either
// could count as the last.
TEST_F(TargetterTest, AmongEquallyNearTargetsTheLastToEnterIsChosen) {
    Enemy({3, 0, 0});
    Step();
    Agent& second = Enemy({0, 0, 3});
    Step();
    // Its distance along the ground is 3 as well, but at a height of 30 it is about 30.1 away. It
    // must not win as the latest arrival.
    Enemy({-3, 30, 0});
    Seconds(0.5);
    EXPECT_EQ(targetter().GetTarget(), &second);
}

TEST_F(TargetterTest, ATargetLeavingPlayIsLostOnceAndReplacedOnTheNextFrame) {
    Agent& far = Enemy({4, 0, 0});
    Agent& near = Enemy({2, 0, 0});
    Seconds(1.2); // held for longer than the search rate
    ASSERT_EQ(targetter().GetTarget(), &near);

    near.Remove();
    // Checked before another frame runs: the loss is reported from within Remove(), not by a later
    // search.
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(targetter().GetTarget(), nullptr);
    EXPECT_EQ(targetter().GetAllTargets().size(), 1u);
    Frames(1);
    // One frame is enough because the wait for the next search ran out while the first target was
    // held; no new 0.5 s begins with the loss.
    EXPECT_EQ(targetter().GetTarget(), &far);
    EXPECT_EQ(lost, 1);
}

TEST_F(TargetterTest, ADeadTargetIsHeldButDeadEntriesAreDroppedBySearches) {
    Agent& dying = Enemy({3, 0, 0});
    Agent& held = Enemy({1, 0, 0});
    Agent& spare = Enemy({0, 0, 4});
    Seconds(0.6);
    ASSERT_EQ(targetter().GetTarget(), &held);

    // Sets the health alone, without Kill() or Remove(), so the agent stays in play and in range
    // at zero health.
    held.configuration.SetHealth(0.0f);
    Seconds(1.0);
    EXPECT_EQ(targetter().GetTarget(), &held);

    // The dead agent at distance 3 is nearer than the spare one at 4, so choosing the spare shows
    // that the search passed over the dead entry. Only the held agent moves out of range, which
    // accounts for the single exit.
    dying.configuration.SetHealth(0.0f);
    held.transform().SetPosition({40, 0, 0});
    Step();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(targetter().GetTarget(), &spare);
    EXPECT_EQ(targetter().GetAllTargets().size(), 1u); // the dead one went without a word
}

TEST_F(TargetterTest, TargetsItsSideCannotHarmAreIgnored) {
    auto& player = engine->assets().Load<SimpleAlignment>("data/alignments/Player.json");
    auto& enemy = engine->assets().Load<SimpleAlignment>("data/alignments/Enemy.json");
    targetter().SetAlignment(&enemy);
    Enemy({2, 0, 0});
    Step();
    EXPECT_TRUE(targetter().GetAllTargets().empty());
    targetter().SetAlignment(&player);
    Enemy({3, 0, 0});
    Step();
    // One, not two: the agent at distance 2 was turned away when it entered, and changing the
    // alignment does not bring it back while it merely stays in range.
    EXPECT_EQ(targetter().GetAllTargets().size(), 1u);
}

TEST_F(TargetterTest, TheTurretFacesItsTargetWithinItsPitchRange) {
    struct Case {
        Vector3 target;
        Vector2 range;
        bool onlyY;
        Vector3 forward;
    };
    // Sine and cosine of 45 degrees, about 0.707. Positive pitch looks down, so in the second case
    // 45 is cut to 30 degrees, or 0.5236 radians, giving a forward of about (0.866, -0.5, 0).
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{3, -3, 0}, {0, 359}, false, {s, -s, 0}}, // below: 45 degrees down, within range
        {{3, -3, 0}, {0, 30}, false, {std::cos(0.5236f), -std::sin(0.5236f), 0}},
        {{3, -3, 0}, {0, 359}, true, {1, 0, 0}}, // as if level with the turret
        {{3, 3, 0}, {0, 359}, false, {1, 0, 0}}, // above: wrapped pitch -45 clamps to 0
        {{0, 3, -3}, {-60, 60}, false, {0, s, -s}},
    };
    for (const Case& c : cases) {
        targetter().turretXRotationRange = c.range;
        targetter().onlyYTurretRotation = c.onlyY;
        Agent& agent = Enemy(c.target);
        Seconds(0.6);
        ASSERT_EQ(targetter().GetTarget(), &agent);
        ExpectNear(turret().forward(), c.forward, 1e-3f);
        // A held target is kept, so without this the next case would still aim at the agent of
        // this one.
        agent.Remove();
    }
}

TEST_F(TargetterTest, AnIdleTurretWaitsThenTurnsAndLevelsOut) {
    targetter().idleWaitTime = 0.5f;
    targetter().idleCorrectionTime = 0.0f; // would divide by zero
    Agent& agent = Enemy({3, -3, 0});
    Seconds(0.6);
    agent.Remove();
    const Quaternion aimed = turret().rotation();
    // Still inside the idle wait of 0.5 s, so the turret must not have moved. The next half second
    // brings the total to 0.9 s, past the wait.
    Seconds(0.4);
    EXPECT_NEAR(AngleBetween(turret().rotation(), aimed), 0.0f, 1e-3f);
    Seconds(0.5);
    const Vector3 euler = turret().eulerAngles();
    // Wrapped so that a pitch reported as 359.9999 counts as just below zero rather than as a full
    // turn.
    EXPECT_NEAR(Targetter::Wrap180(euler.x), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(euler.y));
}

TEST_F(TargetterTest, AGoneTargetterLeavesNoListenerOnItsTargets) {
    Agent& held = Enemy({2, 0, 0});
    Agent& other = Enemy({0, 0, 3});
    Seconds(0.6);
    ASSERT_EQ(targetter().GetTarget(), &held);
    // Switched off first, its range no longer reports who leaves it.
    SceneObject& sensor = targetter().sceneObject();
    sensor.SetActive(false);
    Destroy(sensor);
    Frames(1);
    held.Remove();
    other.Remove();
    Frames(1);
    // Covers one agent that was the target and one that was only listed. Neither switching off,
    // destroying nor the later removals may report a loss.
    EXPECT_EQ(lost, 0);
}

TEST(TargetterWrapTest, WrapsToPlusMinus180) {
    // Whole turns are added or taken away: 190 - 360 = -170 and 540 - 360 = 180. Both ends of the
    // range stay as they are, so -180 does not become 180.
    const std::pair<float, float> cases[] = {{190, -170}, {-190, 170}, {540, 180}, {-180, -180}, {45, 45}};
    for (auto [angle, wrapped] : cases)
        EXPECT_FLOAT_EQ(Targetter::Wrap180(angle), wrapped) << angle;
}

// Towers sold or upgraded with enemies in range must let go of them: the enemies go on
// living in their pools and their removal later must not reach a destroyed targetter.
TEST_F(TowerTest, SellingOrUpgradingWithEnemiesInRangeLeavesNoListenerBehind) {
    LogCapture log;
    auto& grid = Find<TowerPlacementGrid>("Grid");
    Tower& kept = Place("Bolt", grid, {0, 0});
    Tower& sold = Place("Bolt", grid, {2, 0});
    const SceneObject& prefab = engine->assets().LoadTemplate("prefabs/towers/Intruder.json");
    auto spawn = [&] {
        std::vector<Agent*> agents;
        for (int i = 0; i < 3; ++i) {
            Agent& agent = *Poolable::TryGetPoolable<Agent>(prefab);
            agent.transform().SetPosition(grid.GridToWorld({2, 1}, IntVector2::one) +
                                          Vector3(0.5f * static_cast<float>(i), 0, 0));
            agent.Initialize();
            agents.push_back(&agent);
        }
        Frames(3);
        return agents;
    };
    // Looks the targetter up through the current level on each call, because an upgrade puts
    // another level, with its own targetter, in place of the old one.
    auto targets = [](const Tower& tower) {
        return tower.currentTowerLevel()->GetComponentInChildren<Targetter>()->GetAllTargets().size();
    };

    std::vector<Agent*> agents = spawn();
    ASSERT_EQ(targets(kept), 3u);
    kept.UpgradeTower();
    sold.Sell();
    Frames(2);
    // Each kill raises the removal event of an agent that was in range when the tower was upgraded
    // and the other sold; a listener left behind would be called here.
    for (Agent* agent : agents)
        agent->Kill();
    Frames(2);
    EXPECT_EQ(targets(kept), 0u);

    // The same pooled agents again, against the upgraded tower only.
    agents = spawn();
    EXPECT_EQ(targets(kept), 3u);
    kept.UpgradeTower();
    Frames(1);
    for (Agent* agent : agents)
        agent->Kill();
    Frames(2);
    EXPECT_EQ(targets(kept), 0u);
    EXPECT_EQ(level().numberOfEnemies(), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace hf
