/*
 * Reads one small file successfully, then walks through paths that must be refused and compares
 * the file name and problem carried by the error.
 */
#include "engine/assets/DataFile.h"

#include "engine/assets/LoadError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hf {
namespace {

TEST(DataFile, ReadsSmallRegularFilesOnly) {
    const auto folder = std::filesystem::temp_directory_path() / "hf-data-file";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder");
    std::ofstream(folder / "ten", std::ios::binary) << "0123456789";
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0); // reading it would wait for a writer
    // The limit is inclusive: ten bytes pass with a limit of 10, and the same file fails below
    // with 9.
    EXPECT_EQ(DataFile::Read(folder / "ten", "ten", 10), "0123456789");

    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"missing", "file not found"},
        {"folder", "is a folder, not a file"},
        {"pipe", "is not a regular file"},
        {"ten", "is larger than 9 bytes"},
    };
    for (const auto& c : cases) {
        try {
            DataFile::Read(folder / c.name, c.name, 9);
            // Reached when Read returns instead of throwing. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << c.name;
        } catch (const LoadError& error) {
            EXPECT_EQ(error.file(), c.name);
            EXPECT_EQ(error.problem(), c.problem);
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hf
