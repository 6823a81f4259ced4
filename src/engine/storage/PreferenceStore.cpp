/*
 * Keeps all preferences in a map that is filled once, when the store is constructed, and answers
 * reads from memory alone. A change goes to the disk as a complete new file and enters the map
 * only afterwards. Loading is all or nothing: any problem hands the file to KeepAside, which
 * either renames it or sets m_Damaged, and that flag makes every later SetString throw.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RecordJson.h"

#include <chrono>
#include <system_error>

namespace hf {

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_File(std::move(file)) {
    Load();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Values.find(key);
    return it != m_Values.end() ? it->second : std::string(defaultValue);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (m_Damaged)
        throw InvalidOperationError(
            "The preferences in " + m_File.string() +
            " are damaged and could not be kept aside; nothing is written over them.");
    // The new contents are built beside the map, which stays untouched until the write succeeds.
    // The changed key is left out of the loop and added last.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [k, v] : m_Values)
        if (k != key)
            object[k] = v;
    object[key] = value;
    DataFolder::Ensure(m_File.parent_path());
    DataFolder::WriteFileAtomically(m_File, object.dump());
    // Reached only when nothing above threw, so memory never holds a value that the file lacks.
    m_Values.insert_or_assign(key, value);
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(m_File, ec))
        return;
    std::string text;
    if (!DataFolder::ReadFile(m_File, text, k_MaxFileBytes)) {
        KeepAside("cannot be read or is larger than " + std::to_string(k_MaxFileBytes) + " bytes");
        return;
    }
    nlohmann::ordered_json object;
    try {
        object = RecordJson::Parse(text);
    } catch (const RecordFormatError& error) {
        KeepAside(error.what());
        return;
    }
    if (!object.is_object()) {
        KeepAside("is not a JSON object");
        return;
    }
    // Every value is checked before the first is stored, so a bad one cannot leave the map half
    // filled.
    for (const auto& [key, value] : object.items())
        if (!value.is_string()) {
            KeepAside("the value of '" + key + "' is not a string");
            return;
        }
    for (const auto& [key, value] : object.items())
        m_Values.insert_or_assign(key, value.get<std::string>());
}

void PreferenceStore::KeepAside(const std::string& problem) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::error_code ec;
    // Names tried for a stamp of 1700000000 end in .damaged-1700000000, then
    // .damaged-1700000000-1, up to -99.
    for (int attempt = 0; attempt < k_MaxAsideAttempts; ++attempt) {
        std::string suffix = ".damaged-";
        suffix.append(std::to_string(stamp));
        if (attempt > 0)
            suffix.append("-").append(std::to_string(attempt));
        std::filesystem::path aside = m_File;
        aside += suffix;
        // A rename can replace an existing file, so a name already taken by an earlier damaged
        // copy is skipped.
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(m_File, aside, ec);
        if (ec)
            break;
        Log::Error("Preferences " + m_File.string() + " " + problem + "; kept as " + aside.string() +
                   ", starting empty");
        return;
    }
    // Left where it is, so it must not be written over.
    m_Damaged = true;
    Log::Error("Preferences " + m_File.string() + " " + problem +
               "; it cannot be moved aside, so no preference is saved this run");
}

} // namespace hf
