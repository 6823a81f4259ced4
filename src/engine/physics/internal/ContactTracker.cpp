#include "engine/physics/internal/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PairNote.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace hf::physics {
namespace {

// Solid pairs count as touching a little before they overlap, so a body resting on
// another does not report a fresh collision every time the solver lifts it a hair.
constexpr float k_ContactOffset = 0.01f;

std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}
std::uint32_t LowId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t HighId(std::uint64_t key) {
    return static_cast<std::uint32_t>(key);
}

// Every enabled component of the receiver's object hears about it. Components may be
// added or the object switched off by a hook, so the list is read afresh each time.
// Only components whose types have the hook are asked; on most objects (an agent passing
// towers' ranges) none of them has a trigger hook, and none is looked at.
template <bool Triggers, class F> void ForEachComponent(Collider& receiver, F&& notify) {
    SceneObject& object = receiver.sceneObject();
    auto hears = [](const auto& heard) {
        return Triggers ? ComponentHooks::HearsTriggers(heard) : ComponentHooks::HearsCollisions(heard);
    };
    if (!hears(object))
        return;
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (hears(c) && c.isActiveAndEnabled())
            notify(c);
    }
}

void NotifyTriggerEnter(Collider& receiver, Collider& other) {
    ForEachComponent<true>(receiver, [&](Component& c) { ComponentHooks::TriggerEnter(c, other); });
}

void NotifyTriggerExit(Collider& receiver, Collider& other) {
    ForEachComponent<true>(receiver, [&](Component& c) { ComponentHooks::TriggerExit(c, other); });
}

} // namespace

void ContactTracker::Update() {
    Collect();
    Diff();
    AddSensorEvents();
    Deliver();
}

void ContactTracker::Collect() {
    m_Manifolds.clear();
    btCollisionDispatcher& dispatcher = m_Scene.dispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const ColliderProxy* a = ProxyOf(manifold->getBody0());
        const ColliderProxy* b = ProxyOf(manifold->getBody1());
        if (!a || !b)
            continue;
        const bool trigger = a->trigger || b->trigger;
        const float threshold = trigger ? 0.0f : k_ContactOffset;
        bool touching = false;
        for (int k = 0; k < manifold->getNumContacts() && !touching; ++k)
            touching = manifold->getContactPoint(k).getDistance() <= threshold;
        if (touching && m_Scene.PairAllowed(*a, *b))
            m_Manifolds.push_back(
                {KeyOf(a->id, b->id), trigger ? Kind::Trigger : Kind::Collision, false, manifold});
    }
    std::sort(m_Manifolds.begin(), m_Manifolds.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Two manifolds of one pair (compound shapes) make one pair.
    m_Next.clear();
    for (const Pair& pair : m_Manifolds)
        if (m_Next.empty() || m_Next.back().key != pair.key)
            m_Next.push_back(pair);
}

void ContactTracker::Diff() {
    m_Events.clear();
    m_RawContacts.clear();
    auto event = [&](const Pair& pair, bool enter) {
        const ColliderProxy& a = *m_Scene.ProxyById(LowId(pair.key));
        const ColliderProxy& b = *m_Scene.ProxyById(HighId(pair.key));
        m_Events.push_back({pair.key, a.generation, b.generation, pair.kind, enter, 0, 0, true, false});
    };
    // Pairs removed early heard their exit then; here they count as gone.
    auto exited = [](const Pair& pair) {
        return !pair.removed && pair.announced && pair.kind == Kind::Trigger;
    };
    size_t i = 0;
    for (Pair& next : m_Next) {
        while (i < m_Touching.size() && (m_Touching[i].removed || m_Touching[i].key < next.key)) {
            if (exited(m_Touching[i]))
                event(m_Touching[i], false);
            ++i;
        }
        if (i < m_Touching.size() && m_Touching[i].key == next.key && m_Touching[i].kind == next.kind) {
            next.announced = m_Touching[i].announced;
            ++i;
            continue;
        }
        if (i < m_Touching.size() && m_Touching[i].key == next.key) {
            ++i; // the pair changed kind: it starts afresh
        }
        event(next, true);
        if (next.kind == Kind::Collision)
            CaptureContacts(next, m_Events.back());
    }
    for (; i < m_Touching.size(); ++i)
        if (exited(m_Touching[i]))
            event(m_Touching[i], false);
    std::swap(m_Touching, m_Next);
    for (Pair& pair : m_Touching)
        pair.manifold = nullptr;
    CountTouching();
}

void ContactTracker::CountTouching() {
    std::fill(m_TouchCount.begin(), m_TouchCount.end(), 0u);
    for (const Pair& pair : m_Touching) {
        const std::uint32_t high = HighId(pair.key); // the larger id
        if (high >= m_TouchCount.size())
            m_TouchCount.resize(high + 1, 0u);
        ++m_TouchCount[LowId(pair.key)];
        ++m_TouchCount[high];
    }
}

// Sensor pairs keep their own state (see PairNote): the step lists those that changed,
// and they join the events in key order, the order of the rest.
void ContactTracker::AddSensorEvents() {
    m_SensorEvents.clear();
    auto add = [&](const SensorChange& change) {
        const bool aLow = change.a < change.b;
        m_SensorEvents.push_back({KeyOf(change.a, change.b), aLow ? change.generationA : change.generationB,
                                  aLow ? change.generationB : change.generationA, Kind::Trigger, change.enter,
                                  0, 0, true, true});
    };
    for (const SensorChange& change : m_Scene.sensorChanges())
        add(change);
    std::vector<SensorChange>& parted = m_Scene.partedSensors();
    for (const SensorChange& change : parted)
        add(change);
    parted.clear();
    if (m_SensorEvents.empty())
        return;
    // A pair that parted and met again within a step leaves before it enters.
    std::sort(m_SensorEvents.begin(), m_SensorEvents.end(), [](const Event& x, const Event& y) {
        return x.key < y.key || (x.key == y.key && !x.enter && y.enter);
    });
    const auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    m_EventScratch.clear();
    std::merge(m_Events.begin(), m_Events.end(), m_SensorEvents.begin(), m_SensorEvents.end(),
               std::back_inserter(m_EventScratch), byKey);
    std::swap(m_Events, m_EventScratch);
}

void ContactTracker::CaptureContacts(const Pair& pair, Event& event) {
    const btPersistentManifold& manifold = *pair.manifold;
    event.aIsBody0 = ProxyOf(manifold.getBody0())->id == LowId(pair.key);
    event.contactStart = static_cast<std::uint32_t>(m_RawContacts.size());
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
        const btManifoldPoint& point = manifold.getContactPoint(k);
        if (point.getDistance() <= k_ContactOffset)
            m_RawContacts.push_back({ToVector3(point.getPositionWorldOnA()),
                                     ToVector3(point.getPositionWorldOnB()),
                                     ToVector3(point.m_normalWorldOnB), point.getDistance()});
    }
    event.contactCount = static_cast<std::uint32_t>(m_RawContacts.size()) - event.contactStart;
}

ContactTracker::Pair* ContactTracker::Find(std::uint64_t key) {
    auto it = std::lower_bound(m_Touching.begin(), m_Touching.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != m_Touching.end() && it->key == key && !it->removed ? &*it : nullptr;
}

void ContactTracker::Deliver() {
    // Hooks may switch colliders off or on; each event checks that both sides are
    // still the colliders it was raised for.
    for (size_t i = 0; i < m_Events.size(); ++i) {
        const Event event = m_Events[i];
        auto alive = [&] {
            const ColliderProxy* a = m_Scene.ProxyById(LowId(event.key));
            const ColliderProxy* b = m_Scene.ProxyById(HighId(event.key));
            return a && b && a->generation == event.generationA && b->generation == event.generationB;
        };
        if (!alive())
            continue;
        ColliderProxy& a = *m_Scene.ProxyById(LowId(event.key));
        ColliderProxy& b = *m_Scene.ProxyById(HighId(event.key));
        if (!event.enter) {
            NotifyTriggerExit(*a.collider, *b.collider);
            if (alive())
                NotifyTriggerExit(*b.collider, *a.collider);
            continue;
        }
        if (!Announce(a, b, event))
            continue;
        if (event.kind == Kind::Trigger) {
            NotifyTriggerEnter(*a.collider, *b.collider);
            if (alive())
                NotifyTriggerEnter(*b.collider, *a.collider);
        } else {
            DeliverCollision(a, b, event, event.aIsBody0);
            if (alive())
                DeliverCollision(b, a, event, !event.aIsBody0);
        }
    }
}

// An enter is delivered once, and only while its pair still touches (a hook may have
// taken either side out meanwhile).
bool ContactTracker::Announce(ColliderProxy& a, ColliderProxy& b, const Event& event) {
    if (event.sensor) {
        void** slot = m_Scene.FindNote(a, b);
        if (!slot)
            return false;
        const PairNote note = PairNote::Of(*slot);
        if (!note.touching() || note.announced())
            return false;
        note.Announced().WriteTo(*slot);
        return true;
    }
    Pair* pair = Find(event.key);
    if (!pair || pair->announced)
        return false;
    pair->announced = true;
    return true;
}

void ContactTracker::DeliverCollision(ColliderProxy& receiver, ColliderProxy& other, const Event& event,
                                      bool receiverIsBody0) {
    m_ContactPoints.clear();
    for (std::uint32_t k = 0; k < event.contactCount; ++k) {
        const RawContact& raw = m_RawContacts[event.contactStart + k];
        // Bullet's normal points from body 1 towards body 0.
        m_ContactPoints.push_back({(raw.pointOn0 + raw.pointOn1) * 0.5f,
                                   receiverIsBody0 ? raw.normalOn1 : -raw.normalOn1, raw.distance});
    }
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body ? other.body->rigidbody : nullptr;
    collision.relativeVelocity = m_Scene.VelocityOf(other) - m_Scene.VelocityOf(receiver);
    collision.contacts = m_ContactPoints;
    Collider& self = *receiver.collider;
    ForEachComponent<false>(self, [&](Component& c) { ComponentHooks::CollisionEnter(c, collision); });
}

// A collider's touching pairs are among its broadphase pairs, which the pair cache
// lists for it: they are looked up there rather than searched for among all pairs.
// Exits go out in key order, the order of a step's own.
void ContactTracker::RemoveCollider(ColliderProxy& proxy) {
    const bool manifolds = proxy.id < m_TouchCount.size() && m_TouchCount[proxy.id] > 0;
    const size_t start = m_ExitScratch.size();
    m_Scene.ForEachPartner(proxy, [&](ColliderProxy& other, void** note) {
        const std::uint64_t key = KeyOf(proxy.id, other.id);
        if (Part(key, note, manifolds))
            m_ExitScratch.push_back({key, other.collider});
    });
    assert((proxy.id >= m_TouchCount.size() || m_TouchCount[proxy.id] == 0) &&
           "a touching pair without a broadphase pair");
    // Nested removals started by these hooks append after `end`, so indices stay valid.
    const size_t end = m_ExitScratch.size();
    std::sort(m_ExitScratch.begin() + static_cast<std::ptrdiff_t>(start),
              m_ExitScratch.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Exit& x, const Exit& y) { return x.key < y.key; });
    Collider& self = *proxy.collider;
    for (size_t i = start; i < end; ++i) {
        Collider* other = m_ExitScratch[i].other;
        if (!other->IsAlive())
            continue;
        NotifyTriggerExit(*other, self);
        NotifyTriggerExit(self, *other);
    }
    m_ExitScratch.resize(start);
}

void ContactTracker::Remove(Pair& pair) {
    pair.removed = true;
    --m_TouchCount[LowId(pair.key)];
    --m_TouchCount[HighId(pair.key)];
}

// A sensor pair keeps its state in the broadphase pair, any other in the touching list.
bool ContactTracker::Part(std::uint64_t key, void** sensorNote, bool manifolds) {
    if (sensorNote)
        if (const PairNote note = PairNote::Of(*sensorNote); note.touching()) {
            note.Touched(false).WriteTo(*sensorNote);
            return note.announced();
        }
    Pair* pair = manifolds ? Find(key) : nullptr;
    if (!pair)
        return false;
    Remove(*pair);
    return pair->announced && pair->kind == Kind::Trigger;
}

void ContactTracker::RemovePair(ColliderProxy& a, ColliderProxy& b) {
    if (Part(KeyOf(a.id, b.id), m_Scene.FindNote(a, b), true)) {
        NotifyTriggerExit(*a.collider, *b.collider);
        NotifyTriggerExit(*b.collider, *a.collider);
    }
}

} // namespace hf::physics
