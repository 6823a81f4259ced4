#include "engine/scene/HookList.h"

#include <algorithm>

namespace hf {

void HookList::Add(Component& component, std::uint64_t order) {
    const auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                                     [](std::uint64_t o, const Entry& e) { return o < e.order; });
    const auto index = static_cast<size_t>(at - m_Entries.begin());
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
    if (m_Holes == 0)
        return;
    std::erase_if(m_Entries, [](const Entry& e) { return e.component == nullptr; });
    m_Holes = 0;
}

} // namespace hf
