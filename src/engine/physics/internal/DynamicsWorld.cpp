#include "engine/physics/internal/DynamicsWorld.h"

namespace hf::physics {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             PairCache& pairs)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      m_Islands(std::make_unique<IslandManager>(pairs)) {
    // The world made its own manager in its own storage; ours takes its place.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = m_Islands.get();
    m_ownsIslandManager = false;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

// Bullet's own pass looks at every collision object for kinematic rigid bodies. Those are
// among the bodies that are not static, which here are the few dynamic ones: the crowd's
// and the scene's colliders are plain objects the scene places itself. Each body's motion
// is its own, so the order they come in changes nothing.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (btRigidBody* body = m_nonStaticRigidBodies[i];
            body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

} // namespace hf::physics
