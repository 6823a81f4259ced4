/*
 * Sets up a running engine with a physics world and supplies small builders, so a test can place
 * shapes, bodies and a contact counter in a few lines. The builders stack: one makes a placed
 * object on a layer, the next adds a collider to it, and the others add a body, sizes or a
 * velocity on top. A recorder attached to such an object turns the world's callbacks into plain
 * values that a test can read after stepping frames.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <vector>

namespace hf {

// Counts what the physics world tells an object.
class ContactRecorder final : public Component {
public:
    int enters = 0;
    int exits = 0;
    int collisions = 0;
    // Written by trigger enter, trigger exit and collision alike, so it names the other side of
    // the latest event of whichever kind. Null until the first one; the pointer is not owned.
    Collider* lastOther = nullptr;
    std::vector<ContactPoint> contacts;

protected:
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        lastOther = &other;
    }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        lastOther = &other;
    }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisions;
        lastOther = collision.collider;
        // Copies the points and replaces the earlier ones, so the list describes only the latest
        // collision while the counter covers them all.
        contacts.assign(collision.contacts.begin(), collision.contacts.end());
    }
};

// One physics step per 1/60 s frame.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first because the next lines need the engine it provides.
        EngineTest::SetUp();
        world = &engine->AddSystem<PhysicsWorld>();
        engine->time().fixedDeltaTime = 1.0f / 60.0f;
    }

    // Position and layer are set here, before a caller adds a body or collider, so those
    // components are added to an object that is already in place.
    SceneObject& Object(const char* name, const Vector3& position, int layer = 0) {
        SceneObject& o = scene().CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    template <class C> C& WithCollider(SceneObject& o, bool trigger = false) {
        C& c = o.AddComponent<C>();
        c.SetIsTrigger(trigger);
        return c;
    }
    SphereCollider& SphereTrigger(const Vector3& position, float radius, int layer = 0) {
        SphereCollider& s = WithCollider<SphereCollider>(Object("trigger", position, layer), true);
        s.SetRadius(radius);
        return s;
    }
    // A kinematic body with a capsule collider, as navigation moves agents.
    SceneObject& Agent(const Vector3& position, int layer = 0) {
        SceneObject& o = Object("agent", position, layer);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        CapsuleCollider& c = WithCollider<CapsuleCollider>(o);
        c.SetRadius(0.25f);
        c.SetHeight(1.0f);
        return o;
    }
    // A kinematic body with a sphere collider, as the game's agents are.
    SceneObject& SphereAgent(const Vector3& position, float radius, int layer = 0) {
        SceneObject& o = Object("sphere agent", position, layer);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        WithCollider<SphereCollider>(o).SetRadius(radius);
        return o;
    }
    Rigidbody& Projectile(const Vector3& position, float radius, const Vector3& velocity, int layer = 0) {
        SceneObject& o = Object("projectile", position, layer);
        // Unlike the agents, this body is not made kinematic; it is given a starting velocity
        // instead of being moved by its transform.
        Rigidbody& body = o.AddComponent<Rigidbody>();
        WithCollider<SphereCollider>(o).SetRadius(radius);
        body.SetVelocity(velocity);
        return body;
    }

    // Refers to the system added in SetUp, and is null before that.
    PhysicsWorld* world = nullptr;
};

} // namespace hf
