#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <vector>

namespace hf::physics {

class PairCache;

// Bullet's island manager, uniting bodies into islands through the pairs of the bodies
// that can merge islands alone. Bullet reads every broadphase pair for that: with towers'
// sensors holding tens of thousands of pairs with agents, none of which can merge islands,
// reading them was most of the cost of finding the islands.
class IslandManager final : public btSimulationIslandManager {
public:
    explicit IslandManager(PairCache& pairs) : m_Pairs(pairs) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;

private:
    PairCache& m_Pairs;
    std::vector<const btCollisionObject*> m_Moving; // this step's objects that can merge islands
};

} // namespace hf::physics
