/*
 * Enters the agent, obstacle, settings and source component classes into the shared type registry
 * in a single call.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/TypeRegistry.h"

namespace hf {

void RegisterNavigationTypes() {
    TypeRegistry& types = TypeRegistry::Get();
    // Data files know a component by this string, not by its C++ class, so a renamed class must
    // keep its old string.
    types.RegisterComponent<NavMeshAgent>("NavMeshAgent");
    types.RegisterComponent<NavMeshObstacle>("NavMeshObstacle");
    types.RegisterComponent<NavMeshSettings>("NavMeshSettings");
    types.RegisterComponent<NavMeshSource>("NavMeshSource");
}

} // namespace hf
