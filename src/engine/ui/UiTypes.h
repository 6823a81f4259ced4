#pragma once

namespace hf {

// Registers the UI component and asset types and their data-file methods.
void RegisterUiTypes();

} // namespace hf
