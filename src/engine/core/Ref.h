#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace hf {

namespace detail {
template <class T> const Object* AsObject(const T* p) {
    if constexpr (std::derived_from<T, Object>)
        return p;
    else
        return dynamic_cast<const Object*>(p); // interfaces: cross-cast to the object that implements them
}
} // namespace detail

// A weak reference to an object the holder does not own. It counts as present only
// while it is set and its target has not been destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : m_Ptr(other.Raw()), m_Life(other.lifeToken()) {}

    void Reset(T* target = nullptr) {
        const Object* object = target ? detail::AsObject(target) : nullptr;
        m_Ptr = object ? target : nullptr;
        m_Life = object ? object->lifeToken() : nullptr;
    }

    T* Get() const noexcept { return (m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Identity comparison; a destroyed target still compares equal to itself.
    bool operator==(const Ref& other) const noexcept { return m_Ptr == other.m_Ptr; }
    bool operator==(const T* other) const noexcept { return m_Ptr == other; }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

    // The stored pointer regardless of presence; only for identity and bookkeeping.
    T* Raw() const noexcept { return m_Ptr; }
    const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return m_Life; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError(m_Ptr ? std::string("The referenced ") + typeid(T).name() +
                                                    " has been destroyed but is still being accessed."
                                              : std::string("The reference is not set."));
        return *p;
    }

    T* m_Ptr = nullptr;
    std::shared_ptr<LifeToken> m_Life;
};

template <class T> bool IsPresent(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

} // namespace hf
