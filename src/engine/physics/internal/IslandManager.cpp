#include "engine/physics/internal/IslandManager.h"

#include "engine/physics/internal/PairCache.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace hf::physics {

// Simulated bodies number their islands. Only a moving body's sweep ever shortens its step
// (the world's collisions are all discrete), so the others' fraction stays whole.
void IslandManager::updateActivationState(btCollisionWorld*, btDispatcher*) {
    for (const Mover& mover : m_Moving)
        m_MovingTag[mover.id] = -1;
    m_Moving.clear();
    int islands = 0;
    for (btRigidBody* body : m_Simulated) {
        const int tag = islands++;
        body->setIslandTag(tag);
        body->setHitFraction(1.0f);
        body->setCompanionId(-1);
        if (const btBroadphaseProxy* handle = body->getBroadphaseHandle();
            handle && body->mergesSimulationIslands()) {
            const auto id = static_cast<size_t>(handle->m_uniqueId);
            m_Moving.push_back({id, handle, tag});
            if (id >= m_MovingTag.size())
                m_MovingTag.resize(id + 1, -1);
            m_MovingTag[id] = tag;
        }
    }
    initUnionFind(islands);
    // Two objects share an island when both merge islands and the broadphase pairs them;
    // each such pair is met from both of its sides, which unites nothing twice. Every object
    // that merges islands is a simulated body, so a partner merges islands if it is one of
    // this step's movers: that is looked up by its id, without reading its object.
    for (const Mover& mover : m_Moving)
        for (const btBroadphaseProxy* partner : m_Pairs.partnersOf(*mover.handle))
            if (const auto id = static_cast<size_t>(partner->m_uniqueId); id < m_MovingTag.size())
                if (const int tag = m_MovingTag[id]; tag >= 0)
                    getUnionFind().unite(mover.tag, tag);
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
