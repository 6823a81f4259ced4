/*
 * Puts both demo components in the shared type registry under their class names, and registers
 * SetVolume as a method by name.
 */
#include "demo/DemoTypes.h"

#include "demo/DemoSpawner.h"
#include "demo/DemoVolumeControl.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterDemoTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<DemoSpawner>("DemoSpawner");
    types.RegisterComponent<DemoVolumeControl>("DemoVolumeControl");
    types.RegisterMethod("SetVolume", &DemoVolumeControl::SetVolume);
}

} // namespace hf
