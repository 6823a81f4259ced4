#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTest.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerLibrary.h"
#include "game/towers/TowerPlacementGrid.h"

#include <algorithm>
#include <map>

namespace hf {
namespace {

// Counts, by layer, what the copies of a projectile template touch.
class ContactTally : public Component {
public:
    static inline std::map<int, int>* s_Layers = nullptr;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        if (s_Layers && collision.collider)
            ++(*s_Layers)[collision.collider->sceneObject().layer()];
    }
};

// The first real level, shipped as players get it, its waves not yet started.
class Level1Test : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame(HOLDFAST_ASSETS_DIR, 7);
        LoadScene("Level1");
        Frames(1);
    }
};

TEST_F(Level1Test, WithoutTowersEveryAgentWalksToTheBaseUntilTheLevelIsLost) {
    LogCapture log;
    LevelManager& level = *LevelManager::instance();
    ASSERT_EQ(level.levelState(), LevelState::Building);
    int spawned = 0, removed = 0;
    for (const Ref<Wave>& wave : level.waveManager()->waves)
        wave->spawnEnemy.Subscribe([&](int) { ++spawned; });

    // Every life of every pooled copy: when it began, and how often it was removed.
    std::map<Agent*, double> lifeStart;
    std::vector<Agent*> seen;
    level.BuildingCompleted();
    const double limit = 120.0;
    while (level.levelState() != LevelState::Lose && engine->time().time < limit) {
        Frames(1);
        std::vector<Agent*> agents;
        scene().FindObjectsOfType(agents);
        for (Agent* agent : agents) {
            if (std::find(seen.begin(), seen.end(), agent) == seen.end()) {
                seen.push_back(agent);
                agent->removed.Subscribe([&, agent](DamageableBehaviour&) {
                    ++removed;
                    EXPECT_TRUE(lifeStart.erase(agent)) << "removed twice in one life";
                });
            }
            lifeStart.try_emplace(agent, engine->time().time);
            const bool flying = agent->state == Agent::State::PushingThrough;
            EXPECT_TRUE(flying || agent->navigationAgent()->isOnNavMesh()) << agent->sceneObject().name();
            EXPECT_LT(engine->time().time - lifeStart[agent], 60.0)
                << agent->sceneObject().name() << " is stuck";
        }
    }
    EXPECT_EQ(level.levelState(), LevelState::Lose);
    EXPECT_GE(removed, 7); // 20 health in hits of at most 3
    EXPECT_EQ(level.GetAllHomeBasesHealth(), 0.0f);
    EXPECT_EQ(removed + level.numberOfEnemies(), spawned);
    EXPECT_EQ(static_cast<int>(lifeStart.size()), level.numberOfEnemies());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
}

// Two missile towers side by side beside the first road. A missile leaves its rack close
// to its own tower's body, and turns and wobbles near its neighbour's: it must fly on to
// the agents and strike them, not the towers or the ground at their feet.
TEST_F(Level1Test, MissilesFlyClearOfTheTowersAndStrikeTheAgentsBodies) {
    TypeRegistry::Get().RegisterComponent<ContactTally>("ContactTally");
    std::map<int, int> touched;
    ContactTally::s_Layers = &touched;
    engine->assets().LoadTemplate("prefabs/combat/Missile0.json").AddComponent<ContactTally>();
    LevelManager& level = *LevelManager::instance();
    auto* grid = scene().Find("Grid South")->GetComponent<TowerPlacementGrid>();
    for (const IntVector2 cell : {IntVector2{1, 0}, IntVector2{2, 0}})
        Instantiate((*level.towerLibrary)["Missile"]).Initialize(grid, cell);
    level.BuildingCompleted();
    while (engine->time().time < 60.0)
        Frames(1);
    ContactTally::s_Layers = nullptr;

    int contacts = 0;
    for (const auto& [layer, count] : touched)
        contacts += count;
    const ProjectSettings& project = engine->project();
    EXPECT_GE(contacts, 20);
    EXPECT_EQ(touched[project.NameToLayer("Towers")], 0);
    EXPECT_GT(touched[project.NameToLayer("Agents")], 2 * touched[project.NameToLayer("Ground")]);
}

} // namespace
} // namespace hf
