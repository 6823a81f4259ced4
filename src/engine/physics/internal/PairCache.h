#pragma once

#include "engine/physics/internal/PairNote.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <vector>

namespace hf::physics {

// Bullet's hashed pair cache, which also keeps each proxy's partners. Bullet finds the
// pairs of a proxy that leaves the world by reading every pair; with towers' sensors
// holding tens of thousands of pairs, each projectile or agent leaving cost that much
// twice. Here a proxy's pairs are found from its own list. Lists are indexed by the
// proxies' unique ids and keep their storage, so a steady state allocates nothing.
class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The pairs of `proxy` work out their kinds again (see PairNote).
    void ForgetKinds(btBroadphaseProxy& proxy);
    // Puts the proxy's list in a group (the broadphase's tree of the proxy). The lists of a
    // group have one capacity and grow together, so a proxy meeting more partners than it
    // ever has finds room left by the busiest of its kind: growth stops once the group's
    // busiest member has been seen, not once every member has been at its busiest.
    void SetGroup(const btBroadphaseProxy& proxy, int group);
    // Sensor pairs that touched, their enter delivered, and were removed: their exits are
    // due. The list is the reader's to empty.
    std::vector<SensorChange>& partedSensors() { return m_Parted; }
    // The proxies `proxy` is paired with, in no particular order.
    const std::vector<btBroadphaseProxy*>& partnersOf(const btBroadphaseProxy& proxy) const;

private:
    struct PartnerList {
        std::vector<btBroadphaseProxy*> partners;
        int group = -1;
    };
    PartnerList& ListOf(const btBroadphaseProxy& proxy);
    void Add(PartnerList& list, btBroadphaseProxy* partner);
    static void Erase(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy);

    std::vector<SensorChange> m_Parted;
    std::vector<PartnerList> m_Lists;    // by unique id
    std::vector<size_t> m_GroupCapacity; // by group
};

} // namespace hf::physics
