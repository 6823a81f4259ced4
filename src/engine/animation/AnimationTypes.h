#pragma once

namespace hf {

// Registers the animation component, clip asset and their data-file methods.
void RegisterAnimationTypes();

} // namespace hf
