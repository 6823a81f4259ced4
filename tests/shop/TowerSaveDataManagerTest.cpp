/*
 * Checks how tower upgrade records are stored in and read from a preference file. Each test opens
 * a store on a file in a temporary folder, puts a records manager on top of it, and inspects the
 * stored text, the loaded values or the log.
 */
#include "shop/TowerSaveDataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

class TowerSaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() / ("hf-upgrades-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }
    std::filesystem::path file() const { return m_Folder / "preferences.json"; }
    std::filesystem::path m_Folder;
};

TEST_F(TowerSaveDataManagerTest, RecordsAreKeptPerTowerAndLevelInDeclarationOrder) {
    PreferenceStore store(file());
    TowerSaveDataManager records(store);
    EXPECT_FALSE(records.Load("Mortar", 0));

    TowerSaveData first;
    first.towerName = "Mortar";
    first.damage = 3.75f;
    records.Save(first);
    // The copy keeps the name and damage, so only level and fire rate tell the two records apart.
    TowerSaveData second = first;
    second.towerLevel = 1;
    second.fireRate = 0.1f;
    records.Save(second);

    // The key is the tower's name followed directly by its level.
    EXPECT_EQ(
        store.GetString("Mortar0"),
        R"({"towerName":"Mortar","fireRate":0.0,"damage":3.75,"destroyTime":0.0,"towerLevel":0,"health":0.0})");
    // The first store is still open here, so the records must already be on disk.
    PreferenceStore reopened(file());
    const std::optional<TowerSaveData> loaded = TowerSaveDataManager(reopened).Load("Mortar", 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->towerLevel, 1);
    EXPECT_EQ(loaded->fireRate, 0.1f);
    EXPECT_EQ(loaded->damage, 3.75f);
    EXPECT_EQ(TowerSaveDataManager(reopened).Load("Mortar", 0)->fireRate, 0.0f);
}

TEST_F(TowerSaveDataManagerTest, AnUnreadableRecordIsNoneWithAWarningNamingItsKey) {
    PreferenceStore store(file());
    store.SetString("Mortar2", R"({"towerName": ["not", "a", "name"]})");
    // Has to exist before Load, or the warning would go uncaptured.
    LogCapture log;
    EXPECT_FALSE(TowerSaveDataManager(store).Load("Mortar", 2));
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("'Mortar2'"), std::string::npos);
}

} // namespace
} // namespace hf
