/*
 * Follows a level through its states, from the intro and building to the waves and then a win or a
 * loss, and checks what moves it on and what no longer can. Each test assembles its level in code
 * with MakeLevel, apart from one that loads a scene with a bad value. Enemies are only a count
 * that the tests raise and lower by hand, and bases are damaged or killed directly. State changes
 * are recorded in `states`, so both their order and their absence can be checked.
 */
#include "game/level/LevelManager.h"

#include "engine/assets/LoadError.h"
#include "game/GameTest.h"
#include "game/level/TimedLevelIntro.h"
#include "game/level/WaveManager.h"

#include <utility>
#include <vector>

namespace hf {
namespace {

using States = std::vector<std::pair<LevelState, LevelState>>;

// A level without waves in code: a level manager, its wave manager and `bases`
// damageable objects standing in as home bases.
class LevelManagerTest : public GameTest {
protected:
    // Builds each object inactive and activates it once its fields are set. Bases are appended to
    // `homeBases` and the whole list goes to the level, so a test that calls this twice must clear
    // the list in between. Without an intro the level is already in Building on return.
    LevelManager& MakeLevel(int bases, LevelIntro* intro = nullptr, bool alwaysGainCurrency = false) {
        for (int i = 0; i < bases; ++i) {
            SceneObject& object = scene().CreateObject("Base", nullptr, false);
            auto& base = object.AddComponent<PlayerHomeBase>();
            base.configuration.maxHealth = base.configuration.startingHealth = 5;
            object.SetActive(true);
            homeBases.push_back(&base);
        }
        SceneObject& object = scene().CreateObject("Level", nullptr, false);
        waves = &object.AddComponent<WaveManager>();
        auto& level = object.AddComponent<LevelManager>();
        level.intro.Reset(intro);
        level.startingCurrency = 7;
        level.currencyGainer.constantCurrencyAddition = 1;
        level.currencyGainer.constantCurrencyGainRate = 10;
        level.alwaysGainCurrency = alwaysGainCurrency;
        for (PlayerHomeBase* base : homeBases)
            level.homeBases.emplace_back(base);
        // Subscribed before the level is activated, since the change from Intro to Building
        // happens during activation and would otherwise go unrecorded.
        level.levelStateChanged.Subscribe(
            [this](LevelState from, LevelState to) { states.emplace_back(from, to); });
        object.SetActive(true);
        return level;
    }

    std::vector<PlayerHomeBase*> homeBases;
    WaveManager* waves = nullptr;
    States states;
};

TEST_F(LevelManagerTest, WithoutWavesTheLevelIsWonAtOnce) {
    LogCapture log;
    LevelManager& level = MakeLevel(1);
    EXPECT_EQ(level.levelState(), LevelState::Building);
    EXPECT_EQ(level.currency().currentCurrency(), 7);
    int completed = 0;
    level.levelCompleted.Subscribe([&] { ++completed; });

    level.BuildingCompleted();
    // The first entry comes from MakeLevel. The other three all happen inside the single
    // BuildingCompleted call, as no frame runs in this test: with no waves spawning ends at once,
    // and with no enemies alive that is a win.
    EXPECT_EQ(states, (States{{LevelState::Intro, LevelState::Building},
                              {LevelState::Building, LevelState::SpawningEnemies},
                              {LevelState::SpawningEnemies, LevelState::AllEnemiesSpawned},
                              {LevelState::AllEnemiesSpawned, LevelState::Win}}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(level.isGameOver());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[LEVEL] No Waves on wave manager. Calling spawningCompleted"));
}

TEST_F(LevelManagerTest, AliveEnemiesHoldTheWinUntilTheLastOneIsGone) {
    LevelManager& level = MakeLevel(1);
    std::vector<int> counts;
    level.numberOfEnemiesChanged.Subscribe([&](int count) { counts.push_back(count); });
    level.IncrementNumberOfEnemies();
    level.IncrementNumberOfEnemies();
    waves->waves.emplace_back(); // an unset entry: starting does nothing
    level.BuildingCompleted();
    level.BuildingCompleted(); // same state: ignored
    // Set by hand, because the unset wave never reports an end. The two enemies counted above keep
    // this state from turning into a win straight away.
    level.ChangeLevelState(LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.levelState(), LevelState::Win);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));

    LogCapture log;
    // Taking one from zero leaves the count at zero and logs an error instead of going to -1.
    level.DecrementNumberOfEnemies();
    EXPECT_EQ(level.numberOfEnemies(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[LEVEL] There should never be a negative number of enemies. Something broke!"));
}

TEST_F(LevelManagerTest, LosingTheLastBaseLosesTheLevel) {
    LevelManager& level = MakeLevel(2);
    int destroyed = 0, failed = 0;
    level.homeBaseDestroyed.Subscribe([&] { ++destroyed; });
    level.levelFailed.Subscribe([&] { ++failed; });
    level.IncrementNumberOfEnemies(); // keeps the win away
    level.ChangeLevelState(LevelState::AllEnemiesSpawned);
    // Drops the changes that led here, so that only the loss is left to compare.
    states.clear();

    homeBases[0]->TakeDamage(5, Vector3(0), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(level.levelState(), LevelState::AllEnemiesSpawned);
    EXPECT_FLOAT_EQ(level.GetAllHomeBasesHealth(), 5.0f);

    // More than the 5 health the base has left. The first base fell to exactly 5, so both an exact
    // and an excessive hit count as a loss of the base.
    homeBases[1]->TakeDamage(9, Vector3(0), nullptr);
    EXPECT_EQ(states, (States{{LevelState::AllEnemiesSpawned, LevelState::Lose}}));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 0);
    EXPECT_TRUE(level.isGameOver());
}

TEST_F(LevelManagerTest, WavesEndingAfterTheLossKeepTheLoss) {
    LevelManager& level = MakeLevel(1);
    homeBases[0]->Kill();
    // No enemy is alive, so on a running level this signal would lead through AllEnemiesSpawned to
    // Win. Here the level is already lost and must ignore it.
    waves->spawningCompleted.Raise(); // as the last wave ending later does
    EXPECT_EQ(level.levelState(), LevelState::Lose);
}

TEST_F(LevelManagerTest, ABaseLostAfterTheWinKeepsTheWin) {
    LevelManager& level = MakeLevel(1);
    level.BuildingCompleted(); // no waves: straight to Win
    int destroyed = 0;
    level.homeBaseDestroyed.Subscribe([&] { ++destroyed; });
    // The base is still counted as lost and its event still raised; only the outcome of the level
    // is settled.
    homeBases[0]->Kill();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 0);
    EXPECT_EQ(level.levelState(), LevelState::Win);
}

TEST_F(LevelManagerTest, AddHomeBaseHealthHealsOnlyTheFirstBase) {
    LevelManager& level = MakeLevel(2);
    homeBases[0]->TakeDamage(3, Vector3(0), nullptr);
    homeBases[1]->TakeDamage(3, Vector3(0), nullptr);
    level.AddHomeBaseHealth(2);
    // Both bases fell from 5 to 2; the 2 health added goes to the first alone, making 4.
    EXPECT_EQ(homeBases[0]->configuration.currentHealth(), 4.0f);
    EXPECT_EQ(homeBases[1]->configuration.currentHealth(), 2.0f);
}

TEST_F(LevelManagerTest, AFallenBaseStaysLost) {
    LevelManager& level = MakeLevel(2);
    int destroyed = 0;
    level.homeBaseDestroyed.Subscribe([&] { ++destroyed; });
    homeBases[0]->Kill();
    level.AddHomeBaseHealth(3); // does not raise it again
    EXPECT_EQ(homeBases[0]->configuration.currentHealth(), 0.0f);

    // Healing through the configuration goes round the level, which has already counted this base
    // as lost. If the second kill counted again, none of the two bases would be left and the level
    // would be lost.
    homeBases[0]->configuration.IncreaseHealth(3); // healed some other way, and felled again
    homeBases[0]->Kill();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(level.numberOfHomeBasesLeft(), 1);
    EXPECT_EQ(level.levelState(), LevelState::Building);
}

TEST_F(LevelManagerTest, ANegativeIncomeRateFailsToLoad) {
    try {
        LoadScene("NegativeIncome");
        FAIL() << "the scene loaded";
    } catch (const LoadError& error) {
        // Compares the whole message, so a change to its wording, to the path of the nested field
        // or to the allowed range shows up here.
        EXPECT_EQ(
            std::string(error.what()),
            "scenes/NegativeIncome.json: object 'Level': component LevelManager: field "
            "'currencyGainer.constantCurrencyGainRate': must be between 0 and 1000, found -0.5");
    }
}

TEST_F(LevelManagerTest, IncomeRunsFromTheWavesOrAlwaysAndEndsWithTheLevel) {
    for (bool always : {false, true}) {
        StartGame();
        // MakeLevel passes every entry of this list to the new level, so the base of the previous
        // pass must not remain in it.
        homeBases.clear();
        LevelManager& level = MakeLevel(1, nullptr, always);
        Seconds(1);
        // The level is still in Building, where income runs only if `alwaysGainCurrency` is set;
        // otherwise the starting 7 is untouched.
        EXPECT_EQ(level.currency().currentCurrency() > 7, always);
        // There are no waves, so spawning ends at once; this one enemy keeps the level from being
        // won before the income is measured.
        level.IncrementNumberOfEnemies();
        level.ChangeLevelState(LevelState::SpawningEnemies);
        int before = level.currency().currentCurrency();
        Seconds(1);
        // Ten payments of 1 are due in a second. Asking for 9 leaves room for one that falls just
        // outside the measured second.
        EXPECT_GE(level.currency().currentCurrency(), before + 9);
        for (LevelState end : {LevelState::Lose, LevelState::Win}) {
            level.ChangeLevelState(end); // the level is over while scaled time still runs
            before = level.currency().currentCurrency();
            Seconds(1);
            EXPECT_EQ(level.currency().currentCurrency(), before) << LevelStateName(end);
        }
    }
}

TEST_F(LevelManagerTest, TimedIntroLeadsToBuildingOnceAfterTheFloor) {
    SceneObject& introObject = scene().CreateObject("Intro", nullptr, false);
    auto& intro = introObject.AddComponent<TimedLevelIntro>();
    intro.time = 0; // becomes 0.1 s
    LevelManager& level = MakeLevel(1, &intro);
    int completed = 0;
    intro.introCompleted.Subscribe([&] { ++completed; });
    // Activated last, so the level and the counter are both listening before the intro's time
    // starts to run.
    introObject.SetActive(true);
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    Frames(5);
    EXPECT_EQ(level.levelState(), LevelState::Intro);
    // The floor of 0.1 s ends between the fifth and the seventh frame. A time of 0 taken literally
    // would have ended the intro before the check above.
    Frames(2);
    EXPECT_EQ(level.levelState(), LevelState::Building);
    Seconds(1);
    // Another second has passed since, so the intro does not complete again each time its duration
    // elapses.
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace hf
