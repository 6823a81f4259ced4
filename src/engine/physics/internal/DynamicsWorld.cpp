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

} // namespace hf::physics
