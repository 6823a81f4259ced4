/*
 * Tests a store of string values kept in one JSON file. The cases set values, open another store
 * on the same path and read them back, so a set has to reach the disk without a separate save. A
 * failed write leaves both memory and file at the earlier value. A file that cannot be understood
 * is kept under another name, and the store starts empty. Files and Read look at the folder
 * directly, past the store.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("hf-prefs-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        m_File = m_Folder / "preferences.json";
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_Folder))
            files.push_back(entry.path().filename());
        // Directory order is unspecified. Sorting puts "preferences.json" ahead of longer names
        // that begin with it, which the checks by index rely on.
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string Read(const fs::path& file) const {
        std::string text;
        EXPECT_TRUE(DataFolder::ReadFile(file, text));
        return text;
    }

    fs::path m_Folder;
    fs::path m_File;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopenAndKeysNeverBecomeFileNames) {
    {
        // The block ends this store's life before the file is opened again, so the values below
        // must come from disk.
        PreferenceStore store(m_File);
        EXPECT_FALSE(store.HasKey("Mortar1"));
        EXPECT_EQ(store.GetString("Mortar1", "none"), "none");
        store.SetString("Mortar1", R"({"towerName":"Mortar"})");
        // Shaped like a path, but it is stored as an ordinary member name in the one file.
        store.SetString("../../escape/0", "x");
        store.SetString("Mortar1", "replaced");
    }
    PreferenceStore reopened(m_File);
    EXPECT_EQ(reopened.GetString("Mortar1"), "replaced");
    EXPECT_EQ(reopened.GetString("../../escape/0"), "x");
    EXPECT_EQ(Files(), std::vector<fs::path>{"preferences.json"});
    EXPECT_EQ(fs::status(m_File).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferenceStoreTest, AFailedWriteKeepsTheEarlierValueInMemoryAndOnDisk) {
    PreferenceStore store(m_File);
    store.SetString("Gun0", "first");
    // A folder where the temporary file must go makes every write fail.
    fs::create_directory(m_Folder / "preferences.json.tmp");
    // Makes the blocking folder non-empty, so a plain remove cannot clear it out of the way.
    fs::create_directory(m_Folder / "preferences.json.tmp" / "blocker");
    EXPECT_THROW(store.SetString("Gun0", "second"), InvalidOperationError);
    EXPECT_THROW(store.SetString("Gun1", "new"), InvalidOperationError);
    EXPECT_EQ(store.GetString("Gun0"), "first");
    // A new key whose write failed must be absent, not left behind with an empty or unsaved value.
    EXPECT_FALSE(store.HasKey("Gun1"));
    EXPECT_EQ(PreferenceStore(m_File).GetString("Gun0"), "first");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideLoggedAndNotWrittenOver) {
    // Four kinds of damage: text cut off, a member that is not a string, an array at the top
    // level, and arrays nested 40 deep.
    const std::vector<std::string> damaged = {"{\"Gun0\": \"ok\", ", R"({"Gun0": 3})", R"(["Gun0"])",
                                              std::string(40, '[') + std::string(40, ']')};
    for (const std::string& text : damaged) {
        fs::remove_all(m_Folder);
        DataFolder::Ensure(m_Folder);
        DataFolder::WriteFileAtomically(m_File, text);
        // Has to exist before the store, which reports the damage while it opens the file.
        LogCapture log;
        PreferenceStore store(m_File);
        EXPECT_FALSE(store.HasKey("Gun0")) << text;
        // Asserted rather than expected, since the next line reads element 0.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << text;
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("kept as"), std::string::npos);

        store.SetString("Gun0", "fresh");
        const std::vector<fs::path> files = Files();
        ASSERT_EQ(files.size(), 2u) << text;
        EXPECT_EQ(files[0], "preferences.json");
        // rfind with start 0 matches at the beginning only, so this tests the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(files[1].string().rfind("preferences.json.damaged-", 0), 0u);
        EXPECT_EQ(Read(m_Folder / files[1]), text);
        EXPECT_EQ(PreferenceStore(m_File).GetString("Gun0"), "fresh");
    }
}

} // namespace
} // namespace hf
