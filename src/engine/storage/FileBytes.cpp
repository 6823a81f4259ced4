/*
 * Loads a file in one read after checking its kind and then its size, so the limit applies before
 * the buffer is allocated.
 */
#include "engine/storage/FileBytes.h"

#include "engine/assets/LoadError.h"

#include <fstream>

namespace hf {

std::string ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                          const std::string& shownAs) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw LoadError(shownAs, "cannot be read");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        throw LoadError(shownAs, "cannot be read");
    if (size > maxBytes)
        throw LoadError(shownAs, "is larger than " + std::to_string(maxBytes) + " bytes");
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened, or that shrank after it was measured, fails here.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw LoadError(shownAs, "cannot be read");
    return bytes;
}

} // namespace hf
