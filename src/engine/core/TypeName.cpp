/*
 * Asks the C++ ABI for a type's readable name, and falls back to the raw name when that fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace hf {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The returned buffer comes from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // "hf::Foo" reads better as "Foo" in messages.
    return name.starts_with("hf::") ? name.substr(4) : name;
}

} // namespace hf
