/*
 * Tests folder creation, atomic writes, size-limited reads and the choice of the default data
 * folder. A write goes to a neighbour with ".tmp" added to its name, which is then renamed over
 * the target, so a failure leaves the old contents and no leftover. A refused read returns false
 * and does not touch the caller's string. The last case changes the process environment and puts
 * it back at the end.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Errors.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("hf-data-" + std::to_string(::getpid()));
        // Removed but not created again, so the cases start without the folder and call Ensure to
        // make it.
        fs::remove_all(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }
    fs::path m_Folder;
};

TEST_F(DataFolderTest, AtomicWriteReplacesContentsPrivatelyAndLeavesNoTemporary) {
    fs::path folder = DataFolder::Ensure(m_Folder / "nested");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    fs::path file = folder / "prefs";
    DataFolder::WriteFileAtomically(file, "first");
    DataFolder::WriteFileAtomically(file, "second, longer");

    std::string read;
    ASSERT_TRUE(DataFolder::ReadFile(file, read));
    EXPECT_EQ(read, "second, longer");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(folder / "prefs.tmp"));
}

TEST_F(DataFolderTest, FailedWriteThrowsAndLeavesTheOldFile) {
    DataFolder::Ensure(m_Folder);
    // The write does not create missing parent folders; that is left to Ensure.
    EXPECT_THROW(DataFolder::WriteFileAtomically(m_Folder / "missing" / "file", "x"), InvalidOperationError);

    // A folder in the way of the rename: the write fails and the folder is untouched.
    fs::create_directory(m_Folder / "taken");
    // Gives the blocking folder some contents, so the check below can tell that it was neither
    // replaced nor emptied.
    fs::create_directory(m_Folder / "taken" / "inside");
    EXPECT_THROW(DataFolder::WriteFileAtomically(m_Folder / "taken", "x"), InvalidOperationError);
    EXPECT_TRUE(fs::is_directory(m_Folder / "taken" / "inside"));
    EXPECT_FALSE(fs::exists(m_Folder / "taken.tmp"));
}

TEST_F(DataFolderTest, ReadRefusesMissingFoldersAndOversizedFiles) {
    DataFolder::Ensure(m_Folder);
    DataFolder::WriteFileAtomically(m_Folder / "big", std::string(100, 'x'));
    std::string read = "kept";
    // The limit is inclusive: the 100-byte file is refused at 99 and accepted at 100.
    EXPECT_FALSE(DataFolder::ReadFile(m_Folder / "big", read, 99));
    EXPECT_FALSE(DataFolder::ReadFile(m_Folder / "none", read));
    EXPECT_FALSE(DataFolder::ReadFile(m_Folder, read));
    EXPECT_EQ(read, "kept");
    EXPECT_TRUE(DataFolder::ReadFile(m_Folder / "big", read, 100));
    EXPECT_EQ(read.size(), 100u);
}

TEST(DataFolderDefaultTest, IgnoresARelativeXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv returned.
    std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "relative/place", 1);
    EXPECT_TRUE(DataFolder::Default().is_absolute());
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DataFolder::Default(), fs::path("/srv/data/holdfast"));
    // From here saved tells only whether the variable was set; an unset variable and an empty one
    // are restored differently.
    if (saved)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace hf
