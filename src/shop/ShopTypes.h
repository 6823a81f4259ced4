#pragma once

namespace hf {

// Registers the shop scene's components and their wired methods.
void RegisterShopTypes();

} // namespace hf
