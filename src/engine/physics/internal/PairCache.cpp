#include "engine/physics/internal/PairCache.h"

#include "engine/physics/internal/ColliderProxy.h"

#include <algorithm>

namespace hf::physics {
namespace {

// A link turning into a hashed pair is a pair already: the rules were asked when it began.
struct AcceptAll final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return true; }
};

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

bool IsStill(const btBroadphaseProxy& proxy) {
    return static_cast<const CachedProxy&>(proxy).still;
}

} // namespace

PairCache::PartnerList& PairCache::ListOf(const btBroadphaseProxy& proxy) {
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    if (id >= m_Lists.size())
        m_Lists.resize(id + 1);
    return m_Lists[id];
}

void PairCache::SetGroup(btBroadphaseProxy& proxy, int group) {
    PartnerList& list = ListOf(proxy);
    list.group = group;
    const auto id = static_cast<size_t>(proxy.m_uniqueId);
    if (id >= m_ProxyById.size())
        m_ProxyById.resize(id + 1, nullptr);
    m_ProxyById[id] = &proxy;
    const auto g = static_cast<size_t>(group);
    if (g >= m_GroupCapacity.size()) {
        m_GroupCapacity.resize(g + 1, 0);
        m_GroupLinkCapacity.resize(g + 1, 0);
    }
    list.partners.reserve(m_GroupCapacity[g]);
    list.links.reserve(m_GroupLinkCapacity[g]);
}

template <class T>
void PairCache::Reserve(PartnerList& list, std::vector<T> PartnerList::*field,
                        std::vector<size_t>& capacities) {
    // Room for the few partners most objects have, so walking agents meeting a new
    // neighbour now and then do not grow their lists one allocation at a time.
    constexpr size_t k_InitialPartners = 16;
    const std::vector<T>& entries = list.*field;
    if (entries.size() < entries.capacity() || list.group < 0)
        return;
    size_t& capacity = capacities[static_cast<size_t>(list.group)];
    capacity = std::max(k_InitialPartners, 2 * entries.capacity());
    for (PartnerList& member : m_Lists)
        if (member.group == list.group)
            (member.*field).reserve(capacity);
}

void PairCache::Add(PartnerList& list, btBroadphaseProxy* partner) {
    Reserve(list, &PartnerList::partners, m_GroupCapacity);
    list.partners.push_back(partner);
}

void PairCache::AddLinkedMover(btBroadphaseProxy& still, btBroadphaseProxy* mover) {
    PartnerList& list = ListOf(still);
    if (list.leftOut >= 0)
        ++list.leftOut;
    else
        Add(list, mover);
}

void PairCache::RemoveLinkedMover(btBroadphaseProxy& still, const btBroadphaseProxy* mover) {
    PartnerList& list = ListOf(still);
    if (list.leftOut > 0)
        --list.leftOut;
    else
        Erase(list.partners, mover);
}

PairCache::PartnerList& PairCache::Complete(const btBroadphaseProxy& still) {
    PartnerList& list = ListOf(still);
    if (list.leftOut > 0) {
        const auto id = static_cast<size_t>(still.m_uniqueId);
        for (const int owner : m_LinkOwners)
            for (const Link& link : m_Lists[static_cast<size_t>(owner)].links)
                if (PairNote::Of(link.note).firstId() == id)
                    Add(list, m_ProxyById[static_cast<size_t>(owner)]);
        list.leftOut = -1;
    }
    return list;
}

const std::vector<btBroadphaseProxy*>& PairCache::partnersOf(const btBroadphaseProxy& proxy) {
    return Complete(proxy).partners;
}

// Removals mostly take the last partner, so the search runs from the back.
void PairCache::Erase(std::vector<btBroadphaseProxy*>& partners, const btBroadphaseProxy* proxy) {
    const auto it = std::find(partners.rbegin(), partners.rend(), proxy);
    if (it == partners.rend())
        return;
    *it = partners.back();
    partners.pop_back();
}

// A sphere, box or capsule without a body, and a sphere with one, one of them a trigger.
// A collider gaining or losing a body registers anew, but a body can lose the collider
// that drives it while its pairs stay, and then its pairs are links no longer.
bool PairCache::IsLinkPair(const btBroadphaseProxy& still, const btBroadphaseProxy& mover) {
    const ColliderProxy* s = ProxyOf(&ObjectOf(still));
    const ColliderProxy* m = ProxyOf(&ObjectOf(mover));
    return s && m && !s->body && m->body && (s->trigger || m->trigger) && IsSphere(ObjectOf(mover)) &&
           IsPrimitive(ObjectOf(still));
}

// Two spheres are tested from their placed centres alone.
PairNote::Kind PairCache::LinkKindOf(const btBroadphaseProxy& still) {
    return IsSphere(ObjectOf(still)) ? PairNote::Kind::TwoSpheres : PairNote::Kind::StillShape;
}

// A link is kept by its side that is not static, and only a link has one such side.
btBroadphaseProxy* PairCache::MoverOf(btBroadphaseProxy& a, btBroadphaseProxy& b) {
    const bool aStill = IsStill(a);
    if (aStill == IsStill(b))
        return nullptr;
    return aStill ? &b : &a;
}

void** PairCache::FindLink(btBroadphaseProxy& a, btBroadphaseProxy& b) {
    btBroadphaseProxy* mover = MoverOf(a, b);
    Link* link = mover ? LinkOf(*mover, mover == &a ? b : a) : nullptr;
    return link ? &link->note : nullptr;
}

PairCache::Link* PairCache::LinkOf(const btBroadphaseProxy& mover, const btBroadphaseProxy& still) {
    const auto id = static_cast<size_t>(still.m_uniqueId);
    std::vector<Link>& links = ListOf(mover).links;
    const auto it = std::find_if(links.begin(), links.end(),
                                 [&](const Link& link) { return PairNote::Of(link.note).firstId() == id; });
    return it != links.end() ? &*it : nullptr;
}

void** PairCache::FindNote(btBroadphaseProxy& a, btBroadphaseProxy& b) {
    if (void** link = FindLink(a, b))
        return link;
    btBroadphasePair* pair = findPair(&a, &b);
    return pair ? &pair->m_internalInfo1 : nullptr;
}

// Swaps the last link into its place; a list left empty leaves the list of holders.
void* PairCache::Unlink(PartnerList& mover, Link& link) {
    void* note = link.note;
    link = mover.links.back();
    mover.links.pop_back();
    if (mover.links.empty()) {
        const auto owner = static_cast<size_t>(mover.owner);
        m_LinkOwners[owner] = m_LinkOwners.back();
        m_LinkOwners.pop_back();
        if (owner < m_LinkOwners.size())
            m_Lists[static_cast<size_t>(m_LinkOwners[owner])].owner = static_cast<int>(owner);
        mover.owner = -1;
    }
    return note;
}

// Links the pair if it is a link pair (see IsLinkPair); returns whether it is.
bool PairCache::TryLink(btBroadphaseProxy& a, btBroadphaseProxy& b) {
    btBroadphaseProxy* mover = MoverOf(a, b);
    if (!mover)
        return false;
    btBroadphaseProxy& still = mover == &a ? b : a;
    const auto stillId = static_cast<size_t>(still.m_uniqueId);
    const auto moverId = static_cast<size_t>(mover->m_uniqueId);
    if (!IsLinkPair(still, *mover) || !PairNote::FitsIds(stillId, moverId))
        return false;
    if (LinkOf(*mover, still) || !needsBroadphaseCollision(&a, &b))
        return true;
    Add(ListOf(*mover), &still);
    AddLinkedMover(still, mover);
    PartnerList& list = ListOf(*mover);
    Reserve(list, &PartnerList::links, m_GroupLinkCapacity);
    if (list.links.empty()) {
        list.owner = static_cast<int>(m_LinkOwners.size());
        m_LinkOwners.push_back(mover->m_uniqueId);
    }
    list.links.emplace_back();
    PairNote::Of(nullptr).WithIds(LinkKindOf(still), stillId, moverId).WriteTo(list.links.back().note);
    list.firstDue = list.links.back().due;
    return true;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    if (TryLink(*proxy0, *proxy1))
        return nullptr;
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before) {
        Add(ListOf(*proxy0), proxy1);
        Add(ListOf(*proxy1), proxy0);
        if (m_Classifier)
            m_Classifier->Classify(*pair);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    // What the pair kept (its note) comes back with its removal.
    void* note = nullptr;
    btBroadphaseProxy* mover = MoverOf(*proxy0, *proxy1);
    btBroadphaseProxy* still = mover == proxy0 ? proxy1 : proxy0;
    if (Link* link = mover ? LinkOf(*mover, *still) : nullptr) {
        note = Unlink(ListOf(*mover), *link);
        Erase(ListOf(*mover).partners, still);
        RemoveLinkedMover(*still, mover);
    } else {
        const int before = getNumOverlappingPairs();
        note = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
        if (getNumOverlappingPairs() == before)
            return note;
        Erase(ListOf(*proxy0).partners, proxy1);
        Erase(ListOf(*proxy1).partners, proxy0);
    }
    if (const PairNote parted = PairNote::Of(note); parted.touching() && parted.announced()) {
        const ColliderProxy* a = ProxyOf(&ObjectOf(*proxy0));
        const ColliderProxy* b = ProxyOf(&ObjectOf(*proxy1));
        if (a && b)
            m_Parted.push_back({a->id, b->id, a->generation, b->generation, false});
    }
    return note;
}

// The list starts afresh for the next object to take the proxy. Each partner's list is
// searched for it: the partners, their lists and what the lists hold are fetched first,
// stage by stage, so the searches do not wait on one partner after another.
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    PartnerList& list = Complete(*proxy);
    for (const btBroadphaseProxy* partner : list.partners)
        PrefetchLine(partner);
    for (const btBroadphaseProxy* partner : list.partners)
        PrefetchLine(&ListOf(*partner).partners);
    for (const btBroadphaseProxy* partner : list.partners)
        if (const std::vector<btBroadphaseProxy*>& entries = ListOf(*partner).partners; !entries.empty())
            PrefetchLines(*entries.data(), entries.size() * sizeof(btBroadphaseProxy*));
    while (!list.partners.empty())
        removeOverlappingPair(proxy, list.partners.back(), dispatcher);
    list.leftOut = 0;
}

// The proxy's links become hashed pairs, keeping their state, so that the dispatcher
// works out their kinds as it does for any other pair; with `keepLinkPairs`, links whose
// two sides still make a link pair of the same kind stay as they are.
void PairCache::MakeHashed(btBroadphaseProxy& proxy, bool keepLinkPairs) {
    auto hash = [this](btBroadphaseProxy& mover, btBroadphaseProxy& still, void* note) {
        AcceptAll acceptAll;
        btOverlapFilterCallback* filter = getOverlapFilterCallback();
        setOverlapFilterCallback(&acceptAll);
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(&mover, &still);
        setOverlapFilterCallback(filter);
        PairNote::Of(note).Forgotten().WriteTo(*pair);
    };
    auto stays = [&](const btBroadphaseProxy& still, const btBroadphaseProxy& mover, const Link& link) {
        return keepLinkPairs && IsLinkPair(still, mover) &&
               PairNote::Of(link.note).kind() == LinkKindOf(still);
    };
    // Unlinking moves the last link into the place of the one going, which was looked at.
    // A hashed pair is in both sides' lists: a still side that left the mover out takes it in.
    PartnerList& own = ListOf(proxy);
    for (size_t i = own.links.size(); i-- > 0;)
        if (btBroadphaseProxy& still = *m_ProxyById[PairNote::Of(own.links[i].note).firstId()];
            !stays(still, proxy, own.links[i])) {
            hash(proxy, still, Unlink(own, own.links[i]));
            if (PartnerList& list = ListOf(still); list.leftOut > 0) {
                --list.leftOut;
                Add(list, &proxy);
            }
        }
    if (!IsStill(proxy))
        return;
    for (btBroadphaseProxy* partner : Complete(proxy).partners)
        if (Link* link = LinkOf(*partner, proxy); link && !stays(proxy, *partner, *link))
            hash(*partner, proxy, Unlink(ListOf(*partner), *link));
}

// The pairs start afresh: their algorithms go, and their kinds (see PairNote) are worked
// out again. A link has no algorithm, and its kind is the same while its sides still make
// a link pair; Bullet cleans the pairs of every object it is about to remove, so links are
// kept whenever they can be.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    MakeHashed(*proxy, true);
    for (btBroadphaseProxy* partner : ListOf(*proxy).partners)
        if (btBroadphasePair* pair = findPair(proxy, partner)) {
            cleanOverlappingPair(*pair, dispatcher);
            PairNote::Of(*pair).Forgotten().WriteTo(*pair);
        }
}

// A layer changed: whether each pair is allowed at all is asked again.
void PairCache::ForgetKinds(btBroadphaseProxy& proxy) {
    MakeHashed(proxy, false);
    for (btBroadphaseProxy* partner : ListOf(proxy).partners)
        if (btBroadphasePair* pair = findPair(&proxy, partner))
            PairNote::Of(*pair).Forgotten().WriteTo(*pair);
}

} // namespace hf::physics
