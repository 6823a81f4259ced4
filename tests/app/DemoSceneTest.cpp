#include "EngineTest.h"
#include "app/GameRunner.h"
#include "demo/DemoSpawner.h"
#include "framework/PoolManager.h"
#include "framework/Rotator.h"

namespace hf {
namespace {

// The shipped demo scene: a spinning object, and a spawner on a timer that takes copies
// from a pool and gives the oldest back.
class DemoSceneTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        StartEngine(HOLDFAST_ASSETS_DIR);
        engine->scenes().LoadSceneNow("Demo");
    }
};

TEST_F(DemoSceneTest, SpinsSpawnsFromThePoolAndReturnsTheOldest) {
    SceneObject* spinner = scene().Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    const Quaternion before = spinner->transform().rotation();
    Seconds(5.0);
    EXPECT_GT(AngleBetween(before, spinner->transform().rotation()), 1.0f);

    const DemoSpawner* spawner = scene().FindObjectOfType<DemoSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE(spawner->spawned(), 9); // every 0.5 s
    EXPECT_EQ(spawner->alive(), 6u);

    const PoolManager& pools = *PoolManager::instance();
    const SceneObject& orb = engine->assets().LoadTemplate("prefabs/DemoOrb.json");
    const auto* pool = pools.FindPool(*orb.GetComponent<Poolable>());
    ASSERT_NE(pool, nullptr);
    // Six are out at a time, so the pool grew from its four to seven and stopped there.
    EXPECT_EQ(pool->totalCount(), 7u);
    EXPECT_EQ(pool->availableCount(), 1u);
}

} // namespace
} // namespace hf
