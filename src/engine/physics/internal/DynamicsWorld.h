#pragma once

#include <btBulletDynamicsCommon.h>

namespace hf::physics {

// Bullet's discrete world, keeping the storage of its list of predictive contacts. Bullet
// empties that list before every step by freeing it, so fast bodies near others grew it
// again, allocation by allocation, in every step.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

} // namespace hf::physics
