/*
 * Checks the two views a tower library offers, a list by position and a lookup by name, and where
 * they part. Loading builds the names from the list. After that, adding or removing a lone tower
 * works on the list, while the calls that take a pair or a name work on the lookup.
 */
#include "game/towers/TowerLibrary.h"

#include "engine/core/Errors.h"
#include "game/towers/TowerTest.h"

namespace hf {
namespace {

class TowerLibraryTest : public TowerTest {
protected:
    TowerLibrary& library() { return *level().towerLibrary; }
    std::vector<std::string> Names(const TowerLibrary& lib) {
        std::vector<std::string> names;
        for (const Ref<Tower>& tower : lib)
            names.push_back(tower->towerName);
        return names;
    }
};

TEST_F(TowerLibraryTest, TowersAreFoundByPositionAndByNameAndTheTwoDriftApartAfterLoading) {
    TowerLibrary& lib = library();
    EXPECT_EQ(Names(lib), (std::vector<std::string>{"Bolt", "Stub"}));
    EXPECT_EQ(lib[1].towerName, "Stub");
    EXPECT_EQ(&lib["Bolt"], &lib[0]);
    EXPECT_THROW(lib[2], ArgumentOutOfRangeError);
    EXPECT_THROW(lib["Nope"], KeyNotFoundError);
    Tower* found = nullptr;
    EXPECT_FALSE(lib.TryGetValue("Nope", found));
    EXPECT_TRUE(lib.TryGetValue("Stub", found));
    EXPECT_EQ(found, &lib[1]);
    EXPECT_EQ(lib.Keys(), (std::vector<std::string>{"Bolt", "Stub"}));

    // Pairs are copied from the list, and stop with an error when it runs out.
    std::vector<TowerLibrary::Pair> pairs(5);
    // Five places from index 3 leave two, exactly as many as there are towers.
    lib.CopyTo(std::span(pairs), 3);
    EXPECT_EQ(pairs[3].first, "Bolt");
    EXPECT_EQ(pairs[4].second, &lib[1]);
    // From index 0 the library would have to fill five places with two towers. Slots 0 and 1 are
    // written before the throw, so the target is left partly filled.
    EXPECT_THROW(lib.CopyTo(std::span(pairs), 0), ArgumentOutOfRangeError);
    EXPECT_EQ(pairs[1].first, "Stub");

    Tower& bolt = lib[0];
    Tower& stub = lib[1];
    // The list accepts a repeat and is now Bolt, Stub, Bolt; adding by name further down refuses
    // one.
    lib.Add(&bolt);
    EXPECT_EQ(lib.Count(), 3);
    // Removing a pair goes by its name alone; the list keeps its entries.
    EXPECT_TRUE(lib.Remove(TowerLibrary::Pair{"Bolt", &stub}));
    EXPECT_FALSE(lib.ContainsKey("Bolt"));
    EXPECT_EQ(lib.IndexOf(&bolt), 0);
    // Unlike removal, this compares the tower as well as the name.
    EXPECT_FALSE(lib.Contains(TowerLibrary::Pair{"Stub", &bolt}));
    EXPECT_TRUE(lib.Contains(TowerLibrary::Pair{"Stub", &stub}));
    EXPECT_THROW(lib.Add("Stub", &bolt), ArgumentError);
    // Only the first match goes, which leaves the second Bolt behind Stub.
    EXPECT_TRUE(lib.Remove(&bolt));
    EXPECT_EQ(Names(lib), (std::vector<std::string>{"Stub", "Bolt"}));
}

TEST_F(TowerLibraryTest, ARepeatedNameLeavesNothingToFindByNameAndSaysWhich) {
    LogCapture log;
    TowerLibrary& twins = engine->assets().Load<TowerLibrary>("data/towers/Twins.json");
    EXPECT_EQ(Names(twins), (std::vector<std::string>{"Bolt", "Stub", "Bolt"}));
    // Stub occurs once, yet it is missing too: one repeated name leaves the whole lookup empty,
    // while the list stays complete.
    EXPECT_FALSE(twins.ContainsKey("Stub"));
    EXPECT_THROW(twins["Bolt"], KeyNotFoundError);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    const std::string line = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(line.find("data/towers/Twins.json"), std::string::npos) << line;
    EXPECT_NE(line.find("'Bolt'"), std::string::npos) << line;
}

TEST_F(TowerLibraryTest, ATowerWithoutLevelsIsALoadError) {
    SceneObject& object = scene().CreateObject("Bare");
    Tower& bare = object.AddComponent<Tower>();
    bare.towerName = "Bare";
    TowerLibrary lib;
    lib.Add(&bare);
    // The library was built by hand, so the step that loading would run is called directly.
    EXPECT_THROW(lib.OnLoaded(), LoadError);
}

} // namespace
} // namespace hf
