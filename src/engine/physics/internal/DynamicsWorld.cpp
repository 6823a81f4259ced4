#include "engine/physics/internal/DynamicsWorld.h"

namespace hf::physics {

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

} // namespace hf::physics
