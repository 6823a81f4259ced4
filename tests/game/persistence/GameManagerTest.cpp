/*
 * Checks how the game manager keeps progress, gold and volumes in an enciphered save file and
 * applies the volumes to an audio mixer. Tests change state through the manager, then compare the
 * deciphered file, the mixer's decibel values and the log. Restart() followed by Start() plays the
 * part of a second run, as it builds a new engine on the same data folder. Load and write failures
 * are looked for in the log, since the manager carries on after them.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "game/persistence/SaveTest.h"

namespace hf {
namespace {

class GameManagerTest : public SaveTest {
protected:
    // The frame after loading matters: the manager applies the stored volumes on its first update.
    void Start() {
        engine->scenes().LoadSceneNow("Manager");
        Frames(1);
    }
    // Starts from 1 dB, a value no test expects, so a failed lookup cannot pass for the 0 dB of
    // full volume.
    float Db(const std::string& parameter) {
        float db = 1.0f;
        EXPECT_TRUE(engine->assets().Load<AudioMixer>("data/Mixer.json").GetFloat(parameter, db));
        return db;
    }
};

TEST_F(GameManagerTest, AFirstStartWritesTheDefaultsAndAppliesTheVolumes) {
    Start();
    ASSERT_TRUE(std::filesystem::exists(saveFile()));
    // Comparing the whole text pins field order and number format as well as the values; a shop
    // that was never stored is written as null.
    EXPECT_EQ(SavedText(),
              R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"goldScore":0,"shopItems":null,)"
              R"("completedLevels":[]})");
    EXPECT_FALSE(manager().GetShopItems().has_value());
    EXPECT_EQ(Db("master"), 0.0f);
    EXPECT_FALSE(Logged("Failed to load data"));
}

TEST_F(GameManagerTest, ProgressGoldAndVolumesAreSavedAtOnceAndReadNextRun) {
    Start();
    // The best result is kept: "two" stays at 2 stars after a 1, and "three" at 3 after a 2.
    // Finishing "one" with 0 stars still marks it as completed.
    manager().CompleteLevel("two", 2);
    manager().CompleteLevel("two", 1);
    manager().CompleteLevel("one", 0);
    manager().CompleteLevel("three", 3);
    manager().CompleteLevel("three", 2);
    manager().SaveGoldScore(-3);
    // Volumes outside 0 to 1 are stored as given, but reach the mixer as its end values: 1.5 plays
    // at 0 dB and -1 at -80 dB.
    manager().SetVolumes(1.5f, 0.2f, -1.0f, true);
    EXPECT_EQ(Db("master"), 0.0f);
    EXPECT_NEAR(Db("sfx"), GameManager::LogarithmicDbTransform(0.2f), 1e-5f);
    EXPECT_EQ(Db("music"), -80.0f);

    const std::string before = SavedText();
    manager().CompleteLevel("Two", 3); // ids are case-sensitive: not in the list
    EXPECT_TRUE(Logged("[GAME] Cannot complete level with id = Two. Not in level list"));
    EXPECT_EQ(SavedText(), before);

    Restart();
    Start();
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(manager().GetStarsForLevel("two"), 2);
    EXPECT_EQ(manager().GetStarsForLevel("three"), 3);
    EXPECT_TRUE(manager().IsLevelCompleted("one"));
    EXPECT_EQ(manager().GetStarsForLevel("one"), 0);
    EXPECT_FALSE(manager().IsLevelCompleted("four"));
    EXPECT_EQ(manager().GetGoldScore(), -3);
    float master = 0, sfx = 0, music = 0;
    manager().GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(sfx, 0.2f);
    EXPECT_EQ(music, -1.0f);
    const GameDataStore& store = manager().dataStore();
    ASSERT_EQ(store.completedLevels.size(), 3u);
    EXPECT_EQ(store.completedLevels[0].id, "two"); // in the order of first completion
    EXPECT_EQ(store.completedLevels[2].id, "three");
    // The first update applies the stored volumes without writing.
    EXPECT_NEAR(Db("sfx"), GameManager::LogarithmicDbTransform(0.2f), 1e-5f);
}

TEST_F(GameManagerTest, WithoutAMixerVolumesAreNeitherAppliedNorStoredAndUnsetParametersAreSkipped) {
    Start();
    manager().musicVolumeParameter.clear();
    manager().SetVolumes(0.5f, 0.5f, 0.5f, true);
    EXPECT_NEAR(Db("master"), -12.13f, 0.01f);
    // Still at the level applied on start, because a parameter without a name is passed over.
    EXPECT_EQ(Db("music"), 0.0f);

    const std::string before = SavedText();
    // Without a mixer the call has no effect at all, so 0.5 remains both in the file and in
    // memory.
    manager().gameMixer.Reset();
    manager().SetVolumes(0.1f, 0.1f, 0.1f, true);
    EXPECT_EQ(SavedText(), before);
    float master = 0, sfx = 0, music = 0;
    manager().GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 0.5f);
}

// Halving the volume costs about 12 dB each time: 1 gives 0, 0.5 gives -12.13 and 0.25 gives
// -24.06. Volume 0 maps to -80 instead of minus infinity.
TEST_F(GameManagerTest, VolumesMapToDecibelsOnALogarithmicCurve) {
    const struct {
        float volume, db;
    } cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -12.13f}, {0.25f, -24.06f}, {0.1f, -39.24f}};
    for (const auto& c : cases)
        EXPECT_NEAR(GameManager::LogarithmicDbTransform(c.volume), c.db, 0.01f) << c.volume;
}

TEST_F(GameManagerTest, AnUnreadableSaveIsKeptAsideBeforeTheDefaultsAreWritten) {
    Start();
    manager().SaveGoldScore(40);
    Restart();
    std::string bytes;
    ASSERT_TRUE(DataFolder::ReadFile(saveFile(), bytes));
    const auto cases = {std::string("flipped byte"), std::string("new device")};
    for (const std::string& which : cases) {
        // Each case starts again from the good bytes. The first alters a single bit; the second
        // leaves the file untouched and changes the machine id, from which the device id for the
        // cipher is derived.
        std::string damaged = bytes;
        if (which == "flipped byte")
            damaged[16 + 16 + 3] ^= 0x01;
        else
            SetMachineId("machine-two");
        DataFolder::WriteFileAtomically(saveFile(), damaged);
        // A new engine picks up the current machine id and also clears the log, so the messages
        // checked below belong to this case alone.
        Restart();
        Start();
        EXPECT_TRUE(Logged("Failed to load data, resetting")) << which;
        EXPECT_TRUE(Logged("kept as save.bad")) << which;
        std::string kept;
        ASSERT_TRUE(DataFolder::ReadFile(dataFolder() / "save.bad", kept));
        EXPECT_EQ(kept, damaged) << which;
        EXPECT_EQ(manager().GetGoldScore(), 0) << which;
        EXPECT_EQ(Saved().goldScore, 0) << which;
        // Restored only now, because Saved() above derives its device id from the current machine
        // id and must match what the manager wrote.
        SetMachineId("machine-one");
    }
}

TEST_F(GameManagerTest, AFailedWriteIsLoggedAndPlayGoesOnWithTheDataInMemory) {
    Start();
    const std::string before = SavedText();
    std::filesystem::create_directory(dataFolder() / "save.tmp"); // the temporary file cannot be made
    manager().CompleteLevel("one", 3);
    EXPECT_TRUE(Logged("[GAME] Cannot write the save file"));
    // Memory holds the new stars while the file keeps its old text, so the failed write did not
    // damage the previous save.
    EXPECT_EQ(manager().GetStarsForLevel("one"), 3);
    EXPECT_EQ(SavedText(), before);
}

TEST_F(GameManagerTest, TheManagerSurvivesSceneLoadsAndALaterCopyLeavesTheFileAlone) {
    Start();
    GameManager* first = &manager();
    manager().SaveGoldScore(9);
    DataFolder::WriteFileAtomically(saveFile(), "not a save"); // a copy that loaded would reset it
    // Leaving and reloading the scene creates a second manager beside the surviving one; the
    // frames that follow give the copy time to be removed.
    engine->scenes().LoadSceneNow("Other");
    engine->scenes().LoadSceneNow("Manager");
    Frames(2);
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(manager().GetGoldScore(), 9);
    // Both scenes are searched, since the survivor and a leftover copy could sit in different
    // ones.
    std::vector<GameManager*> managers;
    engine->scenes().persistentScene().FindObjectsOfType(managers);
    engine->scenes().activeScene().FindObjectsOfType(managers);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_FALSE(Logged("Failed to load data"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "save.bad"));
}

} // namespace
} // namespace hf
