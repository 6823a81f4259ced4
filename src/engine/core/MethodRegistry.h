#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace hf {

// A value passed to a method called from a data file: none, or a plain value.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodBinding {
    std::string name;
    bool takesArgument = false;
    std::function<bool(const Object&)> accepts;
    std::function<void(Object&, const ArgValue&)> invoke;
};

// Methods that designers may wire to event lists in scene files, registered by name.
class MethodRegistry {
public:
    static MethodRegistry& Get();

    template <class C> void Register(std::string name, void (C::*method)()) {
        Add(MethodBinding{name, false, Accepts<C>(),
                          [method](Object& o, const ArgValue&) { (static_cast<C&>(o).*method)(); }});
    }

    template <class C, class A> void Register(std::string name, void (C::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        Add(MethodBinding{name, true, Accepts<C>(), [method](Object& o, const ArgValue& arg) {
                              (dynamic_cast<C&>(o).*method)(Convert<Plain>(arg));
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

private:
    template <class C> static std::function<bool(const Object&)> Accepts() {
        return [](const Object& o) { return dynamic_cast<const C*>(&o) != nullptr; };
    }
    void Add(MethodBinding binding);

    std::unordered_map<std::string, std::vector<MethodBinding>> m_Methods;
};

} // namespace hf
