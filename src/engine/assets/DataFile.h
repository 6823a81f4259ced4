#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace hf {

// The one way the game reads its data files from disk: a bounded size, JSON with a
// bounded nesting, and every problem a LoadError naming the file.
class DataFile {
public:
    static constexpr std::uintmax_t k_MaxJsonBytes = 8u << 20;
    // Deeper than any hand-written file; keeps every recursive walk over a value short.
    static constexpr int k_MaxJsonDepth = 64;

    // The bytes of a regular file of at most `maxBytes`; `name` is how messages call it.
    static std::string Read(const std::filesystem::path& file, const std::string& name,
                            std::uintmax_t maxBytes);
    static nlohmann::json ReadJson(const std::filesystem::path& file, const std::string& name);
    static nlohmann::json ParseJson(std::string_view text, const std::string& name);

    // A value as error messages show it: scalars as written (long strings cut short),
    // objects and lists by kind, so a message never grows with the file.
    static std::string Describe(const nlohmann::json& value);
};

} // namespace hf
