#include "engine/physics/internal/PairCache.h"

#include "engine/physics/internal/ColliderProxy.h"

#include <algorithm>

namespace hf::physics {

PairCache::PartnerList& PairCache::ListOf(const btBroadphaseProxy& proxy) {
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    if (id >= m_Lists.size())
        m_Lists.resize(id + 1);
    return m_Lists[id];
}

void PairCache::SetGroup(const btBroadphaseProxy& proxy, int group) {
    PartnerList& list = ListOf(proxy);
    list.group = group;
    if (static_cast<size_t>(group) >= m_GroupCapacity.size())
        m_GroupCapacity.resize(static_cast<size_t>(group) + 1, 0);
    list.partners.reserve(m_GroupCapacity[static_cast<size_t>(group)]);
}

void PairCache::Add(PartnerList& list, btBroadphaseProxy* partner) {
    // Room for the few partners most objects have, so walking agents meeting a new
    // neighbour now and then do not grow their lists one allocation at a time.
    constexpr size_t k_InitialPartners = 16;
    if (list.partners.size() == list.partners.capacity() && list.group >= 0) {
        size_t& capacity = m_GroupCapacity[static_cast<size_t>(list.group)];
        capacity = std::max(k_InitialPartners, 2 * list.partners.capacity());
        for (PartnerList& member : m_Lists)
            if (member.group == list.group)
                member.partners.reserve(capacity);
    }
    list.partners.push_back(partner);
}

const std::vector<btBroadphaseProxy*>& PairCache::partnersOf(const btBroadphaseProxy& proxy) const {
    static const std::vector<btBroadphaseProxy*> k_None;
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    return id < m_Lists.size() ? m_Lists[id].partners : k_None;
}

// Removals mostly take the last partner, so the search runs from the back.
void PairCache::Erase(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy) {
    const auto it = std::find(partners.rbegin(), partners.rend(), proxy);
    if (it == partners.rend())
        return;
    *it = partners.back();
    partners.pop_back();
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before) {
        Add(ListOf(*proxy0), proxy1);
        Add(ListOf(*proxy1), proxy0);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    // What the pair kept (its note) comes back with its removal.
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() == before)
        return userData;
    Erase(ListOf(*proxy0).partners, proxy1);
    Erase(ListOf(*proxy1).partners, proxy0);
    if (const PairNote note = PairNote::Of(userData); note.touching() && note.announced()) {
        const ColliderProxy* a = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ColliderProxy* b = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (a && b)
            m_Parted.push_back({a->id, b->id, a->generation, b->generation, false});
    }
    return userData;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    std::vector<btBroadphaseProxy*>& partners = ListOf(*proxy).partners;
    while (!partners.empty())
        removeOverlappingPair(proxy, partners.back(), dispatcher);
}

// The pairs start afresh: their algorithms go, and their kinds (see PairNote) are worked
// out again.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* partner : ListOf(*proxy).partners)
        if (btBroadphasePair* pair = findPair(proxy, partner)) {
            cleanOverlappingPair(*pair, dispatcher);
            PairNote::Of(*pair).Forgotten().WriteTo(*pair);
        }
}

void PairCache::ForgetKinds(btBroadphaseProxy& proxy) {
    for (btBroadphaseProxy* partner : ListOf(proxy).partners)
        if (btBroadphasePair* pair = findPair(&proxy, partner))
            PairNote::Of(*pair).Forgotten().WriteTo(*pair);
}

} // namespace hf::physics
