#include "demo/DemoTypes.h"

#include "demo/DemoSpawner.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterDemoTypes() { TypeRegistry::Get().RegisterComponent<DemoSpawner>("DemoSpawner"); }

} // namespace hf
