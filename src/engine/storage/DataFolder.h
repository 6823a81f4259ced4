#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace hf {

// The application's persistent data folder: saves and preferences live here. The folder
// is private to the user (0700) and so is every file written into it (0600).
class DataFolder {
public:
    // $XDG_DATA_HOME/holdfast when that is an absolute path, else ~/.local/share/holdfast,
    // else ./holdfast-data.
    static std::filesystem::path Default();
    // The folder, created if needed; throws when it cannot be created.
    static std::filesystem::path Ensure(const std::filesystem::path& folder);
    // Writes a temporary file beside the target, flushes it to the disk and renames it over
    // the target, so a crash leaves either the old or the new contents, never half a file.
    // Throws InvalidOperationError when any step fails; the target is then untouched.
    static void WriteFileAtomically(const std::filesystem::path& file, const std::string& contents);
    // The whole file, or false when it cannot be read, is not a regular file (a pipe would
    // block) or is larger than maxBytes.
    static bool ReadFile(const std::filesystem::path& file, std::string& contents,
                         std::size_t maxBytes = k_DefaultMaxBytes);

    static constexpr std::size_t k_DefaultMaxBytes = 16u << 20;
};

} // namespace hf
