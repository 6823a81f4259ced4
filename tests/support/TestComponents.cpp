/*
 * Enters the test components, the test asset and Counter's methods in the shared type registry, so
 * that data files can refer to them by name.
 */
#include "TestComponents.h"

#include "Probe.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterTestTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<Holder>("Holder");
    types.RegisterComponent<Counter>("Counter");
    types.RegisterComponent<Probe>("Probe");
    types.RegisterAsset<TestData>("TestData");
    types.RegisterMethod("Increment", &Counter::Increment);
    types.RegisterMethod("Add", &Counter::Add);
    types.RegisterMethod("Record", &Counter::Record);
}

} // namespace hf
