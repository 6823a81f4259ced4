#pragma once

#include <string>
#include <typeinfo>

namespace hf {

// A type's name as a reader would write it ("HitInfo", not a mangled name or "hf::HitInfo").
std::string ReadableTypeName(const std::type_info& type);

} // namespace hf
