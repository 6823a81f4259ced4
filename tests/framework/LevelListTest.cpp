/*
 * Checks the level list loaded from asset files: lookup by position, by id and by scene name.
 * Lookups give the list's own entries, so the tests compare addresses. Ids must be unique for
 * lookup by id to work; position and scene lookup do not depend on that.
 */
#include "framework/LevelList.h"

#include "EngineTest.h"
#include "engine/core/Log.h"
#include "framework/FrameworkTypes.h"

namespace hf {
namespace {

class LevelListTest : public EngineTest {
protected:
    void SetUp() override {
        // Registered before anything is loaded, so that the asset loader knows the level list
        // type.
        RegisterFrameworkTypes();
        EngineTest::SetUp();
        // Drops what start-up logged, because a test below expects exactly one line from its load.
        Log::Clear();
    }
};

TEST_F(LevelListTest, LevelsAreFoundByPositionIdAndSceneInListOrder) {
    const LevelList& levels = engine->assets().Load<LevelList>("data/Levels.json");
    ASSERT_EQ(levels.Count(), 5u);
    EXPECT_EQ(levels[1].id, "two");
    // Five entries end at index 4, so 5 is the first position out of range.
    EXPECT_THROW(levels[5], IndexOutOfRangeError);
    EXPECT_EQ(&levels["three"], &levels[2]);
    EXPECT_FALSE(levels.ContainsKey("Three")); // ordinal ids
    EXPECT_THROW(levels["six"], KeyNotFoundError);
    EXPECT_EQ(levels.GetLevelByScene("Basic"), &levels[2]); // the first of those sharing a scene
    EXPECT_EQ(levels.GetLevelByScene("Nowhere"), nullptr);
    const LevelItem copy = levels[3];
    EXPECT_EQ(levels.IndexOf(&copy), -1); // the very entry, not an equal one
    EXPECT_EQ(levels.IndexOf(&levels[3]), 3);
    EXPECT_EQ(levels.IndexOf(nullptr), -1);
}

TEST_F(LevelListTest, ARepeatedIdLeavesNoLookupByIdAndSaysSo) {
    const LevelList& levels = engine->assets().Load<LevelList>("data/DuplicateLevels.json");
    EXPECT_EQ(levels.Count(), 3u);
    // One repeated id turns off lookup for all ids, even for one that is not repeated.
    EXPECT_FALSE(levels.ContainsKey("b"));
    const LevelItem* found = nullptr;
    EXPECT_FALSE(levels.TryGetValue("a", found));
    // A failed lookup leaves no entry behind in the output pointer.
    EXPECT_EQ(found, nullptr);
    const std::vector<LogEntry> lines = Log::Entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("'a'"), std::string::npos);
    EXPECT_EQ(levels.GetLevelByScene("Shared"), &levels[0]);
}

} // namespace
} // namespace hf
