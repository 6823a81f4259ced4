#pragma once

#include "engine/core/Event.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace hf {

// One call wired by a designer: a method, by registered name, on a target object.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    ArgValue argument; // used when set; otherwise the event's first argument is passed on
};

// The designer-facing half of an event list, shared by every argument list.
class EventListBase {
public:
    std::vector<PersistentCall> persistentCalls;

    // Empty when every call names a method its target has and that method gets what it
    // takes; otherwise the first problem.
    std::string Validate() const;

protected:
    explicit EventListBase(const std::type_info* passedRecord) : m_PassedRecord(passedRecord) {}
    void InvokePersistent(const ArgValue& dynamicArgument) const;

private:
    // The record type passed on as the first argument; null for none or a plain value.
    const std::type_info* m_PassedRecord;
};

// A designer-bindable event: the calls wired in scene files run first, in order, then
// the listeners added in code (with the usual event semantics).
template <class... Args> class EventList : public EventListBase {
public:
    EventList() : EventListBase(PassedRecord<Args...>()) {}

    SubscriptionId AddListener(std::function<void(Args...)> listener) {
        return m_Listeners.Subscribe(std::move(listener));
    }
    template <class C> void AddListener(C* target, void (C::*method)(Args...)) {
        m_Listeners.Subscribe(target, method);
    }
    void RemoveListener(SubscriptionId id) { m_Listeners.Unsubscribe(id); }
    template <class C> void RemoveListener(C* target, void (C::*method)(Args...)) {
        m_Listeners.Unsubscribe(target, method);
    }
    void RemoveAllListeners() { m_Listeners.Clear(); }

    void Invoke(Args... args) const {
        if (!persistentCalls.empty())
            InvokePersistent(FirstArgument(args...));
        m_Listeners.Raise(args...);
    }

    size_t listenerCount() const { return m_Listeners.subscriberCount(); }

private:
    template <class... A> static const std::type_info* PassedRecord() {
        if constexpr (sizeof...(A) == 0)
            return nullptr;
        else {
            using F = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (PlainArgument<F>)
                return nullptr;
            else
                return &typeid(F);
        }
    }

    static ArgValue FirstArgument() { return {}; }
    template <class First, class... Rest> static ArgValue FirstArgument(const First& first, const Rest&...) {
        using F = std::remove_cvref_t<First>;
        if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::string>)
            return first;
        else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>)
            return static_cast<int>(first);
        else if constexpr (std::is_floating_point_v<F>)
            return static_cast<float>(first);
        else
            return RecordArg::Of(first); // lives as long as this raise
    }

    Event<Args...> m_Listeners;
};

} // namespace hf
