#include "engine/physics/internal/IslandManager.h"

#include "engine/physics/internal/PairCache.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace hf::physics {

// Simulated bodies number their islands. Only a moving body's sweep ever shortens its step
// (the world's collisions are all discrete), so the others' fraction stays whole.
void IslandManager::updateActivationState(btCollisionWorld*, btDispatcher*) {
    int islands = 0;
    m_Moving.clear();
    for (btRigidBody* body : m_Simulated) {
        body->setIslandTag(islands++);
        body->setHitFraction(1.0f);
        body->setCompanionId(-1);
        if (body->getBroadphaseHandle() && body->mergesSimulationIslands())
            m_Moving.push_back(body);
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

// Each simulated body takes its island, and its element of the islands the index of the
// body among the world's objects, where Bullet looks it up.
void IslandManager::storeIslandActivationState(btCollisionWorld*) {
    for (int index = 0; index < static_cast<int>(m_Simulated.size()); ++index) {
        btRigidBody& body = *m_Simulated[static_cast<size_t>(index)];
        body.setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = body.getWorldArrayIndex();
        body.setCompanionId(-1);
    }
}

} // namespace hf::physics
