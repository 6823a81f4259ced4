#include "engine/physics/internal/IslandManager.h"

#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace hf::physics {

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher*) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    // Bodies that move number their islands; every object starts the step in none.
    int islands = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (!object.isStaticOrKinematicObject())
            object.setIslandTag(islands++);
        object.setCompanionId(-1);
        object.setHitFraction(1.0f);
    }
    initUnionFind(islands);
    // Two objects share an island when both merge islands and the broadphase pairs them;
    // each such pair is met from both of its sides, which unites nothing twice.
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        const btBroadphaseProxy* handle = object.getBroadphaseHandle();
        if (!handle || !object.mergesSimulationIslands())
            continue;
        for (const btBroadphaseProxy* partner : m_Pairs.partnersOf(*handle))
            if (const auto* other = static_cast<const btCollisionObject*>(partner->m_clientObject);
                other && other->mergesSimulationIslands())
                getUnionFind().unite(object.getIslandTag(), other->getIslandTag());
    }
}

} // namespace hf::physics
