#pragma once

namespace hf {

// Registers the navigation components by name for data files.
void RegisterNavigationTypes();

} // namespace hf
