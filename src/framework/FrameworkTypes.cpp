#include "framework/FrameworkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/PoolManager.h"
#include "framework/Poolable.h"
#include "framework/Rotator.h"

namespace hf {

void RegisterFrameworkTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<PoolManager>("PoolManager");
    types.RegisterComponent<Poolable>("Poolable");
    types.RegisterComponent<Rotator>("Rotator");
}

} // namespace hf
