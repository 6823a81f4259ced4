#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <vector>

class btRigidBody;

namespace hf::physics {

class PairCache;

// Bullet's island manager, uniting bodies into islands through the pairs of the bodies
// that can merge islands alone. Bullet reads every broadphase pair for that: with towers'
// sensors holding tens of thousands of pairs with agents, none of which can merge islands,
// reading them was most of the cost of finding the islands.
//
// Only the bodies Bullet simulates have islands, and Bullet visits every object of the
// world twice a step to give the others none: thousands of agents' and towers' colliders.
// Here the world hands over its simulated bodies, in the order of its objects, and only
// they are read. The others never have an island: a collider without a simulated body is
// a plain object, static or kinematic from the start (see the scene's registration), and a
// rigid body always has mass, so none changes kind in the world. They keep the island tag
// and companion they were made with, none (-1), which is all the solver and the islands
// read of them: the solver gives static and kinematic plain objects its fixed body.
class IslandManager final : public btSimulationIslandManager {
public:
    IslandManager(PairCache& pairs, const std::vector<btRigidBody*>& simulated)
        : m_Pairs(pairs), m_Simulated(simulated) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    // This step's objects that can merge islands: their broadphase ids and islands.
    struct Mover {
        size_t id;
        const btBroadphaseProxy* handle;
        int tag;
    };

    PairCache& m_Pairs;
    const std::vector<btRigidBody*>& m_Simulated; // in the order of the world's objects
    std::vector<Mover> m_Moving;
    std::vector<int> m_MovingTag; // by broadphase id: a mover's island, or -1
};

} // namespace hf::physics
