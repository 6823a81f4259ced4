/*
 * Checks the health model and the scene component that wraps it. The first tests use a bare model:
 * damage, healing, limits, the alignment check and the order of its events. The later ones run in
 * an engine and follow a hit through the component, which passes the model's death on as its own
 * events and reports the hit last. Models must have their maximum and starting health set before
 * they are initialised.
 */
#include "engine/core/Log.h"
#include "framework/DamageableBehaviour.h"
#include "framework/SimpleAlignment.h"
#include "framework/Targetable.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hf {
namespace {

// Records the order in which a health model's events arrive.
struct HealthEvents {
    // The listeners hold a pointer to this object, so it must stay in place, and alive, while the
    // model can still raise events.
    explicit HealthEvents(Damageable& d) {
        d.healthChanged.Subscribe([this](HealthChangeInfo i) { Add("healthChanged", i); });
        d.damaged.Subscribe([this](HealthChangeInfo i) { Add("damaged", i); });
        d.died.Subscribe([this](HealthChangeInfo i) { Add("died", i); });
        d.healed.Subscribe([this](HealthChangeInfo i) { Add("healed", i); });
        // This event carries no record, so the last one kept is that of the change before it.
        d.reachedMaxHealth.Subscribe([this] { names.push_back("reachedMaxHealth"); });
    }
    void Add(const char* name, const HealthChangeInfo& info) {
        names.push_back(name);
        last = info;
    }
    std::vector<std::string> names;
    HealthChangeInfo last;
};

// Builds a model at full health. The values are set before Init, which takes the current health
// from them. The alignment is not owned: the tests declare it before the model, so it lives
// longer.
Damageable Model(float health, SimpleAlignment* alignment = nullptr) {
    Damageable d;
    d.maxHealth = d.startingHealth = health;
    d.alignment.orlinObjectReference.Reset(alignment);
    d.Init();
    return d;
}

TEST(Damageable, LethalDamageLeavesZeroAndDiesOnce) {
    Damageable d = Model(5);
    HealthEvents events(d);
    HealthChangeInfo info;
    EXPECT_TRUE(d.TakeDamage(8, nullptr, info));
    // 5 - 8 would be -3, but health stops at 0 and the record shows the change from 5 to 0.
    EXPECT_EQ(d.currentHealth(), 0.0f);
    EXPECT_EQ(info.oldHealth, 5.0f);
    EXPECT_EQ(info.newHealth, 0.0f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"healthChanged", "damaged", "died"}));
    // A dead model refuses further damage and raises no event, so death is not reported twice.
    EXPECT_FALSE(d.TakeDamage(1, nullptr, info));
    EXPECT_EQ(events.names.size(), 3u);
}

TEST(Damageable, AlignmentGateIsOneDirectional) {
    SimpleAlignment player, enemy, neutral;
    // The attacker's own list decides whether damage passes. Only this direction is listed, so the
    // player can hurt the enemy but not the other way round.
    player.opponents.emplace_back(&enemy);
    Damageable enemyModel = Model(10, &enemy);
    Damageable playerModel = Model(10, &player);
    HealthChangeInfo info;

    EXPECT_TRUE(enemyModel.TakeDamage(2, &player, info));
    EXPECT_EQ(info.damageAlignment, &player);
    EXPECT_FALSE(playerModel.TakeDamage(2, &enemy, info)); // enemy lists no opponents
    EXPECT_FALSE(enemyModel.TakeDamage(2, &neutral, info));
    // A refused hit still fills in the record, with equal old and new values.
    EXPECT_EQ(info.oldHealth, info.newHealth);
    EXPECT_TRUE(playerModel.TakeDamage(2, nullptr, info)); // unaligned attacker always passes
    Damageable unaligned = Model(10);
    EXPECT_TRUE(unaligned.TakeDamage(2, &enemy, info)); // and so does an unaligned target
    EXPECT_EQ(enemyModel.currentHealth(), 8.0f);
    // Of the two hits on the player's model only the one without an alignment passed, so 10 - 2 is
    // left.
    EXPECT_EQ(playerModel.currentHealth(), 8.0f);
}

TEST(Damageable, HealingStopsAtMaximumAndReportsIt) {
    Damageable d = Model(10);
    // Set before the recorder subscribes, so that this change is missing from the list of events.
    d.SetHealth(7);
    HealthEvents events(d);
    HealthChangeInfo record = d.IncreaseHealth(5);
    EXPECT_EQ(d.currentHealth(), 10.0f);
    EXPECT_EQ(record.oldHealth, 7.0f);
    // 7 + 5 is cut to 10, and the record shows the health really gained, 3, not the 5 asked for.
    EXPECT_EQ(record.newHealth, 10.0f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"healthChanged", "healed", "reachedMaxHealth"}));

    d.SetHealth(0); // no death through SetHealth, but healing revives
    d.IncreaseHealth(2);
    EXPECT_EQ(d.currentHealth(), 2.0f);
}

TEST(Damageable, MaxHealthGuards) {
    Damageable d = Model(10);
    d.SetMaxHealth(0);
    d.SetMaxHealth(-3, 1);
    // A maximum of 0 or less is ignored as a whole: the starting health of 1 given with -3 is not
    // taken either.
    EXPECT_EQ(d.maxHealth, 10.0f);
    EXPECT_EQ(d.startingHealth, 10.0f);
    d.SetMaxHealth(20, 4);
    EXPECT_EQ(d.maxHealth, 20.0f);
    EXPECT_EQ(d.startingHealth, 4.0f);
    // Changing the maximum and the starting health leaves the current health alone.
    EXPECT_EQ(d.currentHealth(), 10.0f);

    LogCapture log;
    Damageable zero;
    zero.SetHealth(3);
    // With a maximum of 0 there is nothing to divide by. An error is logged and the maximum
    // becomes 1, so the result is 3 / 1.
    EXPECT_EQ(zero.normalisedHealth(), 3.0f);
    EXPECT_EQ(zero.maxHealth, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Max Health is 0"));
}

// An empty reference gives null, while one to an object of the wrong type throws, so a wiring
// mistake cannot pass for a missing alignment.
TEST(SerializableInterface, ReferenceThatIsNoAlignmentIsAnInvalidCast) {
    SerializableIAlignmentProvider ref;
    EXPECT_EQ(ref.GetInterface(), nullptr);
    Asset notAnAlignment;
    ref.orlinObjectReference.Reset(&notAnAlignment);
    EXPECT_THROW(ref.GetInterface(), InvalidCastError);
}

class DamageableBehaviourTest : public EngineTest {};

TEST_F(DamageableBehaviourTest, LethalHitRaisesDeathThenRemovalThenHit) {
    // Created inactive so that the health values are in place before activation starts the
    // component up.
    SceneObject& object = scene().CreateObject("Target", nullptr, false);
    auto& target = object.AddComponent<DamageableBehaviour>();
    target.configuration.maxHealth = target.configuration.startingHealth = 4;
    object.SetActive(true);

    std::vector<std::string> order;
    target.configuration.died.Subscribe([&](HealthChangeInfo) { order.push_back("model died"); });
    target.died.Subscribe([&](DamageableBehaviour&) { order.push_back("died"); });
    target.removed.Subscribe([&](DamageableBehaviour&) { order.push_back("removed"); });
    target.hit.Subscribe([&](HitInfo hit) {
        order.push_back("hit");
        EXPECT_EQ(hit.damagePoint(), Vector3(1, 2, 3));
    });
    // The model raises its death while the damage is being applied, and the component passes it on
    // as died and removed; hit follows once the model is done.
    target.TakeDamage(10, Vector3(1, 2, 3), nullptr);
    // The behaviour's own listener was subscribed first, at creation.
    EXPECT_EQ(order, (std::vector<std::string>{"died", "removed", "model died", "hit"}));

    order.clear();
    target.TakeDamage(1, Vector3(1, 2, 3), nullptr); // dead: refused, but still a hit
    EXPECT_EQ(order, (std::vector<std::string>{"hit"}));
}

TEST_F(DamageableBehaviourTest, KillIgnoresAlignment) {
    SimpleAlignment harmless;
    SceneObject& object = scene().CreateObject("Target", nullptr, false);
    auto& target = object.AddComponent<DamageableBehaviour>();
    target.configuration.maxHealth = target.configuration.startingHealth = 4;
    target.configuration.alignment.orlinObjectReference.Reset(&harmless);
    object.SetActive(true);
    // The alignment lists no opponents, not even itself, so 10 damage against 4 health is refused.
    target.TakeDamage(10, Vector3(0), &harmless);
    EXPECT_FALSE(target.isDead());
    target.Kill();
    EXPECT_TRUE(target.isDead());
}

TEST_F(DamageableBehaviourTest, TargetableStandingStillHasZeroVelocity) {
    SceneObject& object = scene().CreateObject("Target");
    object.transform().SetPosition(Vector3(3, 0, 3));
    auto& target = object.AddComponent<Targetable>();
    // The velocity is worked out as frames run, so frames must pass before it is read. The object
    // starts away from the origin, and that distance must not count as movement.
    Frames(3);
    EXPECT_EQ(target.velocity(), Vector3(0));
    object.transform().SetPosition(Vector3(3, 0, 4));
    Frames(1);
    // Just the sign is checked, because the size of the velocity depends on how long the frame
    // was.
    EXPECT_GT(target.velocity().z, 0.0f);
}

} // namespace
} // namespace hf
