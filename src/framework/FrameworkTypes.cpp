#include "framework/FrameworkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/DamageableBehaviour.h"
#include "framework/PoolManager.h"
#include "framework/Poolable.h"
#include "framework/Rotator.h"
#include "framework/SimpleAlignment.h"
#include "framework/action/Damager.h"
#include "framework/Targetable.h"

namespace hf {

void RegisterFrameworkTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    types.RegisterComponent<PoolManager>("PoolManager");
    types.RegisterComponent<Poolable>("Poolable");
    types.RegisterComponent<Rotator>("Rotator");
    types.RegisterComponent<DamageableBehaviour>("DamageableBehaviour");
    types.RegisterComponent<Targetable>("Targetable");
    types.RegisterComponent<Damager>("Damager");
    types.RegisterAsset<SimpleAlignment>("SimpleAlignment");
}

} // namespace hf
