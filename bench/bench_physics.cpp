// 2,000 kinematic agents with capsules walking through 200 static sphere triggers (tower
// ranges) while 500 dynamic projectiles fly about: our physics layer against a raw
// Bullet loop doing the same broadphase and narrowphase in the same run.
#include "AllocCounter.h"
#include "LibraryAllocCounter.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cstdint>
#include <vector>

namespace hf {
namespace {

constexpr int k_Agents = 2000;
constexpr int k_Triggers = 200;
constexpr int k_Projectiles = 500;
constexpr float k_Field = 100.0f; // half width
constexpr float k_Step = 0.02f;
// Warm-up steps run exactly like the measured ones but are left out of the times and counts: steps
// 0 to 499 are dropped and steps 500 to 799 give the 300 samples.
constexpr int k_WarmUp = 500; // long enough for every list and pool to reach its size
constexpr int k_Steps = 300;
// Layers of the shipped project whose collision rules pair what the raw loop's masks pair:
// agents with ranges and projectiles, projectiles with ranges, none of a kind with its own.
// (The game's own towers are on a layer projectiles pass through.)
constexpr int k_AgentLayer = 8, k_RangeLayer = 0, k_ProjectileLayer = 10;

// The same deterministic layout for both loops.
struct Layout {
    std::vector<Vector3> agentStart, agentVelocity, triggers, shotStart, shotVelocity;
    Layout() {
        // The fixed seed makes each Layout identical. The multiply and add wrap modulo 2^32, which
        // unsigned arithmetic defines. Dropping the low 8 bits leaves 24, which a float holds
        // exactly, so the result lies in [-1, 1): 0 gives -1 and 8388608 gives 0.
        std::uint32_t state = 12345;
        auto next = [&] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        };
        for (int i = 0; i < k_Agents; ++i) {
            // Braced lists evaluate left to right, so x is drawn before z. Reordering any draw,
            // here or below, changes the layout that follows it. The height 0.9 is half of the 1.8
            // capsule, which puts its foot at y = 0.
            agentStart.push_back({next() * k_Field, 0.9f, next() * k_Field});
            agentVelocity.push_back({next() * 3.0f, 0, next() * 3.0f});
        }
        for (int i = 0; i < k_Triggers; ++i)
            triggers.push_back({next() * k_Field, 0, next() * k_Field});
        for (int i = 0; i < k_Projectiles; ++i) {
            // Shots start at y = 1 with no vertical speed, so they fly through the height range of
            // the capsules, 0 to 1.8.
            shotStart.push_back({next() * k_Field, 1.0f, next() * k_Field});
            shotVelocity.push_back({next() * 30.0f, 0, next() * 30.0f});
        }
    }
};

// Agents bounce inside the field; a projectile that leaves it starts over.
Vector3 MoveAgent(Vector3 p, Vector3& v) {
    // Returns the new position and flips the caller's velocity in place. The position is not
    // clamped: at x = 99.98 and 3 per second, a step of 0.06 leads to 100.04, the sign flips, and
    // the next step leads back to about 99.98. Axes 0 and 2 are x and z.
    p += v * k_Step;
    for (int axis : {0, 2})
        if (std::abs(p[axis]) > k_Field)
            v[axis] = -v[axis];
    return p;
}
// Height is ignored, and a point exactly on the border still counts as inside.
bool OutOfField(const Vector3& p) {
    return std::abs(p.x) > k_Field || std::abs(p.z) > k_Field;
}

// Sorts its own copy, so the caller's samples keep their step order. For an even count this takes
// the upper of the two middle values: index 150 of 300. The vector must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Sits on the trigger objects and adds up enters and exits alike, so one collider passing through
// a range adds two.
class NotificationCounter final : public Component {
public:
    // Shared by all instances and never reset, so a reader has to subtract an earlier value.
    static inline std::uint64_t s_Count = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++s_Count; }
    void OnTriggerExit(Collider&) override { ++s_Count; }
};

// ---- raw Bullet -------------------------------------------------------------------

std::vector<double> RunRawBullet(const Layout& layout) {
    // The world keeps pointers to the four objects before it. Declaring it after them means it is
    // destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Bullet then refreshes bounding boxes for active objects only, which is why the activation
    // states set below matter.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));
    // One bit per layer: 256 for agents, 1 for ranges, 1024 for shots. Bullet's default filter
    // pairs two objects only if each one's group is in the other's mask, so a change to one mask
    // needs its counterpart changed too.
    const int agentGroup = 1 << k_AgentLayer, rangeGroup = 1 << k_RangeLayer,
              shotGroup = 1 << k_ProjectileLayer;

    // Bullet's height is the distance between the cap centres: 1.2 plus two radii of 0.3 gives the
    // total of 1.8 that our layer sets.
    btCapsuleShape capsule(0.3f, 1.2f);
    btSphereShape range(6.0f), shot(0.1f);
    std::vector<std::unique_ptr<btCollisionObject>> agents, triggers;
    std::vector<std::unique_ptr<btRigidBody>> shots;
    std::vector<Vector3> agentPos = layout.agentStart, agentVel = layout.agentVelocity;
    for (int i = 0; i < k_Agents; ++i) {
        auto& o = agents.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(&capsule);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Must stay active, or its bounding box would stop following the transform set on each
        // step.
        o->forceActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(agentPos[i].x, 0.9f, agentPos[i].z)));
        world.addCollisionObject(o.get(), agentGroup, rangeGroup | shotGroup);
    }
    for (const Vector3& p : layout.triggers) {
        auto& o = triggers.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(&range);
        // Contacts with a range are still found, but the solver does not push the projectiles
        // away.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A sleeping state keeps these boxes out of the per-step refresh. Adding the object
        // computes its box once, so the transform has to be set before that.
        o->forceActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), rangeGroup, agentGroup | shotGroup);
    }
    btVector3 inertia;
    shot.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < k_Projectiles; ++i) {
        auto& b = shots.emplace_back(std::make_unique<btRigidBody>(1.0f, nullptr, &shot, inertia));
        b->forceActivationState(DISABLE_DEACTIVATION);
        const Vector3& p = layout.shotStart[i];
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        const Vector3& v = layout.shotVelocity[i];
        b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        world.addRigidBody(b.get(), shotGroup, agentGroup | rangeGroup);
    }

    std::vector<double> times;
    std::uint64_t touching = 0;
    for (int step = 0; step < k_WarmUp + k_Steps; ++step) {
        // The clock covers moving the agents, resetting shots, the step and reading the contacts.
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < k_Agents; ++i) {
            agentPos[i] = MoveAgent(agentPos[i], agentVel[i]);
            agents[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                     btVector3(agentPos[i].x, agentPos[i].y, agentPos[i].z)));
        }
        for (int i = 0; i < k_Projectiles; ++i) {
            const btVector3& o = shots[i]->getWorldTransform().getOrigin();
            if (OutOfField({o.x(), o.y(), o.z()})) {
                const Vector3& p = layout.shotStart[i];
                // Only the position is reset; the shot keeps its current velocity.
                shots[i]->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            }
        }
        // With zero substeps Bullet advances once by exactly k_Step, instead of filling the time
        // with steps of its internal fixed length.
        world.stepSimulation(k_Step, 0);
        // A manifold can exist while the shapes are merely close, so only a point at distance zero
        // or below counts as touching. The break counts each manifold at most once per step.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0.0f) {
                    ++touching;
                    break;
                }
        }
        const auto end = std::chrono::steady_clock::now();
        if (step >= k_WarmUp)
            times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    // Keeps the compiler from dropping the contact scan, whose result is otherwise unused.
    benchmark::DoNotOptimize(touching);
    // The vectors are declared after the world and so die first. Anything still registered would
    // leave the world with dangling pointers when it is destroyed.
    for (auto& b : shots)
        world.removeRigidBody(b.get());
    for (auto& o : agents)
        world.removeCollisionObject(o.get());
    for (auto& o : triggers)
        world.removeCollisionObject(o.get());
    return times;
}

// ---- our layer ----------------------------------------------------------------------

struct OurRun {
    std::vector<double> times;
    double notificationsPerStep = 0;
    double allocsPerStep = 0;
    double libraryAllocsPerStep = 0;
};

OurRun RunPhysicsWorld(const Layout& layout) {
    RegisterPhysicsTypes();
    EngineConfig config;
    config.assetsRoot = HOLDFAST_ASSETS_DIR;
    config.seed = 1;
    // The frame delta, the fixed step and the argument to Frame below all equal k_Step, the time
    // the raw loop advances per iteration. Change them together, or the per-step times no longer
    // compare.
    config.frameDelta = k_Step;
    Engine engine(config);
    engine.time().fixedDeltaTime = k_Step;
    engine.AddSystem<PhysicsWorld>();
    Scene& scene = engine.scenes().activeScene();

    // Plain pointers into objects the scene holds; nothing in this function destroys those objects
    // while the pointers are in use.
    std::vector<Transform*> agents;
    std::vector<Vector3> agentPos = layout.agentStart, agentVel = layout.agentVelocity;
    for (int i = 0; i < k_Agents; ++i) {
        SceneObject& o = scene.CreateObject("agent");
        o.SetLayer(k_AgentLayer);
        o.transform().SetPosition(agentPos[i]);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
        c.SetRadius(0.3f);
        c.SetHeight(1.8f);
        agents.push_back(&o.transform());
    }
    for (const Vector3& p : layout.triggers) {
        SceneObject& o = scene.CreateObject("tower range");
        o.SetLayer(k_RangeLayer);
        o.transform().SetPosition(p);
        SphereCollider& s = o.AddComponent<SphereCollider>();
        s.SetRadius(6.0f);
        s.SetIsTrigger(true);
        o.AddComponent<NotificationCounter>();
    }
    std::vector<Rigidbody*> shots;
    for (int i = 0; i < k_Projectiles; ++i) {
        SceneObject& o = scene.CreateObject("projectile");
        o.SetLayer(k_ProjectileLayer);
        o.transform().SetPosition(layout.shotStart[i]);
        Rigidbody& body = o.AddComponent<Rigidbody>();
        // Matches the zero gravity of the raw world, so shots keep their height until something
        // deflects them.
        body.SetUseGravity(false);
        o.AddComponent<SphereCollider>().SetRadius(0.1f);
        body.SetVelocity(layout.shotVelocity[i]);
        shots.push_back(&body);
    }

    OurRun run;
    // Reserved up front so that storing a sample never allocates inside the measured steps and
    // ends up in allocsPerStep.
    run.times.reserve(k_Steps);
    std::uint64_t allocsBefore = 0, libraryBefore = 0, notificationsBefore = 0;
    for (int step = 0; step < k_WarmUp + k_Steps; ++step) {
        // Taken once, before the clock of the first measured step, so that building the scene and
        // warming up do not show in the differences computed after the loop.
        if (step == k_WarmUp) {
            allocsBefore = bench::AllocationCount();
            libraryBefore = bench::LibraryAllocationCount();
            notificationsBefore = NotificationCounter::s_Count;
            bench::StartAllocationTrace();
        }
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < k_Agents; ++i) {
            agentPos[i] = MoveAgent(agentPos[i], agentVel[i]);
            agents[i]->SetPosition(agentPos[i]);
        }
        for (int i = 0; i < k_Projectiles; ++i)
            if (OutOfField(shots[i]->position()))
                shots[i]->SetPosition(layout.shotStart[i]);
        engine.Frame(k_Step);
        const auto end = std::chrono::steady_clock::now();
        if (step >= k_WarmUp)
            run.times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    }
    // Both totals are read before the trace stops, because printing the trace allocates too. 600
    // allocations over the 300 steps would give 2 per step.
    run.allocsPerStep = static_cast<double>(bench::AllocationCount() - allocsBefore) / k_Steps;
    run.libraryAllocsPerStep = static_cast<double>(bench::LibraryAllocationCount() - libraryBefore) / k_Steps;
    bench::StopAllocationTrace();
    run.notificationsPerStep =
        static_cast<double>(NotificationCounter::s_Count - notificationsBefore) / k_Steps;
    return run;
}

void BM_PhysicsStep(benchmark::State& state) {
    // Has to come before either run creates a Bullet object: memory taken from one allocator must
    // not be released through another.
    bench::CountLibraryAllocations();
    const Layout layout;
    OurRun ours;
    std::vector<double> floor;
    // One iteration is a full run of both simulations and overwrites the earlier results. The time
    // the library itself reports therefore includes scene setup and warm-up; the counters hold the
    // per-step figures.
    for (auto _ : state) {
        floor = RunRawBullet(layout);
        ours = RunPhysicsWorld(layout);
    }
    const double ms = Median(ours.times);
    state.counters["ms_per_step"] = ms;
    state.counters["floor_ms_per_step"] = Median(floor);
    // Ratio of the two medians: 3 ms against a floor of 2 ms gives 1.5.
    state.counters["vs_floor"] = ms / Median(floor);
    state.counters["notifications_per_step"] = ours.notificationsPerStep;
    state.counters["allocs_per_frame"] = ours.allocsPerStep;
    state.counters["library_allocs_per_frame"] = ours.libraryAllocsPerStep;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace hf

BENCHMARK_MAIN();
