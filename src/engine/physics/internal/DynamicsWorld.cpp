#include "engine/physics/internal/DynamicsWorld.h"

#include <algorithm>

namespace hf::physics {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             PairCache& pairs)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      m_Islands(std::make_unique<IslandManager>(pairs, m_Simulated)) {
    // The world made its own manager in its own storage; ours takes its place.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = m_Islands.get();
    m_ownsIslandManager = false;
}

template <class F> void DynamicsWorld::ListInWorldOrder(std::vector<btRigidBody*>& list, F&& keep) const {
    list.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* body = m_nonStaticRigidBodies[i]; keep(*body))
            list.push_back(body);
    std::sort(list.begin(), list.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
}

void DynamicsWorld::calculateSimulationIslands() {
    ListInWorldOrder(m_Simulated, [](const btRigidBody& body) { return !body.isStaticOrKinematicObject(); });
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

// Bullet refits every active object, in the order of its list of objects. A plain object's
// bounds are already those of its pose, refitted by the scene when it placed the object, so
// only active bodies are refitted here, in that same order: a volume that moves is listed
// by the broadphase in the order of the refits.
void DynamicsWorld::updateAabbs() {
    ListInWorldOrder(m_Refitted, [](const btRigidBody& body) { return body.isActive(); });
    for (btRigidBody* body : m_Refitted)
        updateSingleAabb(body);
}

// Bullet's own pass looks at every collision object for kinematic rigid bodies. Those are
// among the bodies that are not static, and each body's motion is its own, so the order
// they come in changes nothing.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* body = m_nonStaticRigidBodies[i];
            body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

} // namespace hf::physics
