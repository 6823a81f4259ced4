#pragma once

#include "engine/core/SharedList.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

namespace hf {

// A list kept in order of entry, for what comes and goes in about that order (agents
// walking through a tower's range): removing an item moves the shorter side of the list
// over its place, so the oldest and the newest leave in constant time. The items ahead
// of the list's start are empty slots, reused once the list reaches the end of its
// storage. Storage comes from the shared list arena.
template <class T> class EntryList {
public:
    void reserve(size_t count) { m_Slots.reserve(count); }
    size_t size() const noexcept { return m_Slots.size() - m_Head; }
    bool empty() const noexcept { return m_Slots.size() == m_Head; }

    T* begin() noexcept { return m_Slots.data() + m_Head; }
    T* end() noexcept { return m_Slots.data() + m_Slots.size(); }
    const T* begin() const noexcept { return m_Slots.data() + m_Head; }
    const T* end() const noexcept { return m_Slots.data() + m_Slots.size(); }
    T& operator[](size_t index) noexcept { return m_Slots[m_Head + index]; }
    const T& operator[](size_t index) const noexcept { return m_Slots[m_Head + index]; }
    std::span<const T> items() const noexcept { return {begin(), size()}; }

    template <class... Args> T& emplace_back(Args&&... args) {
        if (m_Slots.size() == m_Slots.capacity() && m_Head > 0) {
            // Mostly empty slots ahead: they take the new items. Mostly items: the
            // storage grows as a vector's would, and the empty slots go.
            if (m_Head < m_Slots.capacity() / 4)
                m_Slots.reserve(2 * m_Slots.capacity());
            m_Slots.erase(m_Slots.begin(), m_Slots.begin() + static_cast<std::ptrdiff_t>(m_Head));
            m_Head = 0;
        }
        return m_Slots.emplace_back(std::forward<Args>(args)...);
    }

    // Removes the item at `index`; the items after it move one place forward, as in a
    // vector, and those before it keep theirs.
    void erase(size_t index) {
        const auto first = m_Slots.begin() + static_cast<std::ptrdiff_t>(m_Head);
        const auto at = first + static_cast<std::ptrdiff_t>(index);
        if (index < size() / 2) {
            std::move_backward(first, at, at + 1);
            *first = T{};
            ++m_Head;
        } else {
            m_Slots.erase(at);
            if (empty())
                clear();
        }
    }

    void clear() noexcept {
        m_Slots.clear();
        m_Head = 0;
    }

    template <class U> friend void ReleaseStorage(EntryList<U>& list) noexcept;

private:
    SharedList<T> m_Slots;
    size_t m_Head = 0; // slots before it are empty
};

// Empties the list and gives its storage back to the arena.
template <class T> void ReleaseStorage(EntryList<T>& list) noexcept {
    ReleaseStorage(list.m_Slots);
    list.m_Head = 0;
}

} // namespace hf
