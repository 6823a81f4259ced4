#include "engine/physics/internal/LayerBroadphase.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GrowthStep.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <algorithm>
#include <bit>
#include <utility>

namespace hf::physics {
namespace {

// Volumes are kept this much larger than the bounds, so an object walking a few steps
// within it changes nothing in its tree and looks for no pairs.
constexpr btScalar k_Margin = 0.5f;
// A volume that has to move reaches this many of the object's last moves ahead, if that is
// no further than k_MaxLead: an agent walking a road changes its tree half as often. Fast
// objects (projectiles) leave any volume within a few steps: theirs would only meet more
// objects on the way.
constexpr btScalar k_LeadMoves = 10.0f;
constexpr btScalar k_MaxLead = 1.0f;

// Parked leaves wait far below the world, each on a spot of its own (see Park).
constexpr btScalar k_ParkingDepth = -1.0e4f;
constexpr btScalar k_ParkingSpacing = 4.0f;

bool HasBody(int tree) {
    return (tree & 1) != 0;
}

// The spots are scattered (by a multiplicative hash of the id) over a square, so leaves
// parked one after another do not line up, which would chain them in the tree too.
btDbvtVolume ParkingSpot(int uniqueId) {
    const std::uint32_t h = static_cast<std::uint32_t>(uniqueId) * 2654435761u;
    const btVector3 spot(static_cast<btScalar>(h >> 22) * k_ParkingSpacing, k_ParkingDepth,
                         static_cast<btScalar>((h >> 12) & 1023u) * k_ParkingSpacing);
    return btDbvtVolume::FromCR(spot, 0.5f);
}

} // namespace

LayerBroadphase::LayerBroadphase(const ProjectSettings& project, PairCache& pairs)
    : m_Project(project), m_Pairs(pairs) {}

LayerBroadphase::~LayerBroadphase() = default;

int LayerBroadphase::TreeOf(int collisionFilterGroup, const void* userPtr) {
    const int layer = std::countr_zero(static_cast<std::uint32_t>(collisionFilterGroup)) & 31;
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    return layer * 2 + (object && !object->isStaticObject() ? 1 : 0);
}

// Parked leaves are kept for the objects that will come back for one (see Hold): a tree
// short of them makes several more.
LayerBroadphase::Proxy& LayerBroadphase::NewProxy(int tree) {
    std::vector<Proxy*>& parked = m_Parked[static_cast<size_t>(tree)];
    if (parked.size() <= m_Held[static_cast<size_t>(tree)])
        MakeParkedProxies(tree);
    Proxy* proxy = parked.back();
    parked.pop_back();
    proxy->parked = false;
    return *proxy;
}

void LayerBroadphase::MakeParkedProxies(int tree) {
    const auto made = static_cast<size_t>(
        std::count_if(m_Proxies.begin(), m_Proxies.end(), [&](const auto& p) { return p->tree == tree; }));
    const size_t count = GrowthStep(made);
    std::vector<Proxy*>& parked = m_Parked[static_cast<size_t>(tree)];
    parked.reserve(made + count);
    m_Proxies.reserve(m_Proxies.size() + count);
    for (size_t i = 0; i < count; ++i) {
        m_Proxies.push_back(std::make_unique<Proxy>());
        Proxy& proxy = *m_Proxies.back();
        proxy.m_uniqueId = static_cast<int>(m_Proxies.size());
        proxy.tree = tree;
        proxy.parked = true;
        proxy.leaf = m_Trees[static_cast<size_t>(tree)].insert(ParkingSpot(proxy.m_uniqueId), &proxy);
        m_Pairs.SetGroup(proxy, tree);
    }
    // Taken from the back: the first made is taken first.
    for (size_t i = 0; i < count; ++i)
        parked.push_back(m_Proxies[m_Proxies.size() - 1 - i].get());
}

int LayerBroadphase::Hold(const btBroadphaseProxy& proxy) {
    const int tree = static_cast<const Proxy&>(proxy).tree;
    ++m_Held[static_cast<size_t>(tree)];
    return tree;
}

void LayerBroadphase::Unhold(int& held) {
    if (held >= 0)
        --m_Held[static_cast<size_t>(std::exchange(held, -1))];
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher*) {
    Proxy& proxy = NewProxy(TreeOf(collisionFilterGroup, userPtr));
    proxy.still = !HasBody(proxy.tree);
    proxy.inert = false;
    proxy.m_clientObject = userPtr;
    proxy.m_collisionFilterGroup = collisionFilterGroup;
    proxy.m_collisionFilterMask = collisionFilterMask;
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(k_Margin, k_Margin, k_Margin));
    m_Trees[static_cast<size_t>(proxy.tree)].update(proxy.leaf, volume);
    proxy.fresh = true;
    MarkMoved(proxy);
    return &proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
    auto& proxy = static_cast<Proxy&>(*base);
    m_Pairs.removeOverlappingPairsContainingProxy(&proxy, dispatcher);
    Park(proxy);
}

// A parked leaf goes out of the way until the next object takes it. Left where their
// objects went, leaves would pile up on one spot (the crowd's goal, or the spot new
// leaves are made on), which the tree can only hold as a chain, walked in full by every
// search and insertion that comes near it.
void LayerBroadphase::Park(Proxy& proxy) {
    btDbvtVolume spot = ParkingSpot(proxy.m_uniqueId);
    m_Trees[static_cast<size_t>(proxy.tree)].update(proxy.leaf, spot);
    proxy.parked = true;
    proxy.m_clientObject = nullptr;
    m_Parked[static_cast<size_t>(proxy.tree)].push_back(&proxy);
}

void LayerBroadphase::MarkMoved(Proxy& proxy) {
    if (!proxy.moved) {
        proxy.moved = true;
        m_Moved.push_back(&proxy);
    }
}

void LayerBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    auto& proxy = static_cast<Proxy&>(*base);
    btVector3 lead = ((aabbMin + aabbMax) - (proxy.m_aabbMin + proxy.m_aabbMax)) * (0.5f * k_LeadMoves);
    if (lead.length2() > k_MaxLead * k_MaxLead)
        lead.setZero();
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (m_Trees[static_cast<size_t>(proxy.tree)].update(proxy.leaf, volume, lead, k_Margin))
        MarkMoved(proxy);
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::SetInert(btBroadphaseProxy* proxy) {
    static_cast<Proxy*>(proxy)->inert = true;
}

void LayerBroadphase::SetLayer(btBroadphaseProxy* base, int collisionFilterGroup, int collisionFilterMask) {
    auto& proxy = static_cast<Proxy&>(*base);
    proxy.m_collisionFilterGroup = collisionFilterGroup;
    proxy.m_collisionFilterMask = collisionFilterMask;
    const int tree = TreeOf(collisionFilterGroup, proxy.m_clientObject);
    if (tree == proxy.tree)
        return;
    const btDbvtVolume volume = proxy.leaf->volume;
    m_Trees[static_cast<size_t>(proxy.tree)].remove(proxy.leaf);
    proxy.tree = tree;
    proxy.leaf = m_Trees[static_cast<size_t>(tree)].insert(volume, &proxy);
    m_Pairs.SetGroup(proxy, tree);
    MarkMoved(proxy);
}

void LayerBroadphase::FindPartnerTrees() {
    for (int t = 0; t < k_Trees; ++t) {
        std::vector<int>& partners = m_PartnerTrees[static_cast<size_t>(t)];
        partners.clear();
        for (int u = 0; u < k_Trees; ++u)
            if (m_Trees[static_cast<size_t>(u)].m_root && (HasBody(t) || HasBody(u)) &&
                m_Project.LayersCollide(LayerOfTree(t), LayerOfTree(u)))
                partners.push_back(u);
    }
}

// A moving proxy meets the partners it holds again and again: they are marked first, so
// only proxies it does not partner yet go to the cache and its filter. (Two moved proxies
// meet twice; the second search finds the pair the first one made.)
void LayerBroadphase::AddPairsOf(Proxy& proxy) {
    struct PairAdder final : btDbvt::ICollide {
        Proxy& self;
        PairCache& pairs;
        std::uint64_t mark;
        PairAdder(Proxy& p, PairCache& c, std::uint64_t m) : self(p), pairs(c), mark(m) {}
        void Process(const btDbvtNode* leaf) override {
            auto* other = static_cast<Proxy*>(leaf->data);
            if (other != &self && !other->parked && other->pairedMark != mark &&
                !(self.inert && other->inert))
                pairs.addOverlappingPair(&self, other);
        }
    } adder(proxy, m_Pairs, ++m_PairedMark);
    for (btBroadphaseProxy* partner : m_Pairs.partnersOf(proxy))
        static_cast<Proxy*>(partner)->pairedMark = adder.mark;
    for (const int t : m_PartnerTrees[static_cast<size_t>(proxy.tree)]) {
        const btDbvt& tree = m_Trees[static_cast<size_t>(t)];
        tree.collideTVNoStackAlloc(tree.m_root, proxy.leaf->volume, m_Stack, adder);
    }
}

// Only a moved proxy can have parted from a partner. Removing a partner moves the last
// one into its place, which was looked at already.
void LayerBroadphase::RemoveSeparatedPairsOf(Proxy& proxy, btDispatcher* dispatcher) {
    const std::vector<btBroadphaseProxy*>& partners = m_Pairs.partnersOf(proxy);
    for (size_t i = partners.size(); i-- > 0;) {
        auto* other = static_cast<Proxy*>(partners[i]);
        if (!Intersect(proxy.leaf->volume, other->leaf->volume))
            m_Pairs.removeOverlappingPair(&proxy, other, dispatcher);
    }
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (m_Moved.empty())
        return;
    FindPartnerTrees();
    // A proxy made since the last search has no pairs but those met in this one, with the
    // volume it has now: none can have parted.
    for (Proxy* proxy : m_Moved)
        if (!proxy->parked) {
            AddPairsOf(*proxy);
            if (!proxy->fresh)
                RemoveSeparatedPairsOf(*proxy, dispatcher);
        }
    for (Proxy* proxy : m_Moved)
        proxy->moved = proxy->fresh = false;
    m_Moved.clear();
    for (btDbvt& tree : m_Trees)
        if (tree.m_root)
            tree.optimizeIncremental(1);
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    // Leaves are larger than their objects by the margin: the object's own bounds, grown
    // by the swept box, are tested as the tree tests its nodes, so only objects the ray or
    // sweep can reach go on to the costlier test of their shapes.
    struct Tester final : btDbvt::ICollide {
        btBroadphaseRayCallback& callback;
        const btVector3& from;
        const btVector3& sweptMin;
        const btVector3& sweptMax;
        Tester(btBroadphaseRayCallback& c, const btVector3& f, const btVector3& lo, const btVector3& hi)
            : callback(c), from(f), sweptMin(lo), sweptMax(hi) {}
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const Proxy*>(leaf->data);
            if (proxy->parked)
                return;
            const btVector3 bounds[2] = {proxy->m_aabbMin - sweptMax, proxy->m_aabbMax - sweptMin};
            btScalar entry = 1.0f;
            if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, entry, 0.0f,
                           callback.m_lambda_max))
                callback.process(proxy);
        }
    } tester(callback, rayFrom, aabbMin, aabbMax);
    for (int t = 0; t < k_Trees; ++t)
        if (const btDbvt& tree = m_Trees[static_cast<size_t>(t)]; tree.m_root && OnLayers(t, m_QueryLayers))
            tree.rayTestInternal(tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse,
                                 callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax, m_Stack, tester);
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    ForEachProxyIn(btDbvtVolume::FromMM(aabbMin, aabbMax), m_QueryLayers,
                   [&](btBroadphaseProxy& proxy) { callback.process(&proxy); });
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    bool any = false;
    for (const btDbvt& tree : m_Trees)
        if (tree.m_root) {
            if (any)
                Merge(bounds, tree.m_root->volume, bounds);
            else
                bounds = tree.m_root->volume;
            any = true;
        }
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

} // namespace hf::physics
