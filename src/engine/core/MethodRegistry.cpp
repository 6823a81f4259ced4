#include "engine/core/MethodRegistry.h"

namespace hf {

MethodRegistry& MethodRegistry::Get() {
    static MethodRegistry registry;
    return registry;
}

void MethodRegistry::Add(MethodBinding binding) {
    auto& list = m_Methods[binding.name];
    list.push_back(std::move(binding));
}

const MethodBinding* MethodRegistry::Find(const Object& target, std::string_view name) const {
    auto it = m_Methods.find(std::string(name));
    if (it == m_Methods.end())
        return nullptr;
    // The most recently registered match wins, so a derived type can replace a base's method.
    for (auto b = it->second.rbegin(); b != it->second.rend(); ++b)
        if (b->accepts(target))
            return &*b;
    return nullptr;
}

} // namespace hf
