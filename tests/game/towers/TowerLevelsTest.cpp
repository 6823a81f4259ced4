/*
 * Follows placed towers on the fixture field through levels, sales, health changes, death and
 * removal. Each test places a copy of a library template, drives it through the tower's own calls
 * or a change of level state, and reads the result back from the tower, its placement area or the
 * recorded events. Cells are freed at once but objects go a frame later, so tests run a frame
 * before they look for what was destroyed. The second fixture repeats the setup with a preference
 * store and writes its records before the tower is placed.
 */
#include "engine/core/RunRecorder.h"
#include "engine/storage/PreferenceStore.h"
#include "game/towers/SingleTowerPlacementArea.h"
#include "game/towers/TowerPlacementGrid.h"
#include "game/towers/TowerTest.h"
#include "shop/TowerSaveDataManager.h"
#include "support/ExpectNear.h"

#include <unistd.h>

namespace hf {
namespace {

class TowerLevelsTest : public TowerTest {
protected:
    TowerPlacementGrid& grid() { return Find<TowerPlacementGrid>("Grid"); }
    SingleTowerPlacementArea& slot() { return Find<SingleTowerPlacementArea>("Slot"); }
    // The reference belongs to the level copy that is current now. An upgrade replaces that copy,
    // so ask again after a level change instead of keeping the old reference.
    TestAffector& Ability(const Tower& tower) {
        return *tower.currentTowerLevel()->GetComponent<TestAffector>();
    }
    // A replaced copy may still be counted until a frame has passed, so run one between a level
    // change and this call.
    int LiveLevelCopies(const Tower& tower) {
        std::vector<TowerLevel*> copies;
        tower.sceneObject().GetComponentsInChildren(copies);
        return static_cast<int>(copies.size());
    }
};

TEST_F(TowerLevelsTest, PlacingPutsTheFootprintOnItsCellsAndSetsUpLevelZero) {
    Tower& tower = Place("Bolt", grid(), {1, 1});
    ExpectNear(tower.transform().position(), grid().GridToWorld({1, 1}, {2, 2}));
    EXPECT_NEAR(AngleBetween(tower.transform().rotation(), grid().transform().rotation()), 0.0f, 1e-3f);
    // Bolt is 2 x 2, so from {1, 1} it covers 1 to 2 on both axes and {2, 2} is its far corner.
    // The next check takes the free strip beside it, x = 0 over all three rows.
    EXPECT_EQ(grid().Fits({2, 2}, IntVector2::one), TowerFitStatus::Overlaps);
    EXPECT_EQ(grid().Fits({0, 0}, {1, 3}), TowerFitStatus::Fits);
    EXPECT_EQ(tower.placementArea(), &grid());
    EXPECT_EQ(tower.gridPosition(), IntVector2(1, 1));

    ASSERT_NE(tower.currentTowerLevel(), nullptr);
    EXPECT_EQ(&tower.currentTowerLevel()->transform().parent()->sceneObject(), &tower.sceneObject());
    EXPECT_EQ(tower.currentTowerLevel()->parentTower(), &tower);
    EXPECT_EQ(tower.configuration.maxHealth, 200.0f);
    EXPECT_EQ(tower.configuration.currentHealth(), 200.0f);
    TestAffector& ability = Ability(tower);
    EXPECT_EQ(ability.initializeCalls, 1);
    EXPECT_EQ(ability.enemyMask, 256u);
    EXPECT_EQ(ability.alignment(), tower.configuration.alignmentProvider());
    EXPECT_EQ(tower.currentTowerLevel()->mask(), 256u);
    EXPECT_EQ(tower.towerGhostPrefab()->name(), "Bolt Ghost");
    EXPECT_EQ(tower.purchaseCost(), 100);
}

TEST_F(TowerLevelsTest, ATwoByTwoTowerFillsASingleSlotWhichThenRefusesAnother) {
    // The cell comes from the slot itself, as it would for a pointer held over it, and must accept
    // the whole 2 x 2 footprint.
    ASSERT_EQ(slot().Fits(slot().WorldToGrid(slot().transform().position(), {2, 2}), {2, 2}),
              TowerFitStatus::Fits);
    Tower& tower = Place("Bolt", slot(), IntVector2::zero);
    ExpectNear(tower.transform().position(), slot().transform().position());
    EXPECT_EQ(slot().Fits(IntVector2::zero, IntVector2::one), TowerFitStatus::Overlaps);

    tower.Sell();
    // No frame has run since the sale: the slot is free immediately, while the tower object is
    // only gone after the frame below.
    EXPECT_EQ(slot().Fits(IntVector2::zero, {2, 2}), TowerFitStatus::Fits);
    Frames(1);
    EXPECT_EQ(scene().FindObjectOfType<Tower>(), nullptr);
}

TEST_F(TowerLevelsTest, UpgradingReplacesTheLiveCopyAndStopsAtTheLastLevel) {
    Tower& tower = Place("Bolt", grid(), {0, 0});
    // The price is that of the level to come: 150 for level 1, then 200 for level 2.
    EXPECT_EQ(tower.GetCostForNextLevel(), 150);
    EXPECT_TRUE(tower.UpgradeTower());
    Frames(1);
    EXPECT_EQ(tower.currentLevel(), 1);
    EXPECT_EQ(LiveLevelCopies(tower), 1);
    EXPECT_EQ(tower.currentTowerLevel()->levelData->cost, 150);
    EXPECT_EQ(tower.GetCostForNextLevel(), 200);

    EXPECT_TRUE(tower.UpgradeTowerToLevel(2));
    EXPECT_TRUE(tower.isAtMaxLevel());
    // -1 stands for "no next level", so it must not be taken for a price.
    EXPECT_EQ(tower.GetCostForNextLevel(), -1);
    EXPECT_FALSE(tower.UpgradeTower());
    // The last-level check comes first, even for a lower level.
    EXPECT_FALSE(tower.UpgradeTowerToLevel(0));
    EXPECT_TRUE(tower.DowngradeTower());
    // The tower is on level 1 now, so the last-level check lets the call through and a target
    // below the current level is accepted.
    EXPECT_TRUE(tower.UpgradeTowerToLevel(0));
    EXPECT_FALSE(tower.DowngradeTower());
    // Bolt's levels are 0 to 2, so 3 is out of range and refused.
    EXPECT_FALSE(tower.UpgradeTowerToLevel(3));
    // An index below zero must leave the tower on level 0 with its one live copy.
    tower.SetLevel(-1);
    Frames(1);
    EXPECT_EQ(tower.currentLevel(), 0);
    EXPECT_EQ(LiveLevelCopies(tower), 1);

    // A tower with a single level is at its maximum from the start.
    Tower& stub = Place("Stub", grid(), {3, 2});
    EXPECT_TRUE(stub.isAtMaxLevel());
    EXPECT_EQ(stub.GetCostForNextLevel(), -1);
    EXPECT_FALSE(stub.UpgradeTower());
}

TEST_F(TowerLevelsTest, RefundsEverythingPaidBeforeTheWavesAndTheLevelsSellValueAfter) {
    Tower& tower = Place("Bolt", grid(), {0, 0});
    tower.UpgradeTower();
    // 100 for level 0 plus 150 for level 1 have been paid; asking for level 0 leaves the upgrade
    // out.
    EXPECT_EQ(tower.GetSellLevel(), 250);
    EXPECT_EQ(tower.GetSellLevel(0), 100);
    level().ChangeLevelState(LevelState::SpawningEnemies);
    // With enemies spawning the sum paid no longer counts: both calls give 120 instead of 250 and
    // 100.
    EXPECT_EQ(tower.GetSellLevel(), 120);
    EXPECT_EQ(tower.GetSellLevel(0), 120);
}

TEST_F(TowerLevelsTest, AbilitiesRunOnlyWhileWavesRun) {
    Tower& tower = Place("Bolt", grid(), {0, 0});
    TestAffector& ability = Ability(tower);
    Frames(2);
    EXPECT_FALSE(ability.enabled());
    EXPECT_EQ(ability.updates, 0);

    level().IncrementNumberOfEnemies(); // so the level does not win when spawning ends
    level().ChangeLevelState(LevelState::SpawningEnemies);
    Frames(2);
    // Two frames give exactly two updates, so the state change itself switches the ability on, not
    // some later frame.
    EXPECT_EQ(ability.updates, 2);
    level().ChangeLevelState(LevelState::AllEnemiesSpawned);
    EXPECT_TRUE(ability.enabled());
    // A level set up while waves run starts switched on.
    tower.UpgradeTower();
    // Fetched anew, because the reference taken at the start belongs to the copy the upgrade
    // replaced.
    EXPECT_TRUE(Ability(tower).enabled());
    level().ChangeLevelState(LevelState::Win);
    EXPECT_FALSE(Ability(tower).enabled());
}

TEST_F(TowerLevelsTest, UpgradingKeepsHealthRoundedDown) {
    Tower& tower = Place("Bolt", grid(), {0, 0});
    tower.UpgradeTower();
    tower.configuration.SetHealth(37.6f);
    tower.UpgradeTower(); // maximum 200 -> 300
    EXPECT_EQ(tower.configuration.maxHealth, 300.0f);
    // Points carry over, not the share of the maximum: 37.6 of 200 becomes 37 of 300, where
    // scaling would have given 56.4.
    EXPECT_EQ(tower.configuration.currentHealth(), 37.0f);

    // Whole values stay whole through the ratio.
    tower.DowngradeTower();
    tower.configuration.SetHealth(199.0f);
    tower.UpgradeTower();
    // 199 / 300 has no exact float value, so multiplying back can land just under 199 and plain
    // truncation would then lose a point.
    EXPECT_EQ(tower.configuration.currentHealth(), 199.0f);
}

TEST_F(TowerLevelsTest, ADeadTowerStaysOnItsCellsUntilSold) {
    RunRecorder::Start();
    Tower& tower = Place("Bolt", grid(), {0, 0});
    int died = 0, removed = 0;
    tower.died.Subscribe([&](DamageableBehaviour&) { ++died; });
    tower.removed.Subscribe([&](DamageableBehaviour&) { ++removed; });
    // Killing the level copy raises the tower's own died event. Death alone does not take this
    // tower out of play, so removed stays at 0 and the cells stay taken.
    tower.currentTowerLevel()->Kill();
    Frames(1);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(tower.IsAlive());
    EXPECT_EQ(grid().Fits({0, 0}, IntVector2::one), TowerFitStatus::Overlaps);

    tower.Sell();
    // The object still exists until the next frame, so it can be called again; removed must
    // nevertheless fire only once.
    tower.Remove();
    EXPECT_EQ(removed, 1);
    // The second removal must not clear the cells of the tower now standing there.
    Tower& next = Place("Stub", grid(), {0, 0});
    tower.Remove();
    EXPECT_EQ(grid().Fits({0, 0}, IntVector2::one), TowerFitStatus::Overlaps);
    // Both are tracked through Ref before the frame runs, since the plain reference to the sold
    // tower is not usable afterwards.
    const Ref<Tower> sold(&tower), standing(&next);
    Frames(1);
    EXPECT_FALSE(sold);
    EXPECT_TRUE(standing);

    std::vector<std::string> types;
    // Only events whose type begins with "tower" are kept, so the rest of the game's events cannot
    // upset the expected order.
    for (const auto& event : RunRecorder::events())
        if (event["type"].get<std::string>().rfind("tower", 0) == 0)
            types.push_back(event["type"]);
    RunRecorder::Stop();
    // The repeated removals add no entry, and the last towerPlaced is the Stub's.
    EXPECT_EQ(types, (std::vector<std::string>{"towerPlaced", "towerDied", "towerSold", "towerPlaced"}));
}

// Runs the tower scene on an engine that has a preference store in a temporary folder, so bought
// upgrades can be saved and read back.
class TowerUpgradeRecordTest : public TowerLevelsTest {
protected:
    void SetUp() override {
        TowerLevelsTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder. It
        // is emptied before the restart, so a leftover from an earlier run with the same id is not
        // read as a record.
        m_Folder =
            std::filesystem::temp_directory_path() / ("hf-tower-records-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Folder);
        Restart(m_Folder);
    }
    void TearDown() override {
        // The base goes first, so the folder is deleted only after the game's teardown.
        TowerLevelsTest::TearDown();
        std::filesystem::remove_all(m_Folder);
    }
    PreferenceStore& store() { return *engine->preferences(); }
    void Save(const std::string& name, int towerLevel, float health) {
        TowerSaveData record;
        record.towerName = name;
        record.towerLevel = towerLevel;
        record.health = health;
        TowerSaveDataManager(store()).Save(record);
    }
    std::filesystem::path m_Folder;
};

TEST_F(TowerUpgradeRecordTest, BoughtHealthIsAppliedByTowerNameAndLevel) {
    Save("Bolt", 0, 400.0f);
    Save("Bolt", 1, 400.0f);
    // Has neither Bolt's name nor a level of Bolt's that is saved, so 900 must not turn up below:
    // name and level have to match together.
    Save("Stub", 2, 900.0f);
    Tower& tower = Place("Bolt", grid(), {0, 0});
    // At level 0 the level's own maximum replaces the bought value.
    EXPECT_EQ(tower.configuration.maxHealth, 200.0f);
    EXPECT_EQ(tower.configuration.currentHealth(), 200.0f);
    tower.UpgradeTower();
    // A record raises current health only. From level 1 on, health may therefore stand above the
    // maximum, here 400 of 200.
    EXPECT_EQ(tower.configuration.maxHealth, 200.0f);
    EXPECT_EQ(tower.configuration.currentHealth(), 400.0f);
    tower.UpgradeTower(); // no record at level 2
    EXPECT_EQ(tower.configuration.maxHealth, 300.0f);
    // The 400 points survive the next upgrade too and are not cut down to the new maximum of 300.
    EXPECT_EQ(tower.configuration.currentHealth(), 400.0f);
}

TEST_F(TowerUpgradeRecordTest, UnusableRecordsAreIgnoredWithAWarning) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // In turn: a negative value, a number beyond the float range (about 3.4e38), text where a
    // number belongs, and JSON that breaks off.
    const Case cases[] = {
        {R"({"towerName":"Bolt","towerLevel":1,"health":-50})", "health -50"},
        {R"({"towerName":"Bolt","towerLevel":1,"health":1e39})", "'Bolt1'"},
        {R"({"towerName":"Bolt","towerLevel":1,"health":"lots"})", "'Bolt1'"},
        {"{\"towerName\":\"Bolt\",", "'Bolt1'"},
    };
    for (const Case& c : cases) {
        // The key is the tower's name followed by the level. Writing raw text bypasses the save
        // manager, which takes a filled-in record.
        store().SetString("Bolt1", c.text);
        Tower& tower = Place("Bolt", grid(), {0, 0});
        tower.configuration.SetHealth(150.0f);
        // Capturing starts after placement, so only what the upgrade to level 1 logs is counted.
        LogCapture log;
        tower.UpgradeTower();
        EXPECT_EQ(tower.configuration.maxHealth, 200.0f) << c.text;
        EXPECT_EQ(tower.configuration.currentHealth(), 150.0f) << c.text;
        // Must stop the test on failure, because the next check reads the first entry.
        ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << c.text;
        EXPECT_NE(log.Texts(LogLevel::Warning)[0].find(c.warning), std::string::npos)
            << log.Texts(LogLevel::Warning)[0];
        // Frees the cells for the next case, which places its tower on the same spot.
        tower.Remove();
    }
}

} // namespace
} // namespace hf
