#pragma once

namespace hf {

// Registers the camera, renderers, lights, effects and their assets by name.
void RegisterRenderTypes();

} // namespace hf
