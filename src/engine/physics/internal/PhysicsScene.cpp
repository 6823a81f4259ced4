#include "engine/physics/internal/PhysicsScene.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GrowthStep.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/scene/ChangeClock.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <algorithm>
#include <bit>
#include <cmath>

namespace hf::physics {
namespace {

// Room for this many touching pairs before Bullet's pools fall back on the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16384;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    return info;
}

// Casts clamp "unlimited" here: Bullet's bounds arithmetic overflows near the float limit.
constexpr float k_MaxQueryDistance = 1.0e6f;
// Degenerate boxes (a flat placement grid) keep a sliver of thickness so every query sees them.
constexpr float k_MinExtent = 1.0e-3f;

bool Queryable(const ColliderProxy* proxy, std::uint32_t mask, QueryTriggers triggers) {
    return proxy && ((mask >> proxy->layer) & 1u) && !(proxy->trigger && triggers == QueryTriggers::Ignore);
}

std::unique_ptr<btCollisionShape> CreatePrimitive(const ColliderShape& s) {
    switch (s.kind) {
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(ToBt(glm::max(s.size * 0.5f, Vector3(k_MinExtent))));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, k_MinExtent));
    case ShapeKind::Capsule: {
        const float r = std::max(s.radius, k_MinExtent);
        const float cylinder = std::max(0.0f, s.height - 2.0f * r);
        if (s.direction == 0)
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.direction == 2)
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ShapeKind::Mesh:
        break;
    }
    return std::make_unique<btEmptyShape>();
}

// Ray and sweep callbacks select by layer mask and trigger flag alone.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), m_Mask(mask), m_Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), m_Mask,
                         m_Triggers);
    }
    std::uint32_t m_Mask;
    QueryTriggers m_Triggers;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers triggers)
        : ClosestConvexResultCallback(from, to), m_Mask(mask), m_Triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Queryable(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), m_Mask,
                         m_Triggers);
    }
    std::uint32_t m_Mask;
    QueryTriggers m_Triggers;
};

// Bullet's ray and sweep tests read only the trees of the query's layers meanwhile.
class QueryLayers {
public:
    QueryLayers(LayerBroadphase& broadphase, std::uint32_t layers) : m_Broadphase(broadphase) {
        m_Broadphase.SetQueryLayers(layers);
    }
    ~QueryLayers() { m_Broadphase.SetQueryLayers(Layers::k_All); }
    QueryLayers(const QueryLayers&) = delete;
    QueryLayers& operator=(const QueryLayers&) = delete;

private:
    LayerBroadphase& m_Broadphase;
};

bool SetHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float fraction,
            float length, RaycastHit& hit) {
    const ColliderProxy* proxy = ProxyOf(object);
    if (!proxy)
        return false;
    hit.point = ToVector3(point);
    hit.normal = normal.fuzzyZero() ? Vector3(0.0f) : ToVector3(normal.normalized());
    hit.distance = fraction * length;
    hit.collider = proxy->collider;
    return true;
}

} // namespace

// New broadphase pairs pass only when the two colliders may interact.
class PhysicsScene::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsScene& scene) : m_Scene(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Crowds of moving objects on one layer (agents) overlap each other all the time:
        // the layer rule comes first, from the handles alone, before the colliders are read.
        const int layer0 = std::countr_zero(static_cast<std::uint32_t>(p0->m_collisionFilterGroup));
        const int layer1 = std::countr_zero(static_cast<std::uint32_t>(p1->m_collisionFilterGroup));
        if (!m_Scene.m_Project.LayersCollide(layer0, layer1))
            return false;
        const ColliderProxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ColliderProxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && m_Scene.PairAllowed(*a, *b);
    }

private:
    const PhysicsScene& m_Scene;
};

// Asked again before continuous sweeps, and for held pairs whenever the rules change, so
// layer changes and ignored pairs take effect on pairs the broadphase already holds.
class PhysicsScene::Dispatcher final : public btCollisionDispatcher, public PairCache::Classifier {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsScene& scene)
        : btCollisionDispatcher(configuration), m_Scene(scene) {
        setNearCallback(&Dispatcher::NearCallback);
    }
    // A new pair is classified as the cache makes it, in the step its test first reads the
    // kind, so with the same rules; pairs that forgot their kinds are classified when tested.
    void Classify(btBroadphasePair& pair) override {
        const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const auto id0 = static_cast<size_t>(pair.m_pProxy0->m_uniqueId);
        const auto id1 = static_cast<size_t>(pair.m_pProxy1->m_uniqueId);
        const PairNote before = PairNote::Of(pair);
        PairNote note = before.Classified(Kind::Rejected);
        if (needsCollision(&a, &b)) {
            if (!IsSensorPair(a, b))
                note = before.Classified(Kind::General);
            else if (IsSphere(a) && IsSphere(b) && PairNote::FitsIds(id0, id1))
                note = before.WithIds(Kind::TwoSpheres, id0, id1);
            else
                note = before.Classified(Kind::Sensor);
        }
        note.WriteTo(pair);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const ColliderProxy* pa = ProxyOf(a);
        const ColliderProxy* pb = ProxyOf(b);
        // Colliders without a dynamic body rest as far as Bullet knows (it leaves their
        // bounds to us), so Bullet's own rule, that a resting pair needs no test, is not asked.
        return pa && pb && m_Scene.PairAllowed(*pa, *pb);
    }
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher*) override {
        m_SensorChanges.clear();
        // Near callbacks add and remove no pairs, so the array is read straight through.
        btBroadphasePairArray& array = pairs->getOverlappingPairArray();
        constexpr int k_Ahead = 8;
        for (int i = 0; i < array.size(); ++i) {
            if (i + k_Ahead < array.size())
                Prefetch(array[i + k_Ahead]);
            NearCallback(array[i], *this, info);
        }
        // The links (see PairCache): each moving sphere against the still colliders it is
        // linked to, those due for a test: a link is due again once the mover has
        // travelled as far as its test's answer allowed (see Clearance).
        const std::vector<PlacedCollider>& placed = m_Scene.m_Placed;
        const bool stale = m_Scene.m_LinksStale;
        m_Scene.m_Pairs->ForEachLinkList(
            [&](int mover, std::vector<PairCache::Link>& links) {
                const PlacedCollider& sphere = placed[static_cast<size_t>(mover)];
                double first = std::numeric_limits<double>::infinity();
                for (PairCache::Link& link : links) {
                    if (!stale && link.due > sphere.travelled) {
                        first = std::min(first, link.due);
                        continue;
                    }
                    const PairNote note = PairNote::Of(link.note);
                    const PlacedCollider& still = placed[note.firstId()];
                    link.due = sphere.travelled + (note.kind() == Kind::TwoSpheres
                                                       ? TestSpheres(still, sphere, link.note)
                                                       : TestOnShape(still, sphere, link.note));
                    first = std::min(first, link.due);
                }
                return first;
            },
            [&](int mover, double firstDue) {
                return stale || firstDue <= placed[static_cast<size_t>(mover)].travelled;
            },
            [&](int mover) { PrefetchLine(&placed[static_cast<size_t>(mover)]); });
    }
    const std::vector<SensorChange>& sensorChanges() const { return m_SensorChanges; }

private:
    using Kind = PairNote::Kind;

    // What the pair's test will read: two placed spheres, or both broadphase proxies.
    void Prefetch(const btBroadphasePair& pair) const {
        if (const PairNote note = PairNote::Of(pair); note.kind() == Kind::TwoSpheres) {
            PrefetchLine(&m_Scene.m_Placed[note.firstId()]);
            PrefetchLine(&m_Scene.m_Placed[note.secondId()]);
        } else {
            PrefetchLines(*pair.m_pProxy0);
            PrefetchLines(*pair.m_pProxy1);
        }
    }

    // The broadphase pairs objects whose enlarged volumes meet. A pair is classified when
    // the cache makes it, or in its next test once it has forgotten its kind. Two spheres
    // are tested from the placed colliders alone, whether their bounds meet or not. For
    // any other pair whose bounds do not meet, the shape test is skipped and its contacts
    // are dropped as the test would drop them, so a trigger still hears of the exit.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base,
                             const btDispatcherInfo& info) {
        auto& dispatcher = static_cast<Dispatcher&>(base);
        const btBroadphaseProxy& a = *pair.m_pProxy0;
        const btBroadphaseProxy& b = *pair.m_pProxy1;
        PairNote note = PairNote::Of(pair);
        if (note.kind() == Kind::Unknown) {
            dispatcher.Classify(pair);
            note = PairNote::Of(pair);
        }
        if (note.kind() == Kind::TwoSpheres) {
            dispatcher.TestSpheres(pair, note);
            return;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
        if (!TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
            dispatcher.Sense(pair, note, false, *objectA, *objectB);
            dispatcher.ClearContacts(pair);
            return;
        }
        if (note.kind() == Kind::Sensor) {
            dispatcher.Sense(pair, note, dispatcher.SphereOverlaps(*objectA, *objectB), *objectA, *objectB);
            return;
        }
        // No sensor pair, or no longer one (its layer or shape changed while it touched).
        dispatcher.Sense(pair, note, false, *objectA, *objectB);
        if (note.kind() == Kind::Rejected)
            return; // what its manifold may still hold is not read
        defaultNearCallback(pair, base, info);
    }

    // The objects' colliders are looked up only when the pair's state changes.
    void Sense(btBroadphasePair& pair, PairNote note, bool touching, const btCollisionObject& a,
               const btCollisionObject& b) {
        if (note.touching() != touching)
            Sense(pair.m_internalInfo1, note, touching, ProxyOf(&a), ProxyOf(&b));
    }
    // A sensor pair that starts or stops touching is listed; a stop only after its enter
    // was delivered.
    void Sense(void*& slot, PairNote note, bool touching, const ColliderProxy* a, const ColliderProxy* b) {
        if (note.touching() == touching)
            return;
        note.Touched(touching).WriteTo(slot);
        if (a && b && (touching || note.announced()))
            m_SensorChanges.push_back({a->id, b->id, a->generation, b->generation, touching});
    }

    // A sensor pair needs no contact points, only whether it overlaps: that is decided
    // here, exactly as Bullet's tests of these shapes would, and Bullet keeps no collision
    // algorithm or manifold for the pair. Two spheres are tested by their broadphase
    // proxies' ids, from the list of placed colliders alone.
    void TestSpheres(btBroadphasePair& pair, PairNote note) {
        TestSpheres(m_Scene.m_Placed[note.firstId()], m_Scene.m_Placed[note.secondId()],
                    pair.m_internalInfo1);
    }
    // The tests below return how far the moving side can go before their answer can change
    // (the still side stays put): a gap of the test, less a margin well beyond the rounding
    // of the test at this scale and of the distances travelled.
    static double Clearance(double gap, double scale) {
        constexpr double k_Margin = 1.0e-3, k_RelativeMargin = 1.0e-5;
        return std::max(gap - (k_Margin + k_RelativeMargin * scale), 0.0);
    }
    // The gap is between the spheres' distance and their reach.
    double TestSpheres(const PlacedCollider& sa, const PlacedCollider& sb, void*& slot) {
        const PairNote note = PairNote::Of(slot);
        const btScalar distance = (sa.center - sb.center).length();
        const btScalar reach = sa.radius + sb.radius;
        const bool touching = distance <= reach;
        if (touching != note.touching())
            Sense(slot, note, touching, m_Scene.ProxyById(sa.colliderId), m_Scene.ProxyById(sb.colliderId));
        return Clearance(std::abs(static_cast<double>(distance) - reach),
                         static_cast<double>(distance) + reach);
    }
    // A still box or capsule, read where its collider is; the sphere from its placing. As
    // for a hashed pair, the shapes are tested only when their bounds meet (see
    // SphereTouches). The gap is between the shape's distance from the sphere's centre and
    // the radius, or, while the bounds are apart, the widest gap between them on one axis.
    double TestOnShape(const PlacedCollider& shape, const PlacedCollider& sphere, void*& slot) {
        const PairNote note = PairNote::Of(slot);
        const ColliderProxy* still = m_Scene.ProxyById(shape.colliderId);
        const btBroadphaseProxy& bounds = *still->collisionObject->getBroadphaseHandle();
        const btScalar radius = sphere.radius;
        const btVector3 reach(radius, radius, radius);
        const btVector3 low = sphere.center - reach;
        const btVector3 high = sphere.center + reach;
        // The closest point is worked out in world coordinates: their size scales its rounding.
        const btVector3 extent = sphere.center.absolute();
        const auto scale = static_cast<double>(extent[extent.maxAxis()]);
        bool touching = false;
        double clearance = 0.0;
        if (TestAabbAgainstAabb2(low, high, bounds.m_aabbMin, bounds.m_aabbMax)) {
            const float distanceSq = m_Scene.SquaredDistance(*still, ToVector3(sphere.center));
            touching = distanceSq <= radius * radius;
            const double distance = std::sqrt(static_cast<double>(distanceSq));
            clearance = Clearance(std::abs(distance - radius), scale + distance + radius);
        } else {
            btVector3 apart = bounds.m_aabbMin - high;
            apart.setMax(low - bounds.m_aabbMax);
            clearance = Clearance(static_cast<double>(apart[apart.maxAxis()]), scale + radius);
        }
        if (touching != note.touching())
            Sense(slot, note, touching, still, m_Scene.ProxyById(sphere.colliderId));
        return clearance;
    }
    bool SphereOverlaps(const btCollisionObject& a, const btCollisionObject& b) const {
        const btCollisionObject& sphere = IsSphere(a) ? a : b;
        const btCollisionObject& other = IsSphere(a) ? b : a;
        const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
        return m_Scene.SphereTouches(*ProxyOf(&other), ToVector3(sphere.getWorldTransform().getOrigin()),
                                     radius);
    }

    // A pair left untested drops its contacts as the test would, so a trigger still
    // hears of the exit.
    void ClearContacts(btBroadphasePair& pair) {
        if (!pair.m_algorithm)
            return;
        m_Manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(m_Manifolds);
        for (int i = 0; i < m_Manifolds.size(); ++i)
            m_Manifolds[i]->clearManifold();
    }

    const PhysicsScene& m_Scene;
    btManifoldArray m_Manifolds;
    std::vector<SensorChange> m_SensorChanges;
};

PhysicsScene::PhysicsScene(const ProjectSettings& project)
    : m_Project(project), m_Configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      m_Dispatcher(std::make_unique<Dispatcher>(m_Configuration.get(), *this)),
      m_Pairs(std::make_unique<PairCache>()),
      m_Broadphase(std::make_unique<LayerBroadphase>(project, *m_Pairs)),
      m_Filter(std::make_unique<PairFilter>(*this)),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<DynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                              m_Configuration.get(), *m_Pairs)) {
    m_Pairs->setOverlapFilterCallback(m_Filter.get());
    m_Pairs->SetClassifier(m_Dispatcher.get());
    // Bullet refreshes the bounds of dynamic bodies only; the others are refreshed once,
    // when their transforms move (see Place).
    m_World->setForceUpdateAllAabbs(false);
    m_World->setGravity(ToBt(m_Gravity));
}

PhysicsScene::~PhysicsScene() {
    // Scenes unload before the systems go, so normally nothing is left; whatever is, is
    // let go without notifications.
    for (auto& p : m_Proxies) {
        if (p->collider) {
            if (p->object)
                m_World->removeCollisionObject(p->object.get());
            p->collider->m_Proxy = nullptr;
        }
    }
    for (auto& state : m_Bodies) {
        if (state->body)
            m_World->removeRigidBody(state->body.get());
        state->rigidbody->m_State = nullptr;
    }
}

btCollisionDispatcher& PhysicsScene::dispatcher() {
    return *m_Dispatcher;
}

const std::vector<SensorChange>& PhysicsScene::sensorChanges() const {
    return m_Dispatcher->sensorChanges();
}

std::vector<SensorChange>& PhysicsScene::partedSensors() {
    return m_Pairs->partedSensors();
}

void** PhysicsScene::FindNote(const ColliderProxy& a, const ColliderProxy& b) const {
    return m_Pairs->FindNote(*a.collisionObject->getBroadphaseHandle(),
                             *b.collisionObject->getBroadphaseHandle());
}

int PhysicsScene::FilterGroup(int layer) const {
    return static_cast<int>(1u << layer);
}
int PhysicsScene::FilterMask(int layer) const {
    return static_cast<int>(m_Project.collisionMask(layer));
}

// ---- rules ------------------------------------------------------------------------

bool PhysicsScene::PairAllowed(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b || (a.body && a.body == b.body))
        return false;
    // Each object has one transform: colliders sharing it share the object.
    if (a.transform == b.transform)
        return false;
    if (!m_Project.LayersCollide(a.layer, b.layer))
        return false;
    if (!m_Ignored.empty() && IsIgnored(*a.collider, *b.collider))
        return false;
    if (a.trigger || b.trigger)
        return a.body || b.body;
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

PhysicsScene::ColliderPair PhysicsScene::Ordered(const Collider& a, const Collider& b) {
    return std::less<const Collider*>()(&a, &b) ? ColliderPair{&a, &b} : ColliderPair{&b, &a};
}

bool PhysicsScene::IsIgnored(const Collider& a, const Collider& b) const {
    return std::binary_search(m_Ignored.begin(), m_Ignored.end(), Ordered(a, b));
}

void PhysicsScene::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    const ColliderPair pair = Ordered(a, b);
    auto it = std::lower_bound(m_Ignored.begin(), m_Ignored.end(), pair);
    const bool present = it != m_Ignored.end() && *it == pair;
    if (ignore == present)
        return;
    ColliderProxy* pa = a.m_Proxy;
    ColliderProxy* pb = b.m_Proxy;
    btOverlappingPairCache* cache = m_Broadphase->getOverlappingPairCache();
    if (ignore) {
        m_Ignored.insert(it, pair);
        if (pa && pb) {
            m_Contacts.RemovePair(*pa, *pb);
            cache->removeOverlappingPair(pa->collisionObject->getBroadphaseHandle(),
                                         pb->collisionObject->getBroadphaseHandle(), m_Dispatcher.get());
        }
        return;
    }
    m_Ignored.erase(it);
    // The broadphase only offers pairs when their bounds start to overlap, so a pair
    // that overlaps already is handed back to it directly.
    if (pa && pb) {
        btBroadphaseProxy* ha = pa->collisionObject->getBroadphaseHandle();
        btBroadphaseProxy* hb = pb->collisionObject->getBroadphaseHandle();
        if (TestAabbAgainstAabb2(ha->m_aabbMin, ha->m_aabbMax, hb->m_aabbMin, hb->m_aabbMax) &&
            cache->needsBroadphaseCollision(ha, hb))
            cache->addOverlappingPair(ha, hb);
    }
}

void PhysicsScene::Forget(Collider& collider) {
    std::erase_if(m_Ignored,
                  [&](const ColliderPair& p) { return p.first == &collider || p.second == &collider; });
    Release(collider);
}

// ---- registration ------------------------------------------------------------------

RigidbodyState* PhysicsScene::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>(); body && body->m_State)
            return body->m_State;
    return nullptr;
}

// Free slots are kept for the colliders waiting to come back (pooled ones), so slots
// follow the colliders there are, not the most that were registered at once; when short,
// several are made, and the first made is taken first.
ColliderProxy& PhysicsScene::FreeSlot() {
    if (m_FreeIds.size() <= m_Waiting) {
        const size_t count = GrowthStep(m_Proxies.size());
        m_Proxies.reserve(m_Proxies.size() + count);
        m_FreeIds.reserve(m_Proxies.size() + count);
        for (size_t i = 0; i < count; ++i) {
            m_Proxies.push_back(std::make_unique<ColliderProxy>());
            m_Proxies.back()->id = static_cast<std::uint32_t>(m_Proxies.size() - 1);
        }
        for (size_t i = 0; i < count; ++i)
            m_FreeIds.push_back(static_cast<std::uint32_t>(m_Proxies.size() - 1 - i));
        // Bullet's list of the world's objects makes room for them too.
        m_World->getCollisionObjectArray().reserve(static_cast<int>(m_Proxies.size() + m_Bodies.size()));
    }
    const std::uint32_t id = m_FreeIds.back();
    m_FreeIds.pop_back();
    return *m_Proxies[id];
}

void PhysicsScene::Keep(ColliderProxy& p, Collider& collider) {
    std::unique_ptr<ColliderGeometry> kept;
    if (m_SpareGeometry.empty()) {
        kept = std::make_unique<ColliderGeometry>();
    } else {
        kept = std::move(m_SpareGeometry.back());
        m_SpareGeometry.pop_back();
    }
    *kept = std::move(static_cast<ColliderGeometry&>(p));
    collider.m_KeptGeometry = std::move(kept);
    ++m_Waiting;
}

void PhysicsScene::Release(Collider& collider) {
    if (std::unique_ptr<ColliderGeometry>& kept = collider.m_KeptGeometry) {
        --m_Waiting;
        m_Broadphase->Unhold(kept->heldLeaf);
        *kept = ColliderGeometry();
        m_SpareGeometry.push_back(std::move(kept));
    }
}

void PhysicsScene::Register(Collider& collider) {
    if (collider.m_Proxy)
        return;
    std::unique_ptr<ColliderGeometry>& kept = collider.m_KeptGeometry;
    if (kept)
        --m_Waiting;
    ColliderProxy& p = FreeSlot();
    // A collider that was registered before brings back its collision object and shape.
    if (kept) {
        static_cast<ColliderGeometry&>(p) = std::move(*kept);
        m_SpareGeometry.push_back(std::move(kept));
        m_Broadphase->Unhold(p.heldLeaf);
    }
    const Vector3 scale = collider.transform().lossyScale();
    const bool shapeKept = p.bulletShape && p.shapeVersion == collider.shapeVersion() && p.scale == scale;
    p.collider = &collider;
    p.transform = &collider.transform();
    p.body = FindBody(collider);
    p.trigger = collider.isTrigger();
    p.layer = collider.sceneObject().layer();
    p.scale = scale;
    p.drivesBody = false;
    if (!shapeKept)
        RebuildShape(p);

    RigidbodyState* body = p.body;
    if (body && body->body && !body->driver && !p.trigger && p.shape.kind != ShapeKind::Mesh &&
        &body->rigidbody->sceneObject() == &collider.sceneObject()) {
        p.drivesBody = true;
        body->driver = &p;
        p.collisionObject = body->body.get();
        SetDriverShape(*body, *p.bulletShape, &p);
    } else {
        if (!p.object)
            p.object = std::make_unique<btCollisionObject>();
        p.collisionObject = p.object.get();
        p.object->setCollisionShape(p.bulletShape.get());
        p.object->setUserPointer(&p);
        int flags = p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(flags);
        // Not simulated by Bullet: resting, so its step leaves their bounds to Place.
        p.object->forceActivationState(ISLAND_SLEEPING);
        AddToWorld(p);
    }
    collider.m_Proxy = &p;
}

void PhysicsScene::AddToWorld(ColliderProxy& p) {
    p.poseVersion = ~0ull;
    Place(p);
    m_World->addCollisionObject(p.object.get(), FilterGroup(p.layer), FilterMask(p.layer));
    // Two solids that no dynamics moves never pair, whatever their layers (see PairAllowed).
    if (!p.trigger && (!p.body || p.body->kinematic))
        m_Broadphase->SetInert(p.object->getBroadphaseHandle());
    Publish(p);
}

void PhysicsScene::Unregister(ColliderProxy& p) {
    const std::uint32_t generation = p.generation;
    m_Contacts.RemoveCollider(p); // may run hooks; the proxy stays valid throughout
    if (p.generation != generation)
        return; // a hook unregistered it meanwhile
    if (p.drivesBody) {
        p.body->driver = nullptr;
        SetDriverShape(*p.body, p.body->emptyShape, nullptr);
    } else {
        p.heldLeaf = m_Broadphase->Hold(*p.object->getBroadphaseHandle());
        m_World->removeCollisionObject(p.object.get());
    }
    // The collision object and shape wait with the collider until it comes back.
    Keep(p, *p.collider);
    p.collider->m_Proxy = nullptr;
    p.collider = nullptr;
    p.transform = nullptr;
    p.body = nullptr;
    p.collisionObject = nullptr;
    ++p.generation;
    m_FreeIds.push_back(p.id);
}

// The body stays in the world, so a pooled body's collider coming and going costs no
// broadphase removal and insertion: its pairs start afresh for the new shape, and its
// bounds and layer follow the collider that drives it.
void PhysicsScene::SetDriverShape(RigidbodyState& state, btCollisionShape& shape, void* userPointer) {
    btRigidBody& body = *state.body;
    body.setCollisionShape(&shape);
    body.setUserPointer(userPointer);
    ApplyBodySettings(state);
    btBroadphaseProxy* handle = body.getBroadphaseHandle();
    m_Pairs->cleanProxyFromPairs(handle, m_Dispatcher.get());
    if (!state.driver) {
        m_World->updateSingleAabb(&body);
        return;
    }
    const int layer = state.rigidbody->sceneObject().layer();
    if (handle->m_collisionFilterGroup != FilterGroup(layer))
        m_Broadphase->SetLayer(handle, FilterGroup(layer), FilterMask(layer));
    state.driver->poseVersion = ~0ull;
    Place(*state.driver);
}

RigidbodyState* PhysicsScene::Attach(Rigidbody& rigidbody) {
    // Pooled objects attach and detach every life: a rigidbody brings back its own state.
    std::unique_ptr<RigidbodyState> state = std::move(rigidbody.m_KeptState);
    if (!state && !m_FreeBodies.empty()) {
        state = std::move(m_FreeBodies.back());
        m_FreeBodies.pop_back();
    }
    if (!state)
        state = std::make_unique<RigidbodyState>();
    m_Broadphase->Unhold(state->heldLeaf);
    state->rigidbody = &rigidbody;
    state->kinematic = rigidbody.isKinematic();
    RigidbodyState* s = state.get();
    if (state->kinematic && state->body)
        m_SpareBodies.push_back(std::move(state->body));
    if (!state->kinematic) {
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &state->emptyShape);
        if (!state->body && !m_SpareBodies.empty()) {
            state->body = std::move(m_SpareBodies.back());
            m_SpareBodies.pop_back();
        }
        if (state->body) {
            // A body used before is made anew in its own storage.
            state->body->~btRigidBody();
            new (state->body.get()) btRigidBody(info);
        } else {
            state->body = std::make_unique<btRigidBody>(info);
        }
        const Transform& t = rigidbody.transform();
        state->body->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(t.position())));
        state->body->forceActivationState(DISABLE_DEACTIVATION);
        state->body->setLinearVelocity(ToBt(rigidbody.m_Velocity));
        state->body->setAngularVelocity(ToBt(rigidbody.m_AngularVelocity));
        ApplyBodySettings(*state);
        const int layer = rigidbody.sceneObject().layer();
        m_World->addRigidBody(state->body.get(), FilterGroup(layer), FilterMask(layer));
    }
    s->index = m_Bodies.size();
    m_BodyIsSimulated.push_back(s->body != nullptr);
    m_Bodies.push_back(std::move(state));
    rigidbody.m_State = s;
    ReregisterColliders(nullptr, &rigidbody.sceneObject());
    return s;
}

void PhysicsScene::Detach(RigidbodyState& state) {
    Rigidbody& rigidbody = *state.rigidbody;
    if (state.body) {
        rigidbody.m_Velocity = ToVector3(state.body->getLinearVelocity());
        rigidbody.m_AngularVelocity = ToVector3(state.body->getAngularVelocity());
    }
    ReregisterColliders(&state, nullptr);
    if (state.body) {
        state.heldLeaf = m_Broadphase->Hold(*state.body->getBroadphaseHandle());
        m_World->removeRigidBody(state.body.get());
    }
    rigidbody.m_State = nullptr;
    std::unique_ptr<RigidbodyState> kept = std::move(m_Bodies[state.index]);
    if (state.index + 1 < m_Bodies.size()) {
        m_Bodies[state.index] = std::move(m_Bodies.back());
        m_Bodies[state.index]->index = state.index;
        m_BodyIsSimulated[state.index] = m_BodyIsSimulated.back();
    }
    m_Bodies.pop_back();
    m_BodyIsSimulated.pop_back();
    kept->rigidbody = nullptr;
    kept->driver = nullptr;
    rigidbody.m_KeptState = std::move(kept);
}

void PhysicsScene::Forget(Rigidbody& rigidbody) {
    std::unique_ptr<RigidbodyState> state = std::move(rigidbody.m_KeptState);
    if (!state)
        return;
    m_Broadphase->Unhold(state->heldLeaf);
    if (state->body)
        m_SpareBodies.push_back(std::move(state->body));
    m_FreeBodies.push_back(std::move(state));
}

// Colliders change body when one appears or goes away: they leave and join again.
void PhysicsScene::ReregisterColliders(RigidbodyState* onlyOf, SceneObject* subtree) {
    std::vector<Collider*>& colliders = m_ReregisterScratch;
    const size_t start = colliders.size();
    // A body's colliders all lie below it.
    (onlyOf ? onlyOf->rigidbody->sceneObject() : *subtree).ForEachInSubtree([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider*>(c.get());
                collider && collider->m_Proxy && (!onlyOf || collider->m_Proxy->body == onlyOf))
                colliders.push_back(collider);
    });
    const size_t end = colliders.size();
    for (size_t i = start; i < end; ++i)
        if (Collider* c = colliders[i]; c->m_Proxy)
            Unregister(*c->m_Proxy);
    if (onlyOf)
        onlyOf->rigidbody->m_State = nullptr; // the colliders must not find the leaving body again
    for (size_t i = start; i < end; ++i)
        if (Collider* c = colliders[i]; c->IsAlive() && c->isActiveAndEnabled() && !c->m_Proxy)
            Register(*c);
    if (onlyOf)
        onlyOf->rigidbody->m_State = onlyOf;
    colliders.resize(start);
}

void PhysicsScene::ApplyBodySettings(RigidbodyState& state) {
    if (!state.body)
        return;
    const Rigidbody& settings = *state.rigidbody;
    btRigidBody& body = *state.body;
    const float mass = std::max(settings.mass(), 1.0e-4f);
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Drag is a rate per second; Bullet wants the fraction of velocity lost per second.
    auto damping = [](float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); };
    body.setDamping(damping(settings.drag()), damping(settings.angularDrag()));
    if (settings.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(m_Gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const float inner = state.driver ? state.driver->shape.InnerRadius() : 0.0f;
    if (settings.collisionDetectionMode() == CollisionDetectionMode::Continuous && inner > 0.0f) {
        // Sweep a sphere a little smaller than the shape whenever a step moves it more
        // than its inner radius: a shorter step cannot carry it through anything (that
        // takes over twice the radius), so only fast bodies pay.
        body.setCcdMotionThreshold(inner);
        body.setCcdSweptSphereRadius(inner * 0.9f);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
}

// ---- synchronisation -------------------------------------------------------------------

void PhysicsScene::RebuildShape(ColliderProxy& p) {
    m_LinksStale = true;
    const ColliderShape local = p.collider->shape();
    p.shapeVersion = p.collider->shapeVersion();
    p.shape = local.Scaled(p.scale);
    std::unique_ptr<btCollisionShape> shape;
    if (p.shape.kind == ShapeKind::Mesh) {
        p.meshVertices.assign(local.vertices.begin(), local.vertices.end());
        for (Vector3& v : p.meshVertices)
            v *= p.shape.meshScale;
        p.meshTriangles.assign(local.triangles.begin(), local.triangles.end());
        p.shape.vertices = p.meshVertices;
        p.shape.triangles = p.meshTriangles;
        p.shape.meshScale = Vector3(1.0f);
        p.bulletVertices.clear();
        for (const Vector3& v : p.meshVertices)
            p.bulletVertices.insert(p.bulletVertices.end(), {v.x, v.y, v.z});
        std::unique_ptr<btTriangleIndexVertexArray> mesh;
        if (!p.meshTriangles.empty()) {
            mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(p.meshTriangles.size() / 3), p.meshTriangles.data(),
                3 * sizeof(std::int32_t), static_cast<int>(p.meshVertices.size()), p.bulletVertices.data(),
                3 * sizeof(btScalar));
            shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        } else {
            shape = std::make_unique<btEmptyShape>();
        }
        std::swap(p.mesh, mesh);
        if (p.collisionObject)
            p.collisionObject->setCollisionShape(shape.get());
        std::swap(p.bulletShape, shape);
        p.sphereRadius = -1.0f;
    } else {
        shape = CreatePrimitive(p.shape);
        p.sphereRadius =
            p.shape.kind == ShapeKind::Sphere ? static_cast<const btSphereShape&>(*shape).getRadius() : -1.0f;
        if (p.collisionObject)
            p.collisionObject->setCollisionShape(shape.get());
        std::swap(p.bulletShape, shape);
    }
    if (!p.collisionObject)
        return;
    // Contacts computed for the old shape are stale.
    m_Broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p.collisionObject->getBroadphaseHandle(),
                                                                 m_Dispatcher.get());
    if (p.drivesBody)
        ApplyBodySettings(*p.body);
    p.poseVersion = ~0ull;
}

void PhysicsScene::Place(ColliderProxy& p) {
    const Transform& t = *p.transform;
    if (t.poseVersion() == p.poseVersion)
        return;
    if (!p.body) // still: its links were tested where it was
        m_LinksStale = true;
    const Quaternion rotation = t.rotation();
    const btTransform pose(ToBt(rotation), ToBt(t.position() + rotation * p.shape.center));
    // Written in place: Bullet's setter also counts up a revision nothing here reads, which
    // lies apart from the pose and cost every placed collider another line of memory.
    p.collisionObject->getWorldTransform() = pose;
    if (p.drivesBody)
        p.body->body->setInterpolationWorldTransform(pose);
    if (btBroadphaseProxy* handle = p.collisionObject->getBroadphaseHandle()) {
        Bound(p, *handle);
        Publish(p);
    }
    p.poseVersion = t.poseVersion();
}

// Most colliders are spheres that drive no body, the crowd's agents among them. Their
// bounds are worked out here as Bullet would (the sphere grown by the contact threshold),
// without reading the shape and calling through it. The rest, and a sphere large enough
// for Bullet's check on runaway bounds, take Bullet's own way.
void PhysicsScene::Bound(ColliderProxy& p, btBroadphaseProxy& handle) {
    constexpr btScalar k_RunawayRadius = 1.0e5f;
    const btScalar r = p.sphereRadius;
    if (p.drivesBody || r < 0.0f || r > k_RunawayRadius) {
        m_World->updateSingleAabb(p.collisionObject);
        return;
    }
    const btVector3& center = p.collisionObject->getWorldTransform().getOrigin();
    const btVector3 extent(r, r, r);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    m_Broadphase->setAabb(&handle, (center - extent) - threshold, (center + extent) + threshold,
                          m_Dispatcher.get());
}

void PhysicsScene::Publish(const ColliderProxy& p) {
    const auto id = static_cast<size_t>(p.collisionObject->getBroadphaseHandle()->m_uniqueId);
    if (id >= m_Placed.size())
        m_Placed.resize(id + 1);
    PlacedCollider& placed = m_Placed[id];
    const btVector3& center = p.collisionObject->getWorldTransform().getOrigin();
    const btScalar radius = std::max(p.sphereRadius, 0.0f);
    placed.travelled += static_cast<double>((center - placed.center).length());
    placed.center = center;
    placed.radius = radius;
    placed.colliderId = p.id;
}

namespace {
// Following every collider's pose waits on a chain of loads for each: its proxy, its
// transform, its collision object, its broadphase proxy. Fetching them a few colliders
// ahead overlaps the waits.
void PrefetchProxy(const ColliderProxy& p) {
    PrefetchLine(&p.scale);
    PrefetchLine(&p.shape.center);
    PrefetchLine(&p.collider);
    PrefetchLine(&p.collisionObject);
}
void PrefetchPlacement(const ColliderProxy& p) {
    if (p.transform)
        PrefetchLines(*p.transform, 192); // its local pose, stamps and world cache
    if (const btCollisionObject* object = p.collisionObject) {
        // Bullet keeps the pose in the object's first 72 bytes and its handle and shape at
        // 192. Bullet's members are out of reach, hence the offsets; had its layout moved,
        // only a fetch is wasted.
        const auto* bytes = reinterpret_cast<const char*>(object);
        PrefetchLine(bytes);
        PrefetchLine(bytes + 64);
        PrefetchLine(bytes + 192);
    }
}
void PrefetchBounds(const ColliderProxy& p) {
    if (const btCollisionObject* object = p.collisionObject)
        PrefetchLine(object->getBroadphaseHandle());
}
} // namespace

void PhysicsScene::Sync() {
    // Queries come in hundreds a frame, mostly with nothing moved since the last one or
    // with a few objects moved: then only those and what lies below them are looked at.
    if (ChangeClock::Now() == m_SyncedAt)
        return;
    m_SyncedAt = ChangeClock::Now();
    if (ChangeClock::Complete(m_ChangeList)) {
        for (SceneObject* changed : ChangeClock::Changed())
            if (changed)
                changed->ForEachInSubtree([this](SceneObject& o) {
                    for (const auto& c : o.components())
                        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->m_Proxy)
                            Sync(*collider->m_Proxy);
                });
    } else {
        // Too much moved to list. Layers and shapes change rarely: unless one has since the
        // last look, each collider is only brought to its pose, without reading the
        // collider or its object.
        const bool settled = ChangeClock::SettingsChangedAt() <= m_SettingsSeenAt;
        constexpr size_t k_ProxyAhead = 8, k_PlacementAhead = 4, k_BoundsAhead = 2;
        const size_t count = m_Proxies.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + k_ProxyAhead < count)
                PrefetchProxy(*m_Proxies[i + k_ProxyAhead]);
            if (i + k_PlacementAhead < count)
                PrefetchPlacement(*m_Proxies[i + k_PlacementAhead]);
            if (i + k_BoundsAhead < count)
                PrefetchBounds(*m_Proxies[i + k_BoundsAhead]);
            ColliderProxy& slot = *m_Proxies[i];
            if (slot.collider) {
                if (settled)
                    Follow(slot);
                else
                    Sync(slot);
            }
        }
    }
    m_SettingsSeenAt = ChangeClock::Now();
    m_ChangeList = ChangeClock::Restart();
}

void PhysicsScene::Sync(ColliderProxy& p) {
    if (const int layer = p.collider->sceneObject().layer(); layer != p.layer) {
        p.layer = layer;
        btBroadphaseProxy* handle = p.collisionObject->getBroadphaseHandle();
        m_Broadphase->SetLayer(handle, FilterGroup(layer), FilterMask(layer));
        m_Pairs->ForgetKinds(*handle);
    }
    if (p.shapeVersion != p.collider->shapeVersion())
        RebuildShape(p);
    Follow(p);
}

void PhysicsScene::Follow(ColliderProxy& p) {
    const Transform& t = *p.transform;
    if (t.poseVersion() == p.poseVersion)
        return;
    if (const Vector3 scale = t.lossyScale(); scale != p.scale) {
        p.scale = scale;
        RebuildShape(p);
    }
    Place(p);
}

void PhysicsScene::WriteBack() {
    for (size_t i = 0; i < m_Bodies.size(); ++i) {
        if (!m_BodyIsSimulated[i])
            continue;
        const RigidbodyState* state = m_Bodies[i].get();
        ColliderProxy* driver = state->driver;
        if (!driver)
            continue;
        const btTransform& pose = state->body->getWorldTransform();
        const Quaternion rotation = ToQuaternion(pose.getRotation());
        Transform& t = state->rigidbody->transform();
        t.SetPositionAndRotation(ToVector3(pose.getOrigin()) - rotation * driver->shape.center, rotation);
        driver->poseVersion = t.poseVersion();
        Publish(*driver);
    }
}

void PhysicsScene::Step(float dt) {
    Sync();
    {
        // The step's own sweeps, for fast bodies, look only where moving bodies can hit.
        const QueryLayers layers(*m_Broadphase, SweptLayers());
        m_World->stepSimulation(dt, 0);
    }
    m_LinksStale = false;
    WriteBack();
    m_Contacts.Update();
}

std::uint32_t PhysicsScene::SweptLayers() const {
    std::uint32_t layers = 0;
    for (size_t i = 0; i < m_Bodies.size(); ++i)
        if (m_BodyIsSimulated[i])
            layers |= static_cast<std::uint32_t>(FilterMask(m_Bodies[i]->rigidbody->sceneObject().layer()));
    return layers;
}

Vector3 PhysicsScene::VelocityOf(const ColliderProxy& proxy) const {
    return proxy.body ? proxy.body->rigidbody->velocity() : Vector3(0.0f);
}

Vector3 PhysicsScene::gravity() const {
    return m_Gravity;
}

void PhysicsScene::SetGravity(const Vector3& gravity) {
    m_Gravity = gravity;
    m_World->setGravity(ToBt(gravity)); // bodies that ignore gravity keep their own zero
}

// ---- queries -----------------------------------------------------------------------

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t mask,
                           QueryTriggers triggers) {
    const float length = std::min(maxDistance, k_MaxQueryDistance);
    const float directionLength = glm::length(ray.direction);
    if (!(length > 0.0f) || !(directionLength > 0.0f))
        return false;
    Sync();
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * (length / directionLength));
    RayCallback callback(from, to, mask, triggers);
    const QueryLayers layers(*m_Broadphase, mask);
    m_World->rayTest(from, to, callback);
    return callback.hasHit() && SetHit(callback.m_collisionObject, callback.m_hitPointWorld,
                                       callback.m_hitNormalWorld, callback.m_closestHitFraction, length, hit);
}

bool PhysicsScene::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                              std::uint32_t mask, QueryTriggers triggers) {
    const float length = std::min(maxDistance, k_MaxQueryDistance);
    const float directionLength = glm::length(ray.direction);
    if (!(length > 0.0f) || !(directionLength > 0.0f) || !(radius > 0.0f))
        return false;
    Sync();
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * (length / directionLength));
    btSphereShape sphere(radius);
    SweepCallback callback(from, to, mask, triggers);
    const btQuaternion identity = btQuaternion::getIdentity();
    const QueryLayers layers(*m_Broadphase, mask);
    m_World->convexSweepTest(&sphere, btTransform(identity, from), btTransform(identity, to), callback);
    return callback.hasHit() && SetHit(callback.m_hitCollisionObject, callback.m_hitPointWorld,
                                       callback.m_hitNormalWorld, callback.m_closestHitFraction, length, hit);
}

Vector3 PhysicsScene::ClosestPointOn(const ColliderProxy& p, const Vector3& point) const {
    const btTransform& pose = p.collisionObject->getWorldTransform();
    const Quaternion rotation = ToQuaternion(pose.getRotation());
    const Vector3 origin = ToVector3(pose.getOrigin()) - rotation * p.shape.center;
    return origin + rotation * ClosestPointOnShape(p.shape, glm::inverse(rotation) * (point - origin));
}

float PhysicsScene::SquaredDistance(const ColliderProxy& p, const Vector3& point) const {
    const Vector3 d = ClosestPointOn(p, point) - point;
    return glm::dot(d, d);
}

bool PhysicsScene::SphereTouches(const ColliderProxy& p, const Vector3& center, float radius) const {
    return SquaredDistance(p, center) <= radius * radius;
}

std::size_t PhysicsScene::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                        std::uint32_t mask, QueryTriggers triggers) {
    if (results.empty() || !(radius >= 0.0f))
        return 0;
    Sync();
    std::size_t count = 0;
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
    m_Broadphase->ForEachProxyIn(volume, mask, [&](btBroadphaseProxy& handle) {
        if (count == results.size())
            return; // the buffer is full: further overlaps are not reported
        const ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(handle.m_clientObject));
        if (!Queryable(p, mask, triggers))
            return;
        if (SphereTouches(*p, center, radius))
            results[count++] = p->collider;
    });
    return count;
}

bool PhysicsScene::RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit,
                                   float maxDistance) {
    const float length = std::min(maxDistance, k_MaxQueryDistance);
    const float directionLength = glm::length(ray.direction);
    if (!collider.m_Proxy || !(length > 0.0f) || !(directionLength > 0.0f))
        return false;
    // Only this collider's place matters.
    ColliderProxy& p = *collider.m_Proxy;
    Sync(p);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * (length / directionLength));
    RayCallback callback(from, to, Layers::k_All, QueryTriggers::Collide);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), p.collisionObject,
                                    p.bulletShape.get(), p.collisionObject->getWorldTransform(), callback);
    return callback.hasHit() && SetHit(callback.m_collisionObject, callback.m_hitPointWorld,
                                       callback.m_hitNormalWorld, callback.m_closestHitFraction, length, hit);
}

} // namespace hf::physics
