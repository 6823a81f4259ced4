#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/Poolable.h"
#include "framework/SimpleAlignment.h"
#include "game/combat/AttackAffector.h"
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

} // namespace
} // namespace hf
