/*
 * Checks how a home base keeps track of the agents inside its volume, when its two effects play,
 * and when an agent's charge ends in damage. Walkers are placed by hand in the loaded route scene
 * and stand still, so they enter, leave or attack only when a test makes them. Being inside the
 * volume and attacking are separate here: position decides the first, while ReachEnd starts the
 * second wherever the walker stands. Damage to the base is counted in `hits` through its
 * configuration's event.
 */
#include "game/level/PlayerHomeBase.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/Poolable.h"
#include "framework/SimpleAlignment.h"
#include "framework/action/Damager.h"
#include "game/GameTest.h"
#include "game/agents/AgentConfiguration.h"
#include "game/agents/HomeBaseAttacker.h"
#include "game/level/LevelManager.h"

namespace hf {
namespace {

// The base at the end of the small route and walkers placed by hand.
class PlayerHomeBaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadScene("Route");
        Frames(1);
        // The base and the last node of the route are components of the same object.
        base = &Find<PlayerHomeBase>("End Node");
        end = &Find<Node>("End Node");
        start = &Find<Node>("Start Node");
        base->configuration.damaged.Subscribe([this](HealthChangeInfo) { ++hits; });
    }

    // A living walker standing still at `where`, heading for the start node so that
    // node triggers leave it alone. Pooled, or a fresh copy with the player's alignment.
    Agent& Walker(const Vector3& where, bool playerAligned = false) {
        const auto& config = engine->assets().Load<AgentConfiguration>("data/agents/Walker.json");
        const SceneObject& prefab = config.agentPrefab->sceneObject();
        // The alignment is changed on this agent itself, so a fresh copy is used: a pooled one
        // would take the changed alignment back to the pool and on to a later walker.
        Agent& agent = playerAligned ? *Instantiate(prefab).GetComponent<Agent>()
                                     : *Poolable::TryGetPoolable<Agent>(prefab);
        if (playerAligned)
            agent.configuration.alignment.orlinObjectReference.Reset(
                &engine->assets().Load<SimpleAlignment>("data/alignments/Player.json"));
        agent.transform().SetPosition(where);
        agent.Initialize();
        agent.SetNode(*start);
        // Comes after SetNode has given the agent its destination; it would otherwise walk off
        // towards the start node.
        agent.navigationAgent()->SetStopped(true);
        return agent;
    }
    // Arrives at the end of its route: the attacker starts charging.
    void ReachEnd(Agent& agent) {
        // The node must be the end before the arrival is reported, since the stopped walker never
        // gets there by itself and still has the start node set.
        agent.SetNode(*end);
        agent.HandleDestinationReached();
    }

    PlayerHomeBase* base = nullptr;
    Node* end = nullptr;
    Node* start = nullptr;
    int hits = 0;
};

TEST_F(PlayerHomeBaseTest, TheBaseTracksAttackersInsideItsVolumeUntilTheyLeaveOrAreRemoved) {
    // A body with a collider but no agent, put in the same place as the walkers to show that only
    // agents are listed.
    SceneObject& stranger = scene().CreateObject("Stranger", nullptr, false);
    stranger.AddComponent<Rigidbody>().SetIsKinematic(true);
    stranger.AddComponent<SphereCollider>();
    stranger.transform().SetPosition(Vector3(20, 0.5f, 0));
    stranger.SetActive(true);
    Agent& a = Walker(Vector3(20, 0, 0.5f));
    Agent& b = Walker(Vector3(20, 0, -0.5f));
    Seconds(0.1);
    EXPECT_EQ(base->agentsInside(), (std::vector<Ref<Agent>>{&a, &b})); // no stranger

    a.Remove(); // as a finished attack does
    // No frame has run since the removal, so the entry is dropped by the agent's removal event and
    // not by the physics noticing that it left.
    EXPECT_EQ(base->agentsInside(), (std::vector<Ref<Agent>>{&b}));

    stranger.transform().SetPosition(Vector3(0, 0.5f, 5));
    b.navigationAgent()->Warp(Vector3(14, 0, 0)); // leaves the volume alive
    Seconds(0.1);
    EXPECT_TRUE(base->agentsInside().empty());
    // Each visit's subscription to the agent's removal ends when it leaves.
    const size_t outside = b.removed.subscriberCount();
    // Goes in and out three times, because a subscription that outlived its visit would add up and
    // show in the count compared below.
    for (int visit = 0; visit < 3; ++visit) {
        b.navigationAgent()->Warp(Vector3(20, 0, -0.5f));
        Seconds(0.1);
        ASSERT_EQ(base->agentsInside(), (std::vector<Ref<Agent>>{&b}));
        b.navigationAgent()->Warp(Vector3(14, 0, 0));
        Seconds(0.1);
    }
    EXPECT_EQ(b.removed.subscriberCount(), outside);
    b.Remove(); // a second, harmless removal from the list
    EXPECT_TRUE(base->agentsInside().empty());
    // Standing in the volume does no damage; only a completed charge does.
    EXPECT_EQ(hits, 0);
}

TEST_F(PlayerHomeBaseTest, TheChargeEffectPlaysWhileAttackersAreInsideAndTheAttackEffectOnDamage) {
    auto effect = [this](const char* name) -> ParticleSystem& {
        SceneObject& o = scene().CreateObject(name, nullptr, false);
        // Switched off before the object is activated, so a playing effect can only have been
        // started by the base.
        o.AddComponent<ParticleSystem>().playOnAwake = false;
        o.SetActive(true);
        return *o.GetComponent<ParticleSystem>();
    };
    ParticleSystem& charge = effect("Charge");
    ParticleSystem& attack = effect("Attack");
    base->chargePfx = &charge;
    base->attackPfx = &attack;

    Agent& a = Walker(Vector3(20, 0, 0.5f));
    Agent& b = Walker(Vector3(20, 0, -0.5f));
    Seconds(0.1);
    EXPECT_TRUE(charge.isPlaying());
    a.Remove();
    // Stopping at the first departure would be wrong: the effect depends on whether the list of
    // agents inside is empty.
    EXPECT_TRUE(charge.isPlaying()); // one attacker is still inside
    b.Remove();
    EXPECT_FALSE(charge.isPlaying());

    const auto& player = engine->assets().Load<SimpleAlignment>("data/alignments/Player.json");
    const auto& enemy = engine->assets().Load<SimpleAlignment>("data/alignments/Enemy.json");
    base->TakeDamage(1.0f, base->position(), &player); // refused: no damage, no effect
    EXPECT_FALSE(attack.isPlaying());
    base->TakeDamage(1.0f, base->position(), &enemy);
    EXPECT_TRUE(attack.isPlaying());
}

// Each walker charges from x = 14, outside the base's volume. The kill comes after 0.25 s, while
// the charge is still running, and an undisturbed charge has landed its hit by 0.75 s. In each
// case the agent is removed exactly once and the enemy count drops by one, whether or not it did
// damage.
TEST_F(PlayerHomeBaseTest, TheChargeHitsOnceUnlessTheAgentDiesCannotHarmOrCarriesNoDamager) {
    struct Case {
        const char* name;
        bool killWhileCharging;
        bool harmless; // the agent's alignment may not harm the base
        bool withoutDamager;
        int expectedHits;
    };
    const Case cases[] = {
        {"charges and hits", false, false, false, 1},
        {"killed while charging", true, false, false, 0},
        {"cannot harm the base", false, true, false, 0},
        {"carries no damager", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hits = 0;
        // Read anew for each case, since the base is shared and keeps the damage from earlier
        // ones. One hit costs 1 health.
        const float health = base->configuration.currentHealth();
        Agent& agent = Walker(Vector3(14, 0, 0), c.harmless);
        // Immediate, so that the damager is already gone when the charge starts.
        if (c.withoutDamager)
            DestroyImmediate(*agent.GetComponent<Damager>());
        int removed = 0;
        const SubscriptionId id = agent.removed.Subscribe([&](DamageableBehaviour&) { ++removed; });
        const int enemies = LevelManager::instance()->numberOfEnemies();
        // Lets the end of the loop tell a walker that still exists in its pool from a copy that
        // was destroyed on removal.
        const Ref<SceneObject> object(&agent.sceneObject());

        ReachEnd(agent);
        EXPECT_TRUE(agent.GetComponent<HomeBaseAttacker>()->isChargingHomeBaseAttack());
        Seconds(0.25);
        if (c.killWhileCharging)
            agent.Kill();
        Seconds(0.5);
        EXPECT_EQ(hits, c.expectedHits);
        EXPECT_EQ(base->configuration.currentHealth(), health - static_cast<float>(c.expectedHits));
        EXPECT_EQ(removed, 1);
        EXPECT_EQ(LevelManager::instance()->numberOfEnemies(), enemies - 1);
        if (object) { // pooled: back in its pool
            EXPECT_FALSE(object->activeSelf());
            // The listener refers to `removed`, which ends with this pass. A pooled agent may be
            // handed out again for the next case, and its removal would then write to a variable
            // that no longer exists.
            agent.removed.Unsubscribe(id);
        }
    }
}

} // namespace
} // namespace hf
