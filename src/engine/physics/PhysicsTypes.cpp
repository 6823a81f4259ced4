/*
 * Hands the physics component classes to the shared type registry, each under a string equal to
 * its class name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterPhysicsTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    // The string is independent of the C++ identifier, so renaming a class alone does not change
    // its registered name.
    types.RegisterComponent<BoxCollider>("BoxCollider");
    types.RegisterComponent<SphereCollider>("SphereCollider");
    types.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    types.RegisterComponent<MeshCollider>("MeshCollider");
    types.RegisterComponent<Rigidbody>("Rigidbody");
}

} // namespace hf
