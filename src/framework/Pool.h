/*
 * Keeps each element made in m_All, the free ones on the stack m_Available, and a flag per element
 * key in m_IsAvailable that is true while the element is free. Get pops the stack and clears the
 * flag, growing the pool by one first when the stack is empty; Return tests the flag, then sets it
 * and pushes the element back. Flag and stack must change together, or an element could be handed
 * out twice or refused on its return.
 */
#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace hf {

namespace detail {
// A Ref is keyed by its raw pointer, any other type by its own value, so equal plain values share
// one entry in the map.
template <class T> auto PoolKey(const T& item) {
    if constexpr (IsRef<T>::value)
        return static_cast<const void*>(item.Raw());
    else
        return item;
}
// Plain values cannot be empty: a 0 made by an int factory counts as an element.
template <class T> bool IsNone(const T& item) {
    if constexpr (IsRef<T>::value || std::is_pointer_v<T>)
        return !item;
    else
        return false;
}
template <class T> std::string PoolItemText(const T& item) {
    if constexpr (IsRef<T>::value)
        return item ? item->ToString() : std::string("null");
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(item);
    else if constexpr (std::is_pointer_v<T>)
        return item ? "element" : "null";
    else
        return "element";
}
} // namespace detail

// A free list: elements are handed out and returned instead of being created and
// discarded. The most recently returned element is handed out first.
template <class T> class Pool {
public:
    using Factory = std::function<T()>;
    using Action = std::function<void(T)>;

    Pool(Factory factory, Action reset = nullptr, int initialCapacity = 0)
        : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory)
            throw ArgumentNullError("factory");
        // During construction this reaches the AddNewElement of this class, not a subclass's
        // override, so a subclass that needs its own must grow the pool after this constructor.
        if (initialCapacity >= 1)
            Grow(initialCapacity);
    }
    Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), nullptr, initialCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    virtual T Get() { return Get(m_Reset); }

    // The given action replaces m_Reset for this call; an empty one means no reset at all.
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty())
            Grow(1);
        if (m_Available.empty())
            throw InvalidOperationError("Failed to grow pool");
        T element = std::move(m_Available.back());
        m_Available.pop_back();
        // Cleared before the reset runs, so the callback already sees the element as handed out.
        m_IsAvailable[detail::PoolKey(element)] = false;
        if (resetOverride)
            resetOverride(element);
        return element;
    }

    // Tells membership, not availability: true for elements that are handed out as well.
    virtual bool Contains(const T& item) const { return m_IsAvailable.contains(detail::PoolKey(item)); }

    virtual void Return(T item) {
        auto it = m_IsAvailable.find(detail::PoolKey(item));
        // The second test catches a double return, which would put the element on the stack twice.
        if (it == m_IsAvailable.end() || it->second)
            throw InvalidOperationError("Trying to return an item to a pool that does not contain it: " +
                                        detail::PoolItemText(item) + ", " + ToString());
        ReturnToPoolInternal(std::move(item));
    }

    virtual void ReturnAll() { ReturnAll(nullptr); }

    // preReturn runs while its element still counts as handed out. It must neither return that
    // element itself, which would push it twice, nor make the pool grow, since adding to m_All can
    // invalidate the loop.
    virtual void ReturnAll(const Action& preReturn) {
        for (const T& element : m_All) {
            if (m_IsAvailable[detail::PoolKey(element)])
                continue;
            if (preReturn)
                preReturn(element);
            ReturnToPoolInternal(element);
        }
    }

    void Grow(int amount) {
        for (int i = 0; i < amount; ++i)
            AddNewElement();
    }

    // A placeholder factory for subclasses that install their own after construction.
    static T DummyFactory() { return T{}; }

    size_t availableCount() const { return m_Available.size(); }
    size_t totalCount() const { return m_All.size(); }
    const std::vector<T>& all() const { return m_All; }
    virtual std::string ToString() const {
        // With three elements made and one handed out this reads "Pool (2 of 3 available)".
        return "Pool (" + std::to_string(m_Available.size()) + " of " + std::to_string(m_All.size()) +
               " available)";
    }

protected:
    // Makes no checks of its own: the caller must know that the element belongs here and is handed
    // out.
    virtual void ReturnToPoolInternal(T element) {
        m_IsAvailable[detail::PoolKey(element)] = true;
        m_Available.push_back(std::move(element));
    }

    // Appends what the factory made; a factory that made nothing adds nothing, which
    // Get reports as a failure to grow.
    virtual T AddNewElement() {
        T element = m_Factory();
        if (detail::IsNone(element))
            return element;
        // m_All and the membership map reserve as they grow; hand-out and return never allocate.
        m_All.push_back(element);
        m_IsAvailable[detail::PoolKey(element)] = true;
        m_Available.reserve(m_All.capacity());
        m_Available.push_back(element);
        return element;
    }

    Factory m_Factory;
    Action m_Reset;
    std::vector<T> m_Available;
    std::vector<T> m_All;

private:
    std::unordered_map<decltype(detail::PoolKey(std::declval<const T&>())), bool> m_IsAvailable;
};

} // namespace hf
