/*
 * Holds the towers on offer as an ordered list and as a dictionary by name, and checks them when
 * the asset loads. OnLoaded first refuses entries that later code could not use, then builds the
 * dictionary from the list, either whole or not at all. From then on index calls work on the list
 * and name calls on the dictionary, except that copying out pairs reads the list. A caller that
 * changes one side has to change the other itself if both are to agree.
 */
#include "game/towers/TowerLibrary.h"

#include "engine/assets/LoadError.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/towers/Tower.h"

#include <algorithm>
#include <cctype>

namespace hf {

void TowerLibrary::Reflect(FieldVisitor& v) {
    // Only the list is a field; the dictionary is derived from it, so changes made by name are not
    // part of the asset's data.
    v.Field("configurations", configurations);
}

void TowerLibrary::Add(Tower* tower) {
    configurations.emplace_back(tower);
}

void TowerLibrary::Set(const std::string& towerName, Tower* tower) {
    // Adds the name if it is new and replaces its tower otherwise, where Add throws on a known
    // name.
    m_ConfigurationDictionary[towerName].Reset(tower);
}

Tower& TowerLibrary::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than "
                                               "the size of the collection.");
    return *configurations[static_cast<size_t>(index)];
}

// The list operator is called just for its range check. The entry is replaced in place and the
// list never grows here.
void TowerLibrary::Set(int index, Tower* tower) {
    (void)(*this)[index];
    configurations[static_cast<size_t>(index)].Reset(tower);
}

int TowerLibrary::IndexOf(const Tower* tower) const {
    // Compares pointers, not names, and gives the first match when a tower is listed twice.
    for (size_t i = 0; i < configurations.size(); ++i)
        if (configurations[i].Raw() == tower)
            return static_cast<int>(i);
    return -1;
}

void TowerLibrary::Insert(int index, Tower* tower) {
    // Count itself is allowed and appends: with three entries, 0 to 3 are valid.
    if (index < 0 || index > Count())
        throw ArgumentOutOfRangeError("index", "Index must be within the bounds of the List.");
    configurations.emplace(configurations.begin() + index, tower);
}

void TowerLibrary::RemoveAt(int index) {
    (void)(*this)[index];
    // Later entries move down by one, so an index kept from before may now mean another tower.
    configurations.erase(configurations.begin() + index);
}

bool TowerLibrary::Remove(const Tower* tower) {
    const int index = IndexOf(tower);
    if (index < 0)
        return false;
    // Takes out the first match only; a second entry for the same tower stays.
    configurations.erase(configurations.begin() + index);
    return true;
}

void TowerLibrary::CopyTo(std::span<Tower*> array, int arrayIndex) const {
    // Checked before the first write, so a failed call leaves the array untouched. Three towers
    // fit an array of five from index 2, but from index 3 they would need six places.
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + configurations.size() > array.size())
        throw ArgumentError("Destination array was not long enough.", "arrayIndex");
    for (size_t i = 0; i < configurations.size(); ++i)
        array[static_cast<size_t>(arrayIndex) + i] = configurations[i].Get();
}

Tower& TowerLibrary::operator[](std::string_view towerName) const {
    auto it = m_ConfigurationDictionary.find(towerName);
    // A name whose reference is empty counts as missing here, though ContainsKey and TryGetValue
    // still report it.
    if (it == m_ConfigurationDictionary.end() || !it->second)
        throw KeyNotFoundError("The given key '" + std::string(towerName) +
                               "' was not present in the dictionary.");
    return *it->second;
}

bool TowerLibrary::ContainsKey(std::string_view towerName) const {
    return m_ConfigurationDictionary.find(towerName) != m_ConfigurationDictionary.end();
}

bool TowerLibrary::TryGetValue(std::string_view towerName, Tower*& tower) const {
    auto it = m_ConfigurationDictionary.find(towerName);
    // The result tells whether the name is held, not whether a tower is there: true can come with
    // a null tower, so test the pointer as well.
    tower = it != m_ConfigurationDictionary.end() ? it->second.Get() : nullptr;
    return it != m_ConfigurationDictionary.end();
}

void TowerLibrary::Add(const std::string& towerName, Tower* tower) {
    // A failed insertion leaves the entry already held as it was.
    if (!m_ConfigurationDictionary.try_emplace(towerName, tower).second)
        throw ArgumentError("An item with the same key has already been added. Key: " + towerName, "key");
}

bool TowerLibrary::Remove(std::string_view towerName) {
    auto it = m_ConfigurationDictionary.find(towerName);
    if (it == m_ConfigurationDictionary.end())
        return false;
    m_ConfigurationDictionary.erase(it);
    return true;
}

bool TowerLibrary::Contains(const Pair& pair) const {
    // Both the name and the tower have to match.
    return std::any_of(
        m_ConfigurationDictionary.begin(), m_ConfigurationDictionary.end(),
        [&](const auto& entry) { return entry.first == pair.first && entry.second == pair.second; });
}

std::vector<std::string> TowerLibrary::Keys() const {
    std::vector<std::string> keys;
    // The map is sorted by name, so keys come out in that order rather than the list's, and Values
    // matches them position by position.
    for (const auto& entry : m_ConfigurationDictionary)
        keys.push_back(entry.first);
    return keys;
}

std::vector<Tower*> TowerLibrary::Values() const {
    std::vector<Tower*> values;
    for (const auto& entry : m_ConfigurationDictionary)
        values.push_back(entry.second.Get());
    return values;
}

void TowerLibrary::CopyTo(std::span<Pair> array, int arrayIndex) const {
    if (arrayIndex < 0)
        throw ArgumentOutOfRangeError("arrayIndex");
    // Runs to the end of the array, not of the list. With three towers and arrayIndex 2, an array
    // of five is filled exactly, one of four silently leaves out the last tower, and one of six
    // gets three pairs before the throw.
    for (size_t i = 0; static_cast<size_t>(arrayIndex) + i < array.size(); ++i) {
        if (i >= configurations.size())
            throw ArgumentOutOfRangeError("index",
                                          "Index was out of range. Must be non-negative and less than "
                                          "the size of the collection.");
        Tower* tower = configurations[i].Get();
        array[static_cast<size_t>(arrayIndex) + i] = {tower ? tower->towerName : std::string(), tower};
    }
}

void TowerLibrary::OnLoaded() {
    // The whole list is checked before the dictionary is touched, so a load error leaves the
    // dictionary unchanged.
    for (size_t i = 0; i < configurations.size(); ++i) {
        const Tower* tower = configurations[i].Get();
        const std::string where = "configurations[" + std::to_string(i) + "]: ";
        if (!tower)
            throw LoadError(path(), where + "no tower");
        if (tower->levels.empty())
            throw LoadError(path(), where + "tower '" + tower->towerName + "' has no levels");
        // TowerLevel reads its prices and health straight through levelData without a check, so
        // this is where its presence is ensured.
        for (size_t l = 0; l < tower->levels.size(); ++l)
            if (!tower->levels[l] || !tower->levels[l]->levelData)
                throw LoadError(path(), where + "tower '" + tower->towerName + "': levels[" +
                                            std::to_string(l) + "] has no level data");
        // Upgrade records are keyed by name and level number: "Gun1" at level 0 and
        // "Gun" at level 10 would share a record.
        if (!tower->towerName.empty() && std::isdigit(static_cast<unsigned char>(tower->towerName.back())))
            Log::Warning("[TOWER LIBRARY] " + path() + ": the tower name '" + tower->towerName +
                         "' ends in a digit, so its upgrade records can be confused with another tower's");
    }
    // An empty list leaves the dictionary as it stands.
    if (configurations.empty())
        return;
    // Built aside and moved in only once every name has proved unique. The transparent comparison
    // lets lookups use a string_view without building a string.
    std::map<std::string, Ref<Tower>, std::less<>> dictionary;
    for (const Ref<Tower>& tower : configurations)
        if (!dictionary.try_emplace(tower->towerName, tower).second) {
            // Lookups by name then find nothing rather than an arbitrary one of the two.
            m_ConfigurationDictionary.clear();
            Log::Error("[TOWER LIBRARY] " + path() + ": the tower name '" + tower->towerName +
                       "' is used twice; no tower can be looked up by name");
            return;
        }
    m_ConfigurationDictionary = std::move(dictionary);
}

} // namespace hf
