#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/Poolable.h"
#include "framework/SimpleAlignment.h"
#include "framework/action/BallisticProjectile.h"
#include "framework/action/Damager.h"
#include "framework/action/HomingLinearProjectile.h"
#include "framework/action/PoolableEffect.h"
#include "game/combat/AttackAffector.h"
#include "game/combat/SuperTowerLauncher.h"
#include "game/level/LevelManager.h"
#include "game/towers/TowerTest.h"

namespace hf {
namespace {

// Walks a straight line at a constant speed, so shots must lead it.
class Striding : public Component {
public:
    Vector3 velocity{0.0f};

protected:
    void Update() override {
        transform().SetPosition(transform().position() + velocity * Time::Get().deltaTime);
    }
};

// A gun of each launcher kind on the tower fixtures' level, firing at enemies that walk
// past it.
class LauncherTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        TypeRegistry::Get().RegisterComponent<Striding>("Striding");
    }

    AttackAffector& Gun(const std::string& name, const Vector3& position = {0, 0, 0}) {
        SceneObject& gun = Instantiate(engine->assets().LoadTemplate("prefabs/combat/" + name + ".json"));
        gun.transform().SetPosition(position);
        AttackAffector& attack = *gun.GetComponent<AttackAffector>();
        attack.Initialize(&engine->assets().Load<SimpleAlignment>("data/alignments/Player.json"));
        return attack;
    }
    Agent& Enemy(const Vector3& position, const Vector3& velocity = {0, 0, 0}) {
        SceneObject& prefab = engine->assets().LoadTemplate("prefabs/combat/Strider.json");
        SceneObject& copy = Poolable::TryGetPoolable(prefab);
        copy.transform().SetPosition(position);
        Agent& agent = *copy.GetComponent<Agent>();
        agent.Initialize();
        copy.AddComponent<Striding>().velocity = velocity;
        return agent;
    }
    Agent& Ally(const Vector3& position) {
        SceneObject& copy =
            Poolable::TryGetPoolable(engine->assets().LoadTemplate("prefabs/combat/Ally.json"));
        copy.transform().SetPosition(position);
        Agent& agent = *copy.GetComponent<Agent>();
        agent.Initialize();
        return agent;
    }
    // A floor for shells to land on.
    void Ground() {
        SceneObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(11);
        auto& box = ground.AddComponent<BoxCollider>();
        box.SetSize({100, 1, 100});
        ground.transform().SetPosition({0, -0.5f, 0});
    }
    template <class T> int Active() const {
        std::vector<T*> found;
        engine->scenes().activeScene().FindObjectsOfType(found);
        return static_cast<int>(found.size());
    }
    float Lost(const Agent& agent) const {
        return agent.configuration.maxHealth - agent.configuration.currentHealth();
    }
};

TEST_F(LauncherTest, AHitscanGunHitsAWalkingEnemyAtItsFireRate) {
    Gun("HitscanGun");
    Agent& enemy = Enemy({6, 0, -4}, {0, 0, 2});
    // The first period runs from set-up: attacks at 0.5, 1.0 and 1.5 s (the target is
    // held from the first search at 0.1 s), each landing 0.1 s later.
    Seconds(1.95);
    EXPECT_FLOAT_EQ(Lost(enemy), 3 * 3.0f);
}

TEST_F(LauncherTest, AHitscanSparksWhereItsLineMeetsTheTargetsBodyEvenPastAnotherBody) {
    // The muzzle level with the bodies' centres, which sit at their objects' origins; a
    // body of the target's layer that the gun may not harm stands in the line of fire.
    Gun("HitscanGun", {0, -1, 0});
    Agent& enemy = Enemy({6, 0, 0});
    Agent& ally = Ally({3, 0, 0});
    ally.sceneObject().SetLayer(enemy.sceneObject().layer());
    for (Agent* body : {&enemy, &ally})
        body->GetComponent<SphereCollider>()->SetCenter(Vector3(0.0f));
    Seconds(0.65); // the first attack at 0.5 s lands 0.1 s later
    std::vector<PoolableEffect*> sparks;
    engine->scenes().activeScene().FindObjectsOfType(sparks);
    ASSERT_EQ(sparks.size(), 1u);
    // On the near side of the target's sphere, not on the body in between and not at the
    // aim point, its centre.
    const Vector3 spark = sparks.front()->transform().position();
    EXPECT_NEAR(spark.x, 5.5f, 0.05f);
    EXPECT_NEAR(spark.y, 0.0f, 0.05f);
}

TEST_F(LauncherTest, AMortarLeadsAWalkingEnemyAndItsShellsLandOnIt) {
    Ground();
    Gun("MortarGun");
    // Crossing the range sideways at 3.5 units per second: an unled shell lands more than
    // its blast radius behind.
    Agent& enemy = Enemy({8, 0, -5}, {0, 0, 3.5f});
    Seconds(1.6); // one shell, fired at 1 s
    EXPECT_GT(Active<BallisticProjectile>(), 0);
    Seconds(1.2);
    EXPECT_EQ(Active<BallisticProjectile>(), 0); // back in the pool after landing
    EXPECT_GE(Lost(enemy), 7.0f);
}

TEST_F(LauncherTest, AMissileWobblesOffThenHomesOntoAWalkingEnemy) {
    Gun("MissileGun");
    Agent& enemy = Enemy({7, 0, 3}, {0, 0, -1.5f});
    Seconds(3.0); // missiles at 1 and 2 s
    EXPECT_GE(Lost(enemy), 6.0f);
}

TEST_F(LauncherTest, ASuperTowerFiresOneShotPerAttackAndItsLifeEndsOnceAfterTheWavesStart) {
    AttackAffector& gun = Gun("SuperGun");
    int deaths = 0;
    gun.GetComponent<SuperTowerLauncher>()->death.AddListener([&] { ++deaths; });
    Agent& a = Enemy({6, 0, 0});
    Agent& b = Enemy({-6, 0, 1});
    Agent& c = Enemy({0, 0, 6});
    Seconds(1.05);
    EXPECT_EQ(Active<HomingLinearProjectile>(), 1);
    Seconds(3.0);
    EXPECT_GE(Lost(a) + Lost(b) + Lost(c), 6.0f);
    EXPECT_EQ(deaths, 0); // the level is still being built

    level().BuildingCompleted();
    Seconds(9.8);
    EXPECT_EQ(deaths, 0);
    Seconds(1.5);
    EXPECT_EQ(deaths, 1);
}

TEST_F(LauncherTest, AShellsContactReachesItsHitItsBlastAndItsEffectBeforeItGoesBack) {
    Ground();
    Agent& struck = Enemy({0, 0, 0});
    Agent& near = Enemy({1.0f, 0, 0});
    Agent& far = Enemy({3, 0, 0});
    Agent& friendly = Ally({0, 0, 1.0f});
    Frames(2);
    SceneObject& shell = Poolable::TryGetPoolable(engine->assets().LoadTemplate("prefabs/combat/Shell.json"));
    shell.GetComponent<BallisticProjectile>()->FireAtVelocity({0, 3, 0}, {0, -10, 0});
    Seconds(0.5);
    EXPECT_FALSE(shell.activeSelf());
    EXPECT_FLOAT_EQ(Lost(struck), 5.0f + 7.0f); // its own damage and the blast
    EXPECT_FLOAT_EQ(Lost(near), 7.0f);          // once, however it was found
    EXPECT_FLOAT_EQ(Lost(far), 0.0f);
    EXPECT_FLOAT_EQ(Lost(friendly), 0.0f);
    EXPECT_EQ(Active<PoolableEffect>(), 2); // the impact spark, and the trail fading on its timer
}

TEST_F(LauncherTest, APooledHomingMissileForgetsItsLastTarget) {
    Agent& first = Enemy({10, 0, 0});
    Agent& second = Enemy({-10, 0, 0});
    const SceneObject& prefab = engine->assets().LoadTemplate("prefabs/combat/Missile.json");
    SceneObject& missile = Poolable::TryGetPoolable(prefab);
    auto& homing = *missile.GetComponent<HomingLinearProjectile>();
    homing.SetHomingTarget(&first);
    homing.FireAtPoint({0, 1, 0}, first.position());
    Frames(2);
    Poolable::TryPool(missile);

    ASSERT_EQ(&Poolable::TryGetPoolable(prefab), &missile);
    homing.SetHomingTarget(&second);
    homing.FireAtPoint({0, 1, 0}, second.position());
    first.Remove();
    EXPECT_EQ(homing.homingTarget(), &second);
    second.Remove();
    EXPECT_EQ(homing.homingTarget(), nullptr);
}

TEST_F(LauncherTest, ABoughtDamageGoesIntoThatTowersShotsOnly) {
    AttackAffector& upgraded = Gun("HitscanGun");
    AttackAffector& plain = Gun("HitscanGun", {20, 0, 0});
    upgraded.SetDamageOverride(10.0f);
    EXPECT_FLOAT_EQ(upgraded.GetProjectileDamage(), 10.0f);
    // Copies are shared through one pool: each takes the damage of the tower firing it.
    SceneObject& shot = Poolable::TryGetPoolable(*upgraded.projectile);
    upgraded.PrepareAttack(shot);
    EXPECT_FLOAT_EQ(shot.GetComponent<Damager>()->damage, 10.0f);
    plain.PrepareAttack(shot);
    EXPECT_FLOAT_EQ(shot.GetComponent<Damager>()->damage, 3.0f);
    EXPECT_FLOAT_EQ(upgraded.damagerProjectile()->damage, 3.0f); // the template is untouched
}

} // namespace
} // namespace hf
