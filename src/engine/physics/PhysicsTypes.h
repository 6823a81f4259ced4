#pragma once

namespace hf {

// Registers the physics components by name, for data files.
void RegisterPhysicsTypes();

} // namespace hf
