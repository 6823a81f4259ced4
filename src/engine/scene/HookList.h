#pragma once

#include "engine/core/Prefetch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hf {

class Component;

// The enabled components that implement one per-frame hook, in order of awakening, so a
// pass touches no pooled, disabled or hook-less component. A pass sees the list as it
// changes: a component enabled during it runs in it when it comes after the one running,
// a disabled one is skipped at once, and one awoken during the pass waits for the next.
class HookList {
public:
    void Add(Component& component, std::uint64_t order);
    void Remove(const Component& component, std::uint64_t order);
    // Calls visit on each listed component awoken before `orderLimit`, in order.
    template <class F> void ForEach(std::uint64_t orderLimit, F&& visit);
    // Drops the entries of removed components once they are many; call when no pass runs.
    void Compact();
    size_t size() const { return m_Entries.size() - m_Holes; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component; // null once removed
    };

    std::vector<Entry> m_Entries; // sorted by order
    size_t m_Holes = 0;
    size_t m_Cursor = 0; // the entry the running pass is at
    bool m_Running = false;
};

template <class F> void HookList::ForEach(std::uint64_t orderLimit, F&& visit) {
    m_Running = true;
    // Index loop: hooks add and remove entries, which moves the cursor with them.
    // Components lie scattered in memory: each is fetched a few entries ahead of its turn.
    constexpr size_t k_Ahead = 4;
    constexpr size_t k_Bytes = 128;
    for (m_Cursor = 0; m_Cursor < m_Entries.size() && m_Entries[m_Cursor].order < orderLimit; ++m_Cursor) {
        if (m_Cursor + k_Ahead < m_Entries.size())
            if (const Component* ahead = m_Entries[m_Cursor + k_Ahead].component)
                PrefetchLines(*ahead, k_Bytes);
        if (Component* c = m_Entries[m_Cursor].component)
            visit(*c);
    }
    m_Running = false;
}

} // namespace hf
