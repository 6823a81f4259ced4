#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hf {

class Tower;

// The towers on offer in a level, two ways at once: the authored list, and a dictionary
// from tower name to template built from it whenever the asset is loaded. Afterwards the
// two are not kept in step: list operations change the list, name operations the
// dictionary. Names must be unique; a library with a repeated name has an empty
// dictionary (and says so in the log when it loads).
class TowerLibrary : public Asset {
public:
    using Pair = std::pair<std::string, Tower*>;

    std::vector<Ref<Tower>> configurations;

    // The list.
    int Count() const { return static_cast<int>(configurations.size()); }
    bool IsReadOnly() const { return false; }
    // ArgumentOutOfRangeError outside 0 .. Count - 1.
    Tower& operator[](int index) const;
    void Set(int index, Tower* tower);
    int IndexOf(const Tower* tower) const;
    void Insert(int index, Tower* tower);
    void RemoveAt(int index);
    void Add(Tower* tower);
    void Clear() { configurations.clear(); }
    bool Contains(const Tower* tower) const { return IndexOf(tower) >= 0; }
    bool Remove(const Tower* tower);
    void CopyTo(std::span<Tower*> array, int arrayIndex) const;
    auto begin() const { return configurations.begin(); }
    auto end() const { return configurations.end(); }

    // The dictionary.
    // KeyNotFoundError for a name it does not hold.
    Tower& operator[](std::string_view towerName) const;
    void Set(const std::string& towerName, Tower* tower);
    bool ContainsKey(std::string_view towerName) const;
    bool TryGetValue(std::string_view towerName, Tower*& tower) const;
    // ArgumentError for a name it already holds.
    void Add(const std::string& towerName, Tower* tower);
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Remove(std::string_view towerName);
    // By the pair's name alone; its tower is not compared.
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool Contains(const Pair& pair) const;
    std::vector<std::string> Keys() const;
    std::vector<Tower*> Values() const;
    const std::map<std::string, Ref<Tower>, std::less<>>& pairs() const { return m_ConfigurationDictionary; }
    // Pairs made from the list, written from arrayIndex on; raises ArgumentOutOfRangeError
    // if the list runs out before the array does (what was copied stays).
    void CopyTo(std::span<Pair> array, int arrayIndex) const;

    void Reflect(FieldVisitor& v) override;
    // Rebuilds the dictionary; a tower without levels or level data is a load error.
    void OnLoaded() override;

private:
    std::map<std::string, Ref<Tower>, std::less<>> m_ConfigurationDictionary;
};

} // namespace hf
