#pragma once

namespace hf {

// Registers the framework's component types with the type registry.
void RegisterFrameworkTypes();

} // namespace hf
