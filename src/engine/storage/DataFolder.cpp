#include "engine/storage/DataFolder.h"

#include "engine/core/Errors.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hf {

std::filesystem::path DataFolder::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "holdfast";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdfast";
    return std::filesystem::current_path() / "holdfast-data";
}

std::filesystem::path DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw InvalidOperationError("Cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

void DataFolder::WriteFileAtomically(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (!out)
            throw InvalidOperationError("Cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec)
        throw InvalidOperationError("Cannot replace " + file.string() + ": " + ec.message());
}

bool DataFolder::ReadFile(const std::filesystem::path& file, std::string& contents) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

} // namespace hf
