#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hf {

// The read-only view of a designer list of records that carry a unique `id`: access by
// position in list order and by id (ordinal, case-sensitive). Ids that repeat leave the
// lookup empty (every id reads as missing) and log an error naming the asset and the id,
// so one bad entry cannot make a later lookup crash.
template <class T> class KeyedList {
public:
    size_t Count() const { return m_Items->size(); }
    const T& operator[](size_t index) const {
        if (index >= m_Items->size())
            throw IndexOutOfRangeError("Index was outside the bounds of the array.");
        return (*m_Items)[index];
    }
    const T& operator[](const std::string& key) const {
        const T* item = nullptr;
        if (!TryGetValue(key, item))
            throw KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
        return *item;
    }
    bool ContainsKey(const std::string& key) const { return m_Dictionary.contains(key); }
    bool TryGetValue(const std::string& key, const T*& value) const {
        const auto it = m_Dictionary.find(key);
        value = it == m_Dictionary.end() ? nullptr : &(*m_Items)[it->second];
        return value != nullptr;
    }
    // The position of that very record (not of an equal copy), or −1.
    int IndexOf(const T* item) const {
        for (size_t i = 0; i < m_Items->size(); ++i)
            if (&(*m_Items)[i] == item)
                return static_cast<int>(i);
        return -1;
    }

    auto begin() const { return m_Items->begin(); }
    auto end() const { return m_Items->end(); }

protected:
    explicit KeyedList(const std::vector<T>& items) : m_Items(&items) {}
    KeyedList(const KeyedList&) = delete;
    KeyedList& operator=(const KeyedList&) = delete;

    // Rebuilds the lookup from the list, after the asset is loaded.
    void RebuildDictionary(std::string_view assetPath) {
        m_Dictionary.clear();
        for (size_t i = 0; i < m_Items->size(); ++i) {
            const std::string& id = (*m_Items)[i].id;
            if (!m_Dictionary.emplace(id, i).second) {
                Log::Error(std::string(assetPath) + ": the id '" + id +
                           "' is used twice; no entry can be looked up by id");
                m_Dictionary.clear();
                return;
            }
        }
    }

private:
    const std::vector<T>* m_Items;
    std::unordered_map<std::string, size_t> m_Dictionary;
};

} // namespace hf
