#pragma once

#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hf {
class ProjectSettings;
}

namespace hf::physics {

// The broadphase: one bounding-volume tree per layer and kind (objects with a body, and
// objects without one), searched only across trees whose objects may pair up: layers
// that collide, and never two trees of bodiless objects. A crowd on a layer that ignores
// itself costs no crowd-member pairs at all. Only proxies whose (slightly enlarged)
// volumes moved look for new pairs. A removed proxy keeps its tree leaf, parked out of
// the world's way and passed over by every search, for the next object of the same layer
// and kind, so pooled objects going and coming allocate nothing; a tree short of parked
// leaves makes several at once.
class LayerBroadphase final : public btBroadphaseInterface {
public:
    LayerBroadphase(const ProjectSettings& project, PairCache& pairs);
    ~LayerBroadphase() override;
    LayerBroadphase(const LayerBroadphase&) = delete;
    LayerBroadphase& operator=(const LayerBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &m_Pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &m_Pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // An object leaving the world now will come back for a leaf of this proxy's tree
    // (a pooled object): a leaf stays parked for it, so a population of pooled objects
    // has leaves for all of them once they have all been made, however many are out at
    // once. Returns what Unhold takes when it comes back or is gone for good.
    int Hold(const btBroadphaseProxy& proxy);
    // Ends a hold, if `held` is one, and sets it to none (-1).
    void Unhold(int& held);
    // The proxy's object is a solid that no dynamics moves (a static or kinematic collider
    // that is no trigger). Two such never make a pair: there is nothing to solve and
    // nothing to report, so searches pass them by without asking the cache's rules. Holds
    // until the proxy is destroyed.
    void SetInert(btBroadphaseProxy* proxy);
    // A proxy's object changed layer: it moves to that layer's tree.
    void SetLayer(btBroadphaseProxy* proxy, int collisionFilterGroup, int collisionFilterMask);
    // Calls visit with every live proxy on the layers of `layers` whose volume meets
    // `volume`. Allocates nothing.
    template <class F> void ForEachProxyIn(const btDbvtVolume& volume, std::uint32_t layers, F&& visit);
    // Ray tests (Bullet's ray and sweep queries) look only at the trees of these layers.
    void SetQueryLayers(std::uint32_t layers) { m_QueryLayers = layers; }

private:
    struct Proxy;
    static constexpr int k_Trees = 64; // 32 layers, with and without a body

    Proxy& NewProxy(int tree);
    void MakeParkedProxies(int tree);
    void Park(Proxy& proxy);
    void MarkMoved(Proxy& proxy);
    void FindPartnerTrees();
    void AddPairsOf(Proxy& proxy);
    void RemoveSeparatedPairsOf(Proxy& proxy, btDispatcher* dispatcher);
    static int TreeOf(int collisionFilterGroup, const void* userPtr);
    static int LayerOfTree(int tree) { return tree / 2; }
    static bool OnLayers(int tree, std::uint32_t layers) { return ((layers >> LayerOfTree(tree)) & 1u) != 0; }

    const ProjectSettings& m_Project;
    PairCache& m_Pairs;
    std::array<btDbvt, k_Trees> m_Trees;
    std::array<std::vector<Proxy*>, k_Trees> m_Parked;    // leaves waiting for their next object
    std::array<size_t, k_Trees> m_Held{};                 // objects that will come back for one
    std::array<std::vector<int>, k_Trees> m_PartnerTrees; // trees that may pair with each tree
    std::vector<std::unique_ptr<Proxy>> m_Proxies;
    std::vector<Proxy*> m_Moved; // proxies whose volumes moved since the last search
    std::uint64_t m_PairedMark = 0;
    std::uint32_t m_QueryLayers = ~0u;
    btNodeStack m_Stack;
};

struct LayerBroadphase::Proxy final : CachedProxy {
    btDbvtNode* leaf = nullptr;
    std::uint64_t pairedMark = 0; // the mark of the last search that found it a partner already
    int tree = 0;
    bool parked = false;
    bool moved = false;
    bool fresh = false; // made since the last search: it has no pairs but those the next one meets
    bool inert = false; // see SetInert
};

template <class F>
void LayerBroadphase::ForEachProxyIn(const btDbvtVolume& volume, std::uint32_t layers, F&& visit) {
    struct Collector final : btDbvt::ICollide {
        F& visit;
        const btVector3 min;
        const btVector3 max;
        Collector(F& v, const btDbvtVolume& volume) : visit(v), min(volume.Mins()), max(volume.Maxs()) {}
        void Process(const btDbvtNode* leaf) override {
            // The leaf is larger than the object by the margin: its own bounds decide.
            auto* proxy = static_cast<Proxy*>(leaf->data);
            if (!proxy->parked && TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, min, max))
                visit(static_cast<btBroadphaseProxy&>(*proxy));
        }
    } collector(visit, volume);
    for (int t = 0; t < k_Trees; ++t)
        if (const btDbvt& tree = m_Trees[static_cast<size_t>(t)]; tree.m_root && OnLayers(t, layers))
            tree.collideTVNoStackAlloc(tree.m_root, volume, m_Stack, collector);
}

} // namespace hf::physics
