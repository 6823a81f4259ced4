#pragma once

#include "engine/physics/internal/IslandManager.h"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace hf::physics {

class PairCache;

// Bullet's discrete world, with islands found through the pairs of moving bodies alone
// (see IslandManager), keeping the storage of its list of predictive contacts. Bullet
// empties that list before every step by freeing it, so fast bodies near others grew it
// again, allocation by allocation, in every step. Kinematic rigid bodies have their motion
// saved from the list of bodies that are not static, not by reading every object.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, PairCache& pairs);

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    std::unique_ptr<IslandManager> m_Islands;
};

} // namespace hf::physics
