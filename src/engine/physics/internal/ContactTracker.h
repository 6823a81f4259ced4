#pragma once

#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace hf::physics {

class PhysicsScene;
struct ColliderProxy;

// Keeps the set of touching collider pairs from one step to the next and turns its
// changes into trigger enter / exit and collision enter notifications. Sensor pairs keep
// their state in the broadphase pair itself (see PairNote), so only their changes pass
// through here. Buffers are kept between steps so a steady state allocates nothing.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsScene& scene) : m_Scene(scene) {}

    // After a simulation step: collect touching pairs, then notify.
    void Update();
    // A collider leaves the simulation: reports exit for the triggers it was inside.
    void RemoveCollider(ColliderProxy& proxy);
    // A pair stops interacting (collisions between them were switched off).
    void RemovePair(ColliderProxy& a, ColliderProxy& b);

private:
    enum class Kind : std::uint8_t { Trigger, Collision };
    struct Pair {
        std::uint64_t key;
        Kind kind;
        bool announced;                       // enter was delivered
        const btPersistentManifold* manifold; // valid only while collecting
        bool removed = false;                 // left early; kept until the next step
    };
    struct Exit {
        std::uint64_t key;
        Collider* other;
    };
    struct Event {
        std::uint64_t key;
        std::uint32_t generationA, generationB;
        Kind kind;
        bool enter;
        std::uint32_t contactStart, contactCount;
        bool aIsBody0;
        bool sensor; // a sensor pair's (see PairNote), which keeps its state in the broadphase
    };
    struct RawContact {
        Vector3 pointOn0, pointOn1, normalOn1;
        float distance;
    };

    void Collect();
    void Diff();
    void AddSensorEvents();
    void Deliver();
    bool Announce(ColliderProxy& a, ColliderProxy& b, const Event& event);
    void CaptureContacts(const Pair& pair, Event& event);
    void DeliverCollision(ColliderProxy& receiver, ColliderProxy& other, const Event& event,
                          bool receiverIsBody0);
    Pair* Find(std::uint64_t key);
    void Remove(Pair& pair);
    // The pair stops touching at once; returns whether its colliders are owed an exit.
    // `sensorNote` is where its broadphase pair keeps its note (see PairNote), if it has one.
    bool Part(std::uint64_t key, void** sensorNote, bool manifolds);
    void CountTouching();

    PhysicsScene& m_Scene;
    std::vector<Pair> m_Touching; // pairs with manifolds, sorted by key
    std::vector<Pair> m_Next;
    std::vector<Pair> m_Manifolds; // touching pairs with manifolds, while collecting
    std::vector<Event> m_Events;
    std::vector<Event> m_SensorEvents;
    std::vector<Event> m_EventScratch;
    std::vector<RawContact> m_RawContacts;
    std::vector<ContactPoint> m_ContactPoints;
    std::vector<std::uint32_t> m_TouchCount; // by proxy id: its pairs in m_Touching
    std::vector<Exit> m_ExitScratch;         // nested removals use the space after their caller's
};

} // namespace hf::physics
