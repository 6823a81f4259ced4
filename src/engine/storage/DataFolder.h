#pragma once

#include <filesystem>
#include <string>

namespace hf {

// The application's persistent data folder: saves and preferences live here.
class DataFolder {
public:
    // $XDG_DATA_HOME/holdfast, else ~/.local/share/holdfast, else ./holdfast-data.
    static std::filesystem::path Default();
    // The folder, created if needed; throws when it cannot be created.
    static std::filesystem::path Ensure(const std::filesystem::path& folder);
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    static void WriteFileAtomically(const std::filesystem::path& file, const std::string& contents);
    // The whole file, or false when it cannot be read.
    static bool ReadFile(const std::filesystem::path& file, std::string& contents);
};

} // namespace hf
