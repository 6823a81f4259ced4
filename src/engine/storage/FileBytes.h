#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace hf {

// The whole of a regular file of at most `maxBytes`. Anything else is a LoadError naming
// `shownAs`: a missing file, a folder or pipe (a pipe could block for ever), or a file
// larger than the reader is willing to hold.
std::string ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes,
                          const std::string& shownAs);

} // namespace hf
