#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hf {

// The key-value preference store: strings under string keys, kept as one JSON object in
// one file of the data folder. Every change is written to the disk (atomically) before
// SetString returns, so a value the caller was told is stored survives a crash. Keys
// are only ever members of that object, never parts of a file name.
class PreferenceStore {
public:
    // Reads `file` if it exists. A file that cannot be read or is not an object of
    // strings is renamed aside (the log names both files) and the store starts empty, so
    // nothing the player had is lost by the next write.
    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // The value under `key`, or `defaultValue` when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores the value and rewrites the file. Throws InvalidOperationError when the file
    // cannot be written (or is a damaged file that could not be moved aside); the store
    // then keeps its earlier value.
    void SetString(const std::string& key, const std::string& value);

    const std::filesystem::path& file() const { return m_File; }

    static constexpr std::size_t k_MaxFileBytes = 4u << 20;
    static constexpr int k_MaxAsideAttempts = 100;

private:
    void Load();
    void KeepAside(const std::string& problem);

    std::filesystem::path m_File;
    std::map<std::string, std::string, std::less<>> m_Values;
    bool m_Damaged = false; // damaged and still in place: writes would destroy it
};

} // namespace hf
