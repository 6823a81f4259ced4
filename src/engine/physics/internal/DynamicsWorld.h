#pragma once

#include "engine/physics/internal/IslandManager.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace hf::physics {

class PairCache;

// Bullet's discrete world, with islands found among its simulated bodies alone, through
// the pairs of moving bodies (see IslandManager), keeping the storage of its list of
// predictive contacts. Bullet empties that list before every step by freeing it, so fast
// bodies near others grew it again, allocation by allocation, in every step. Bounds are
// refitted and kinematic rigid bodies' motion saved from the list of bodies that are not
// static, not by reading every object: the crowd's and the scene's colliders are plain
// objects the scene places itself.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, PairCache& pairs);

    void updateAabbs() override;

protected:
    void calculateSimulationIslands() override;
    void createPredictiveContacts(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    // The bodies that are not static for which keep(body) holds, in the order of the
    // world's objects.
    template <class F> void ListInWorldOrder(std::vector<btRigidBody*>& list, F&& keep) const;

    std::vector<btRigidBody*> m_Simulated; // bodies neither static nor kinematic, in world order
    std::vector<btRigidBody*> m_Refitted;  // active bodies, in world order
    std::unique_ptr<IslandManager> m_Islands;
};

} // namespace hf::physics
