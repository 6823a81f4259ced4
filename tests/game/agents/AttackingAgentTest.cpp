#include "game/agents/AttackingAgent.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/GameTest.h"
#include "game/combat/AttackAffector.h"
#include "game/level/LevelManager.h"
#include "game/level/Wave.h"
#include "game/towers/Tower.h"

#include <map>

namespace hf {
namespace {

// A road from x = 0 to the base at x = 20, walled off at x = 10 by a tower that carves
// the navigation mesh; the raider's weapon has a range of 3 and fires four times a second.
class AttackingAgentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadScene("BlockedByTower");
        Frames(1);
        wall = Instantiate(engine->assets().LoadTemplate("prefabs/towers/Wall.json")).GetComponent<Tower>();
        wall->Initialize(nullptr, {});
        wall->transform().SetPosition({10, 0, 0});
        // The level's death handling for towers: a destroyed tower leaves play.
        wall->died.Subscribe([](DamageableBehaviour& tower) { tower.Remove(); });
        Seconds(0.5); // the wall carves
    }

    AttackingAgent& SpawnRaider() {
        Find<Wave>("Raider Wave").Init();
        Seconds(0.2);
        std::vector<AttackingAgent*> found;
        scene().FindObjectsOfType(found);
        EXPECT_EQ(found.size(), 1u);
        return *found[0];
    }

    Tower* wall = nullptr;
};

TEST_F(AttackingAgentTest, ABlockedRaiderFightsTheTowerInItsWayDestroysItAndWalksOn) {
    AttackingAgent& raider = SpawnRaider();
    EXPECT_FALSE(raider.attackAffector()->enabled()); // no weapon until it is blocked
    const Ref<Tower> target(wall);
    PlayerHomeBase& base = Find<PlayerHomeBase>("End Node");

    std::map<Agent::State, int> frames;
    bool stoppedWhileAttacking = true;
    bool engagedTheWall = false;
    float closestToWall = 100.0f;
    float wallGoneAt = -1.0f;
    for (int frame = 0; frame < 60 * 15 && raider.sceneObject().activeSelf(); ++frame) {
        Frames(1);
        frames[raider.state]++;
        if (raider.state == Agent::State::Attacking) {
            stoppedWhileAttacking = stoppedWhileAttacking && raider.navigationAgent()->isStopped();
            engagedTheWall = engagedTheWall || raider.targetTower() == wall;
            EXPECT_TRUE(raider.attackAffector()->enabled());
        }
        if (target)
            closestToWall = std::min(closestToWall, 10.0f - raider.transform().position().x);
        else if (wallGoneAt < 0.0f)
            wallGoneAt = raider.transform().position().x;
    }
    EXPECT_GT(frames[Agent::State::OnPartialPath], 0);
    EXPECT_GT(frames[Agent::State::Attacking], 0);
    EXPECT_TRUE(engagedTheWall);
    EXPECT_TRUE(stoppedWhileAttacking);
    EXPECT_LT(closestToWall, 3.0f); // it fought from within its weapon's reach...
    EXPECT_GT(closestToWall, 0.0f); // ...in front of the wall
    EXPECT_FALSE(target);           // destroyed and gone
    EXPECT_LT(wallGoneAt, 10.0f);
    // Then it walked on to the base, charged it and left play.
    EXPECT_FALSE(raider.sceneObject().activeSelf());
    EXPECT_EQ(base.configuration.currentHealth(), 2.0f);
    EXPECT_EQ(raider.targetTower(), nullptr);
    EXPECT_FALSE(raider.attackAffector()->enabled());
    EXPECT_EQ(LevelManager::instance()->numberOfEnemies(), 0);
}

TEST_F(AttackingAgentTest, ATowerSoldDuringTheFightReleasesTheRaider) {
    AttackingAgent& raider = SpawnRaider();
    for (int frame = 0; frame < 60 * 5 && raider.state != Agent::State::Attacking; ++frame)
        Frames(1);
    ASSERT_EQ(raider.state, Agent::State::Attacking);
    wall->Sell();
    Frames(2);
    EXPECT_NE(raider.state, Agent::State::Attacking);
    EXPECT_FALSE(raider.navigationAgent()->isStopped());
    EXPECT_FALSE(raider.attackAffector()->enabled());
    Seconds(5);
    EXPECT_FALSE(raider.sceneObject().activeSelf()); // reached the base
}

} // namespace
} // namespace hf
