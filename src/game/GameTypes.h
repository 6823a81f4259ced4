#pragma once

namespace hf {

// Registers the level, agent and economy types with the type registry.
void RegisterGameRulesTypes();

} // namespace hf
