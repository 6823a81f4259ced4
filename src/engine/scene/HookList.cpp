#include "engine/scene/HookList.h"

#include <algorithm>

namespace hf {

void HookList::Add(Component& component, std::uint64_t order) {
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                                     [](std::uint64_t o, const Entry& e) { return o < e.order; });
    const auto index = static_cast<size_t>(at - m_Entries.begin());
    // A pooled component coming back takes the place it left, which moves nothing.
    if (index > 0 && m_Entries[index - 1].order == order && !m_Entries[index - 1].component) {
        m_Entries[index - 1].component = &component;
        --m_Holes;
        return;
    }
    m_Entries.insert(at, {order, &component});
    if (m_Running && index <= m_Cursor)
        ++m_Cursor; // it comes before the running component: its turn in this pass is gone
}

void HookList::Remove(const Component& component, std::uint64_t order) {
    auto [first, last] = std::equal_range(m_Entries.begin(), m_Entries.end(), Entry{order, nullptr},
                                          [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (auto it = first; it != last; ++it)
        if (it->component == &component) {
            it->component = nullptr;
            ++m_Holes;
            return;
        }
}

void HookList::Compact() {
    // Places are kept for components that may come back until they are half the list.
    if (m_Holes == 0 || m_Holes * 2 < m_Entries.size())
        return;
    std::erase_if(m_Entries, [](const Entry& e) { return e.component == nullptr; });
    m_Holes = 0;
}

} // namespace hf
