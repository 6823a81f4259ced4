#pragma once

#include "engine/core/ListArena.h"

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace hf {

// Hands a list's storage to and from the shared ListArena.
template <class T> struct ListAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the arena aligns as plain new does");
    using value_type = T;

    ListAllocator() noexcept = default;
    template <class U> ListAllocator(const ListAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(ListArena::Shared().Allocate(count * sizeof(T)));
    }
    void deallocate(T* list, std::size_t count) noexcept { ListArena::Shared().Free(list, count * sizeof(T)); }

    template <class U> bool operator==(const ListAllocator<U>&) const noexcept { return true; }
};

// A list whose storage, once outgrown or released, serves the next list that grows, of
// any element type and size, instead of going back to the heap.
template <class T> using SharedList = std::vector<T, ListAllocator<T>>;

// Empties the list and gives its storage back to the arena.
template <class T> void ReleaseStorage(SharedList<T>& list) noexcept {
    SharedList<T>().swap(list);
}

} // namespace hf
