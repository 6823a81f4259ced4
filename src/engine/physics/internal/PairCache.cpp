#include "engine/physics/internal/PairCache.h"

#include <algorithm>

namespace hf::physics {

std::vector<btBroadphaseProxy*>& PairCache::Partners(const btBroadphaseProxy& proxy) {
    // Room for the few partners most objects have, so walking agents meeting a new
    // neighbour now and then do not grow their lists one allocation at a time.
    constexpr size_t k_InitialPartners = 16;
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    if (id >= m_Partners.size()) {
        const size_t first = m_Partners.size();
        m_Partners.resize(id + 1);
        for (size_t i = first; i < m_Partners.size(); ++i)
            m_Partners[i].reserve(k_InitialPartners);
    }
    return m_Partners[id];
}

const std::vector<btBroadphaseProxy*>& PairCache::partnersOf(const btBroadphaseProxy& proxy) const {
    static const std::vector<btBroadphaseProxy*> k_None;
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    return id < m_Partners.size() ? m_Partners[id] : k_None;
}

// Removals mostly take the last partner, so the search runs from the back.
void PairCache::Erase(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy) {
    const auto it = std::find(partners.rbegin(), partners.rend(), proxy);
    if (it == partners.rend())
        return;
    *it = partners.back();
    partners.pop_back();
}

void PairCache::Offer(btBroadphaseProxy& proxy0, btBroadphaseProxy& proxy1) {
    const std::vector<btBroadphaseProxy*>& partners0 = partnersOf(proxy0);
    const std::vector<btBroadphaseProxy*>& partners1 = partnersOf(proxy1);
    const bool paired = partners0.size() <= partners1.size()
                            ? std::find(partners0.begin(), partners0.end(), &proxy1) != partners0.end()
                            : std::find(partners1.begin(), partners1.end(), &proxy0) != partners1.end();
    if (!paired)
        addOverlappingPair(&proxy0, &proxy1);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before) {
        Partners(*proxy0).push_back(proxy1);
        Partners(*proxy1).push_back(proxy0);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Erase(Partners(*proxy0), proxy1);
        Erase(Partners(*proxy1), proxy0);
    }
    return userData;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    std::vector<btBroadphaseProxy*>& partners = Partners(*proxy);
    while (!partners.empty())
        removeOverlappingPair(proxy, partners.back(), dispatcher);
}

// The pairs start afresh: their algorithms go, and what their user kept in them.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* partner : Partners(*proxy))
        if (btBroadphasePair* pair = findPair(proxy, partner)) {
            cleanOverlappingPair(*pair, dispatcher);
            pair->m_internalInfo1 = nullptr;
        }
}

void PairCache::ForgetKinds(btBroadphaseProxy& proxy) {
    for (btBroadphaseProxy* partner : Partners(proxy))
        if (btBroadphasePair* pair = findPair(&proxy, partner))
            pair->m_internalInfo1 = nullptr;
}

} // namespace hf::physics
