#pragma once

#include "engine/core/Prefetch.h"
#include "engine/physics/internal/PairNote.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <limits>
#include <vector>

namespace hf::physics {

// The proxies the cache holds (the broadphase's). An object is static (still: a collider
// without a body) or not for as long as it is in the world, so its proxy says which, and
// telling the moving side of a pair reads neither object.
struct CachedProxy : btBroadphaseProxy {
    bool still = false;
};

// Bullet's hashed pair cache, which also keeps each proxy's partners. Bullet finds the
// pairs of a proxy that leaves the world by reading every pair; with towers' sensors
// holding tens of thousands of pairs, each projectile or agent leaving cost that much
// twice. Here a proxy's pairs are found from its own list. Lists are indexed by the
// proxies' unique ids and keep their storage, so a steady state allocates nothing.
//
// By far the most pairs are of a collider without a body and a sphere with one, one of
// them a trigger: a tower's range and an agent, a tower and an agent's reach, a path node
// and an agent. They need nothing but whether they touch, so they stay out of Bullet's
// hashed array, which every step reads in full and every change rehashes: such a pair is
// a link, kept with the moving side: a note (see PairNote) with the still side's id
// first, which holds the pair's state as a hashed pair's note does. The step tests the
// links list by list (see ForEachLinkList). A link whose rules must be asked again (a
// layer changed), or whose sides no longer make such a pair (a body lost the sphere that
// drove it), becomes a hashed pair.
//
// A link also keeps when it is due for its next test (see Link): a tower's range need not
// be tested again while the agent inside it is far from its edge.
class PairCache final : public btHashedOverlappingPairCache {
public:
    // Works out what a new hashed pair is (see PairNote) as it is made, while the rules
    // that let it in have just read both sides.
    struct Classifier {
        virtual void Classify(btBroadphasePair& pair) = 0;

    protected:
        ~Classifier() = default;
    };

    // A link's note, and how far its mover must have travelled in all (see the scene's
    // placed colliders) before the link may have changed: its test is due then, and not
    // before. A new link is due at once.
    struct Link {
        void* note = nullptr;
        double due = -std::numeric_limits<double>::infinity();
    };

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The pairs of `proxy` work out their kinds again (see PairNote).
    void ForgetKinds(btBroadphaseProxy& proxy);
    void SetClassifier(Classifier* classifier) { m_Classifier = classifier; }
    // Puts the proxy's list in a group (the broadphase's tree of the proxy). The lists of a
    // group have one capacity and grow together, so a proxy meeting more partners than it
    // ever has finds room left by the busiest of its kind: growth stops once the group's
    // busiest member has been seen, not once every member has been at its busiest.
    void SetGroup(btBroadphaseProxy& proxy, int group);
    // Sensor pairs that touched, their enter delivered, and were removed: their exits are
    // due. The list is the reader's to empty.
    std::vector<SensorChange>& partedSensors() { return m_Parted; }
    // The proxies `proxy` is paired with, in no particular order (a still proxy's list is
    // completed first, see PartnerList).
    const std::vector<btBroadphaseProxy*>& partnersOf(const btBroadphaseProxy& proxy);
    // Where the pair of two proxies keeps its note, hashed or linked; null for no pair.
    void** FindNote(btBroadphaseProxy& a, btBroadphaseProxy& b);
    // Calls visit(id, links) with the unique id of each proxy that holds links, and its
    // links, if due(id, first) says so for the earliest due of its links; visit returns
    // the earliest due of its links afterwards. soon(id) is called with the id of a proxy
    // whose turn comes soon, so what `due` reads can be fetched.
    template <class F, class D, class S> void ForEachLinkList(F&& visit, D&& due, S&& soon);

private:
    // A still proxy's list leaves out the movers it is linked with: a tower's range meets
    // hundreds of agents, and finding the one leaving in so long a list cost more than all
    // else about the pair. A still proxy seldom needs its partners (when it moves, changes
    // or leaves); then its list is completed from the movers' lists, and kept complete.
    struct PartnerList {
        std::vector<btBroadphaseProxy*> partners;
        std::vector<Link> links;                                    // with the moving side only
        double firstDue = -std::numeric_limits<double>::infinity(); // the earliest of the links' dues
        int group = -1;
        int owner = -1;  // in the list of proxies holding links
        int leftOut = 0; // movers linked with it that `partners` leaves out; -1 once complete
    };
    PartnerList& ListOf(const btBroadphaseProxy& proxy);
    template <class T>
    void Reserve(PartnerList& list, std::vector<T> PartnerList::*field, std::vector<size_t>& capacities);
    void Add(PartnerList& list, btBroadphaseProxy* partner);
    // The still side of a new link hears of its mover, or counts it as left out.
    void AddLinkedMover(btBroadphaseProxy& still, btBroadphaseProxy* mover);
    // ... and of a link gone: its mover leaves the list, or the count.
    void RemoveLinkedMover(btBroadphaseProxy& still, const btBroadphaseProxy* mover);
    // Adds the movers linked with `still` that its list leaves out, if any; it then keeps
    // them for good.
    PartnerList& Complete(const btBroadphaseProxy& still);
    static void Erase(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy);
    static bool IsLinkPair(const btBroadphaseProxy& still, const btBroadphaseProxy& mover);
    static PairNote::Kind LinkKindOf(const btBroadphaseProxy& still);
    static btBroadphaseProxy* MoverOf(btBroadphaseProxy& a, btBroadphaseProxy& b);
    bool TryLink(btBroadphaseProxy& a, btBroadphaseProxy& b);
    void** FindLink(btBroadphaseProxy& a, btBroadphaseProxy& b);
    Link* LinkOf(const btBroadphaseProxy& mover, const btBroadphaseProxy& still);
    void* Unlink(PartnerList& mover, Link& link);
    void MakeHashed(btBroadphaseProxy& proxy, bool keepLinkPairs);

    Classifier* m_Classifier = nullptr;
    std::vector<SensorChange> m_Parted;
    std::vector<PartnerList> m_Lists;        // by unique id
    std::vector<size_t> m_GroupCapacity;     // by group
    std::vector<size_t> m_GroupLinkCapacity; // by group
    std::vector<int> m_LinkOwners;           // unique ids of proxies holding links
    std::vector<btBroadphaseProxy*> m_ProxyById;
};

// The lists lie apart in memory: each is fetched a few turns ahead of its own, and its
// links, if due, a little later.
template <class F, class D, class S> void PairCache::ForEachLinkList(F&& visit, D&& due, S&& soon) {
    constexpr size_t k_ListAhead = 4;
    constexpr size_t k_LinksAhead = 2;
    const size_t count = m_LinkOwners.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + k_ListAhead < count) {
            const int later = m_LinkOwners[i + k_ListAhead];
            PrefetchLine(&m_Lists[static_cast<size_t>(later)]);
            soon(later);
        }
        if (i + k_LinksAhead < count) {
            const int next = m_LinkOwners[i + k_LinksAhead];
            const PartnerList& list = m_Lists[static_cast<size_t>(next)];
            if (due(next, list.firstDue))
                PrefetchLines(*list.links.data(), list.links.size() * sizeof(Link));
        }
        const int owner = m_LinkOwners[i];
        PartnerList& list = m_Lists[static_cast<size_t>(owner)];
        if (due(owner, list.firstDue))
            list.firstDue = visit(owner, list.links);
    }
}

} // namespace hf::physics
