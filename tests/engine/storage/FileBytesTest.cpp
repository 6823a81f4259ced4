/*
 * Checks that ReadFileBytes returns a regular file's contents up to a size limit, and that a
 * missing, non-regular or oversized file raises a LoadError carrying the caller's name for it and
 * the reason.
 */
#include "engine/storage/FileBytes.h"

#include "engine/assets/LoadError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace hf {
namespace {

TEST(FileBytes, ReadsSmallRegularFilesOnly) {
    const auto folder = std::filesystem::temp_directory_path() / "hf-file-bytes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder");
    std::ofstream(folder / "ten", std::ios::binary) << "0123456789";
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0); // reading it would wait for a writer
    // A file exactly as long as the limit is accepted; the table below reads the same ten bytes
    // with a limit of 9.
    EXPECT_EQ(ReadFileBytes(folder / "ten", 10, "ten"), "0123456789");

    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"missing", "cannot be read"},
        {"folder", "cannot be read"},
        {"pipe", "cannot be read"},
        {"ten", "is larger than 9 bytes"},
    };
    for (const auto& c : cases) {
        try {
            ReadFileBytes(folder / c.name, 9, c.name);
            // Reached when nothing was thrown; it records the failure and lets the remaining cases
            // run.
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
