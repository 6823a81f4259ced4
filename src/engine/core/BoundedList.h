#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace hf {

// A list that keeps its first `head` items and its latest `tail` items and only counts
// the ones in between, so a long run keeps how it began and how it ended in bounded memory.
template <class T> class BoundedList {
public:
    BoundedList(size_t head, size_t tail) : m_HeadCapacity(head), m_TailCapacity(tail) {}

    void Add(T item) {
        ++m_Added;
        if (m_Head.size() < m_HeadCapacity) {
            m_Head.push_back(std::move(item));
        } else if (m_Tail.size() < m_TailCapacity) {
            m_Tail.push_back(std::move(item));
        } else if (m_TailCapacity > 0) {
            // The tail is full: its oldest slot takes the new item.
            m_Tail[m_TailOldest] = std::move(item);
            m_TailOldest = (m_TailOldest + 1) % m_TailCapacity;
        }
    }

    void Clear() {
        m_Head.clear();
        m_Tail.clear();
        m_TailOldest = 0;
        m_Added = 0;
    }

    // Items added since the last Clear, kept or not.
    size_t added() const { return m_Added; }
    size_t size() const { return m_Head.size() + m_Tail.size(); }
    size_t dropped() const { return m_Added - size(); }

    // Visits, oldest first, the kept items that were added as number `from` (0-based) or later.
    template <class F> void ForEach(F&& visit, size_t from = 0) const {
        for (size_t i = from; i < m_Head.size(); ++i)
            visit(m_Head[i]);
        const size_t firstTail = m_Added - m_Tail.size();
        for (size_t i = from > firstTail ? from - firstTail : 0; i < m_Tail.size(); ++i)
            visit(m_Tail[(m_TailOldest + i) % m_Tail.size()]);
    }

private:
    size_t m_HeadCapacity;
    size_t m_TailCapacity;
    std::vector<T> m_Head;
    std::vector<T> m_Tail; // a ring once full; m_TailOldest is where it starts
    size_t m_TailOldest = 0;
    size_t m_Added = 0;
};

} // namespace hf
