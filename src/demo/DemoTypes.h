#pragma once

namespace hf {

// Registers the demo scene's component types.
void RegisterDemoTypes();

} // namespace hf
