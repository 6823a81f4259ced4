#include "engine/render/ParticleSystem.h"
#include "game/towers/TowerTest.h"

namespace hf {
namespace {

// An income tower paying 5 twice a second into a level that has no income of its own.
class CurrencyAffectorTest : public TowerTest {
protected:
    Tower& Purse() {
        Tower& tower =
            *Instantiate(engine->assets().LoadTemplate("prefabs/towers/Purse.json")).GetComponent<Tower>();
        tower.Initialize(nullptr, {});
        return tower;
    }
    int money() { return level().currency().currentCurrency(); }
};

TEST_F(CurrencyAffectorTest, PaysAtItsRateOnlyWhileWavesRunAndStopsWhenSoldOrTheLevelEnds) {
    Tower& purse = Purse();
    const int start = money();
    Seconds(1.0);
    EXPECT_EQ(money(), start); // off while building

    level().ChangeLevelState(LevelState::SpawningEnemies);
    Seconds(2.1);
    EXPECT_EQ(money(), start + 20);
    ParticleSystem& coins = *purse.currentTowerLevel()->GetComponentInChildren<ParticleSystem>();
    EXPECT_TRUE(coins.isPlaying());

    purse.Sell();
    Seconds(2.0);
    EXPECT_EQ(money(), start + 20);

    Purse();
    Seconds(1.05);
    EXPECT_EQ(money(), start + 30);
    level().ChangeLevelState(LevelState::Win);
    Seconds(2.0);
    EXPECT_EQ(money(), start + 30);
}

} // namespace
} // namespace hf
