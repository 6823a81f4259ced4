#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hf {

// A record an event passes on to the methods wired to it (a hit, a health change). The
// engine knows it only by its type; the code that registered the method knows the rest.
// It points into the raise that passes it, so it is valid for that call only.
class RecordArg {
public:
    template <class T> static RecordArg Of(const T& record) { return RecordArg(&record, typeid(T)); }
    // The record, or null when it is of another type.
    template <class T> const T* As() const {
        return *m_Type == typeid(T) ? static_cast<const T*>(m_Record) : nullptr;
    }
    const std::type_info& type() const { return *m_Type; }

private:
    RecordArg(const void* record, const std::type_info& type) : m_Record(record), m_Type(&type) {}

    const void* m_Record;
    const std::type_info* m_Type;
};

// A value passed to a method called from a data file: none, a plain value, or the record
// the raising event passes on.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string, RecordArg>;

// Argument types a data file can write itself; any other type is passed as a record.
template <class T>
concept PlainArgument = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

struct MethodBinding {
    std::string name;
    bool takesArgument = false;
    // The record type the method takes; null when it takes nothing or a plain value.
    const std::type_info* recordType = nullptr;
    std::function<bool(const Object&)> accepts;
    std::function<void(Object&, const ArgValue&)> invoke;
};

// Methods that designers may wire to event lists in scene files, registered by name.
class MethodRegistry {
public:
    static MethodRegistry& Get();

    template <class C> void Register(std::string name, void (C::*method)()) {
        Add(MethodBinding{name, false, nullptr, Accepts<C>(),
                          [method](Object& o, const ArgValue&) { (static_cast<C&>(o).*method)(); }});
    }

    template <class C, class A> void Register(std::string name, void (C::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (PlainArgument<Plain>)
            Add(MethodBinding{name, true, nullptr, Accepts<C>(), [method](Object& o, const ArgValue& arg) {
                                  (dynamic_cast<C&>(o).*method)(Convert<Plain>(arg));
                              }});
        else
            Add(MethodBinding{name, true, &typeid(Plain), Accepts<C>(),
                              [method](Object& o, const ArgValue& arg) {
                                  (dynamic_cast<C&>(o).*method)(RecordOf<Plain>(arg));
                              }});
    }

    // The method of this name that the target's type accepts, or null.
    const MethodBinding* Find(const Object& target, std::string_view name) const;

    template <class T> static T Convert(const ArgValue& arg) {
        return std::visit(
            [](const auto& v) -> T {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    if constexpr (std::is_same_v<V, std::string>)
                        return v;
                    else
                        return {};
                } else if constexpr (std::is_arithmetic_v<V>)
                    return static_cast<T>(v);
                else
                    return T{};
            },
            arg);
    }

    // The record an event passed on. Loading checks that wired methods get the record
    // they take, so a mismatch here is a call made from code with the wrong value.
    template <class T> static const T& RecordOf(const ArgValue& arg) {
        const RecordArg* record = std::get_if<RecordArg>(&arg);
        if (const T* value = record ? record->As<T>() : nullptr)
            return *value;
        throw InvalidCastError("a method taking a " + ReadableTypeName(typeid(T)) + " was called with " +
                               (record ? "a " + ReadableTypeName(record->type()) : std::string("no record")));
    }

private:
    template <class C> static std::function<bool(const Object&)> Accepts() {
        return [](const Object& o) { return dynamic_cast<const C*>(&o) != nullptr; };
    }
    void Add(MethodBinding binding);

    std::unordered_map<std::string, std::vector<MethodBinding>> m_Methods;
};

} // namespace hf
