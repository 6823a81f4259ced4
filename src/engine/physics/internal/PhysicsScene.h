#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/LayerBroadphase.h"
#include "engine/physics/internal/PairCache.h"
#include "engine/physics/internal/PairNote.h"

#include <btBulletDynamicsCommon.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace hf {
class ProjectSettings;
class SceneObject;
} // namespace hf

namespace hf::physics {

// The Bullet world and the bookkeeping that ties its objects to colliders and bodies.
class PhysicsScene {
public:
    explicit PhysicsScene(const ProjectSettings& project);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Step(float dt);
    // Brings every collision object up to its transform and shape.
    void Sync();

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t mask,
                 QueryTriggers triggers);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, std::uint32_t mask,
                    QueryTriggers triggers);
    std::size_t OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                              std::uint32_t mask, QueryTriggers triggers);
    bool RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    // Adds a collider (once) and sets its proxy.
    void Register(Collider& collider);
    void Unregister(ColliderProxy& proxy);
    // The collider is going for good: its kept slot is freed.
    void Forget(Collider& collider);
    RigidbodyState* Attach(Rigidbody& body);
    // The state waits with the rigidbody until it attaches again or is forgotten.
    void Detach(RigidbodyState& state);
    void Forget(Rigidbody& body);
    void ApplyBodySettings(RigidbodyState& state);

    // Whether two colliders may touch at all: layers, ignored pairs, and the rule that a
    // trigger needs a body on one side and a collision a dynamic body on one side.
    bool PairAllowed(const ColliderProxy& a, const ColliderProxy& b) const;
    ColliderProxy* ProxyById(std::uint32_t id) const {
        return m_Proxies[id]->collider ? m_Proxies[id].get() : nullptr;
    }
    // Calls visit with each registered collider the broadphase pairs with `proxy`, and
    // where their pair keeps its note (see PairNote).
    template <class F> void ForEachPartner(const ColliderProxy& proxy, F&& visit) const;
    // Where the broadphase pair of two registered colliders keeps its note, if they have one.
    void** FindNote(const ColliderProxy& a, const ColliderProxy& b) const;
    btCollisionDispatcher& dispatcher();
    // The sensor pairs (see PairNote) that started or stopped touching in the last step.
    const std::vector<SensorChange>& sensorChanges() const;
    // Sensor pairs that touched, their enter delivered, and left the broadphase; the
    // list is the reader's to empty.
    std::vector<SensorChange>& partedSensors();
    // Velocity of the body a collider belongs to (zero for static colliders).
    Vector3 VelocityOf(const ColliderProxy& proxy) const;

private:
    class PairFilter;
    class Dispatcher;
    using ColliderPair = std::pair<const Collider*, const Collider*>;

    ColliderProxy& FreeSlot();
    void Keep(ColliderProxy& proxy, Collider& collider);
    void Release(Collider& collider);
    void RebuildShape(ColliderProxy& proxy);
    // Brings the proxy to its collider's layer, shape and pose.
    void Sync(ColliderProxy& proxy);
    // Brings the proxy to its transform's pose and scale only.
    void Follow(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy);
    void Bound(ColliderProxy& proxy, btBroadphaseProxy& handle);
    void AddToWorld(ColliderProxy& proxy);
    void RemoveFromWorld(ColliderProxy& proxy);
    void SetDriverShape(RigidbodyState& state, btCollisionShape& shape, void* userPointer);
    void WriteBack();
    void Publish(const ColliderProxy& proxy);
    std::uint32_t SweptLayers() const;
    void ReregisterColliders(RigidbodyState* onlyOf, SceneObject* subtree);
    RigidbodyState* FindBody(const Collider& collider) const;
    Vector3 ClosestPointOn(const ColliderProxy& proxy, const Vector3& point) const;
    // The square of the distance from a point to the collider (0 inside it).
    float SquaredDistance(const ColliderProxy& proxy, const Vector3& point) const;
    // Whether a sphere touches or overlaps the collider.
    bool SphereTouches(const ColliderProxy& proxy, const Vector3& center, float radius) const;
    static ColliderPair Ordered(const Collider& a, const Collider& b);
    int FilterGroup(int layer) const;
    int FilterMask(int layer) const;

    const ProjectSettings& m_Project;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<Dispatcher> m_Dispatcher;
    std::unique_ptr<PairCache> m_Pairs;
    std::unique_ptr<LayerBroadphase> m_Broadphase;
    std::unique_ptr<PairFilter> m_Filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<DynamicsWorld> m_World;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderProxy>> m_Proxies; // by id
    std::vector<std::uint32_t> m_FreeIds;
    size_t m_Waiting = 0; // unregistered colliders that kept their geometry to come back
    std::vector<std::unique_ptr<RigidbodyState>> m_Bodies;
    // By place in m_Bodies: whether that body is simulated (has a Bullet body). Most bodies
    // are the crowd's kinematic ones: the step's passes over simulated bodies skip them
    // without reading their states.
    std::vector<bool> m_BodyIsSimulated;
    std::vector<std::unique_ptr<RigidbodyState>> m_FreeBodies;      // left by rigidbodies gone for good
    std::vector<std::unique_ptr<btRigidBody>> m_SpareBodies;        // dynamic bodies no state needs now
    std::vector<std::unique_ptr<ColliderGeometry>> m_SpareGeometry; // empty holders for kept geometry
    std::vector<Collider*> m_ReregisterScratch; // nested re-registrations use the space after their caller's
    std::vector<ColliderPair> m_Ignored;        // sorted
    // Where each broadphase proxy's collider is, by the proxy's unique id, in one compact
    // list: trigger pairs of two spheres are decided from it without reading Bullet's objects.
    struct PlacedCollider {
        btVector3 center;
        btScalar radius; // 0 unless the collider is a sphere
        std::uint32_t colliderId;
        // How far the centre has moved, step by step, since the entry was made: no pair can
        // have come nearer or gone further by more (see PairCache::Link).
        double travelled = 0.0;
    };
    std::vector<PlacedCollider> m_Placed;
    // A still collider moved, or a collider's shape changed: every link is tested in the
    // next step, due or not, as a link's due only follows how far its mover went.
    bool m_LinksStale = false;
    std::uint64_t m_SyncedAt = ~0ull;   // the scene's change count at the last Sync
    std::uint64_t m_SettingsSeenAt = 0; // every layer and shape change up to this stamp is mirrored
    std::uint64_t m_ChangeList = ~0ull; // the clock's list of changed objects begun by the last Sync
    ContactTracker m_Contacts{*this};
};

template <class F> void PhysicsScene::ForEachPartner(const ColliderProxy& proxy, F&& visit) const {
    btBroadphaseProxy* handle = proxy.collisionObject->getBroadphaseHandle();
    for (btBroadphaseProxy* other : m_Pairs->partnersOf(*handle))
        if (ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(other->m_clientObject)))
            if (void** note = m_Pairs->FindNote(*handle, *other))
                visit(*p, note);
}

} // namespace hf::physics
