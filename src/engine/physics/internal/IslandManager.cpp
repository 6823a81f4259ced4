#include "engine/physics/internal/IslandManager.h"

#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace hf::physics {

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher*) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    // Bodies that move number their islands; every object starts the step in none. Only a
    // moving body's sweep ever shortens its step (the world's collisions are all discrete),
    // so the others' fraction stays whole and is not written: it lies on a line of its own.
    int islands = 0;
    m_Moving.clear();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        if (!object.isStaticOrKinematicObject()) {
            object.setIslandTag(islands++);
            object.setHitFraction(1.0f);
            if (object.getBroadphaseHandle() && object.mergesSimulationIslands())
                m_Moving.push_back(&object);
        }
        object.setCompanionId(-1);
    }
    initUnionFind(islands);
    // Two objects share an island when both merge islands and the broadphase pairs them;
    // each such pair is met from both of its sides, which unites nothing twice.
    for (const btCollisionObject* object : m_Moving)
        for (const btBroadphaseProxy* partner : m_Pairs.partnersOf(*object->getBroadphaseHandle()))
            if (const auto* other = static_cast<const btCollisionObject*>(partner->m_clientObject);
                other && other->mergesSimulationIslands())
                getUnionFind().unite(object->getIslandTag(), other->getIslandTag());
}

} // namespace hf::physics
