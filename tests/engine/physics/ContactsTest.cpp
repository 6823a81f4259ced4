#include "PhysicsTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hf {
namespace {

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, KinematicBodyCrossingSphereTriggerEntersAndExitsOnce) {
    SphereCollider& trigger = SphereTrigger({0, 0, 0}, 1.0f);
    auto& rangeLog = trigger.sceneObject().AddComponent<ContactRecorder>();
    SceneObject& agent = Agent({-4, 0, 0});
    auto& agentLog = agent.AddComponent<ContactRecorder>();

    for (int i = 0; i < 40; ++i) {
        agent.transform().Translate({0.2f, 0, 0}, Space::World);
        Frames(1);
        if (i == 20) { // inside, halfway through
            EXPECT_EQ(rangeLog.enters, 1);
            EXPECT_EQ(rangeLog.exits, 0);
        }
    }
    EXPECT_EQ(rangeLog.enters, 1);
    EXPECT_EQ(rangeLog.exits, 1);
    EXPECT_EQ(rangeLog.lastOther, agent.GetComponent<Collider>());
    EXPECT_EQ(agentLog.enters, 1);
    EXPECT_EQ(agentLog.exits, 1);
    EXPECT_EQ(agentLog.lastOther, &trigger);
}

// Sphere agents in sphere and box triggers at once: hundreds of touching pairs, each
// entered once while the crowd shuffles inside and left once when it walks off.
TEST_F(ContactsTest, ACrowdInsideManyTriggersEntersAndExitsEachPairOnce) {
    constexpr int k_Triggers = 16, k_Agents = 24;
    std::vector<ContactRecorder*> triggerLogs, agentLogs;
    std::vector<SceneObject*> agents;
    for (int i = 0; i < k_Triggers; ++i) {
        const Vector3 at(0.1f * static_cast<float>(i), 0, 0);
        SceneObject& o = i % 2 ? SphereTrigger(at, 4.0f).sceneObject() : Object("box trigger", at);
        if (i % 2 == 0)
            WithCollider<BoxCollider>(o, true).SetSize({8, 8, 8});
        triggerLogs.push_back(&o.AddComponent<ContactRecorder>());
    }
    for (int i = 0; i < k_Agents; ++i) {
        SceneObject& o = SphereAgent({0.05f * static_cast<float>(i), 0, 1}, 0.3f);
        agentLogs.push_back(&o.AddComponent<ContactRecorder>());
        agents.push_back(&o);
    }
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < k_Agents; ++i) // a shuffle that stays well inside
            agents[static_cast<size_t>(i)]->transform().Translate({(i + frame) % 2 ? 0.3f : -0.3f, 0, 0},
                                                                  Space::World);
        Frames(1);
    }
    for (SceneObject* agent : agents)
        agent->transform().Translate({0, 0, 20}, Space::World);
    Frames(2);
    for (const ContactRecorder* log : triggerLogs) {
        EXPECT_EQ(log->enters, k_Agents);
        EXPECT_EQ(log->exits, k_Agents);
    }
    for (const ContactRecorder* log : agentLogs) {
        EXPECT_EQ(log->enters, k_Triggers);
        EXPECT_EQ(log->exits, k_Triggers);
    }
}

// Members of a crowd leave many triggers at once by walking off or by leaving play, in
// scattered order, come back and leave again: every pair is entered and left once for
// each visit, whichever side's bookkeeping each departure goes through.
TEST_F(ContactsTest, ACrowdLeavingAndComingBackInMixedWaysExitsEachPairOncePerVisit) {
    constexpr int k_Triggers = 12, k_Agents = 30;
    std::vector<ContactRecorder*> triggerLogs, agentLogs;
    std::vector<SceneObject*> agents;
    for (int i = 0; i < k_Triggers; ++i)
        triggerLogs.push_back(&SphereTrigger({0.1f * static_cast<float>(i), 0, 0}, 4.0f)
                                   .sceneObject()
                                   .AddComponent<ContactRecorder>());
    for (int i = 0; i < k_Agents; ++i) {
        SceneObject& o = SphereAgent({0.05f * static_cast<float>(i), 0, 1}, 0.3f);
        agentLogs.push_back(&o.AddComponent<ContactRecorder>());
        agents.push_back(&o);
    }
    Frames(2);
    // Every third agent leaves play, the next one walks off, the third stays; taken in an
    // order that starts in the middle of every list.
    auto leaveInScatteredOrder = [&](bool offsetByOne) {
        for (int k = 0; k < k_Agents; ++k) {
            const int i = (k * 7 + 11) % k_Agents;
            SceneObject& agent = *agents[static_cast<size_t>(i)];
            if ((i + (offsetByOne ? 1 : 0)) % 3 == 0)
                agent.SetActive(false);
            else if ((i + (offsetByOne ? 1 : 0)) % 3 == 1)
                agent.transform().Translate({0, 0, 20}, Space::World);
        }
        Frames(2);
    };
    auto comeBack = [&] {
        for (SceneObject* agent : agents) {
            agent->SetActive(true);
            if (agent->transform().position().z > 10.0f)
                agent->transform().Translate({0, 0, -20}, Space::World);
        }
        Frames(2);
    };
    leaveInScatteredOrder(false);
    comeBack();
    leaveInScatteredOrder(true);
    comeBack();
    for (SceneObject* agent : agents)
        agent->SetActive(false);
    Frames(2);
    // Agent i stays put in the first departure when i % 3 == 2, in the second when it is 1.
    int visits = 0;
    for (int i = 0; i < k_Agents; ++i) {
        const int own = 1 + (i % 3 != 2 ? 1 : 0) + (i % 3 != 1 ? 1 : 0);
        EXPECT_EQ(agentLogs[static_cast<size_t>(i)]->enters, k_Triggers * own) << "agent " << i;
        visits += own;
    }
    for (const ContactRecorder* log : triggerLogs) {
        EXPECT_EQ(log->enters, visits);
        EXPECT_EQ(log->exits, visits);
    }
}

// A still trigger among resting agents moves off and back, is switched off and on, and is
// destroyed, its place in the broadphase going to a trigger made elsewhere: each agent is
// left and met again every time, once, and the new trigger meets only the agents it
// reaches. (A still collider's own list of partners is the one these changes read.)
TEST_F(ContactsTest, AStillTriggerMovingOffSwitchedOffOrReplacedReachesEveryRestingAgentOnce) {
    constexpr int k_Agents = 12;
    SphereCollider& trigger = SphereTrigger({0, 0, 0}, 3.0f);
    auto& log = trigger.sceneObject().AddComponent<ContactRecorder>();
    std::vector<ContactRecorder*> agentLogs;
    for (int i = 0; i < k_Agents; ++i) {
        const float angle = 0.5f * static_cast<float>(i);
        SceneObject& agent = SphereAgent({std::cos(angle) * 1.5f, 0, std::sin(angle) * 1.5f}, 0.3f);
        agentLogs.push_back(&agent.AddComponent<ContactRecorder>());
    }
    auto expectVisits = [&](int enters, int exits) {
        EXPECT_EQ(log.enters, k_Agents * enters);
        EXPECT_EQ(log.exits, k_Agents * exits);
        for (const ContactRecorder* agentLog : agentLogs) {
            EXPECT_EQ(agentLog->enters, enters);
            EXPECT_EQ(agentLog->exits, exits);
        }
    };
    Frames(2);
    expectVisits(1, 0);
    trigger.transform().SetPosition({30, 0, 0});
    Frames(2);
    expectVisits(1, 1);
    trigger.transform().SetPosition({0, 0, 0});
    Frames(2);
    expectVisits(2, 1);
    trigger.SetEnabled(false);
    Frames(2);
    expectVisits(2, 2);
    trigger.SetEnabled(true);
    Frames(2);
    expectVisits(3, 2);

    DestroyImmediate(trigger.sceneObject());
    auto& far = SphereTrigger({30, 0, 0}, 3.0f).sceneObject().AddComponent<ContactRecorder>();
    SceneObject& visitor = SphereAgent({30, 0, 1}, 0.3f);
    Frames(3);
    for (const ContactRecorder* agentLog : agentLogs) {
        EXPECT_EQ(agentLog->enters, 3);
        EXPECT_EQ(agentLog->exits, 3);
    }
    EXPECT_EQ(far.enters, 1);
    visitor.transform().SetPosition({60, 0, 0});
    Frames(2);
    EXPECT_EQ(far.enters, 1);
    EXPECT_EQ(far.exits, 1);
}

TEST_F(ContactsTest, OverlappingBoundsWithoutTouchingShapesIsNoContact) {
    auto& log = SphereTrigger({0, 0, 0}, 1.0f).sceneObject().AddComponent<ContactRecorder>();
    SceneObject& agent = Object("corner", {0.8f, 0.8f, 0.8f});
    agent.AddComponent<Rigidbody>().SetIsKinematic(true);
    WithCollider<SphereCollider>(agent).SetRadius(0.1f); // inside the trigger's box, outside its sphere
    Frames(3);
    EXPECT_EQ(log.enters, 0);
    agent.transform().SetPosition({0.5f, 0.5f, 0.5f});
    Frames(1);
    EXPECT_EQ(log.enters, 1);
}

// A still trigger and a sphere agent whose bounds overlap are tested again only once one of
// them may have changed enough to change the answer. Creeping together or apart a little
// each step, they still hear of it in the very step they first touch, and in the step they
// part, whether the agent moves, the trigger moves or the trigger grows.
TEST_F(ContactsTest, CreepingTogetherOrApartIsHeardInTheStepItHappens) {
    enum class Change { AgentMoves, TriggerMoves, TriggerGrows };
    struct Case {
        const char* name;
        bool box; // a box trigger, else a sphere trigger, reaching 2 along x at first
        Change change;
    } const cases[] = {
        {"agent to sphere", false, Change::AgentMoves},   {"agent to box", true, Change::AgentMoves},
        {"sphere to agent", false, Change::TriggerMoves}, {"box to agent", true, Change::TriggerMoves},
        {"sphere growing", false, Change::TriggerGrows},  {"box growing", true, Change::TriggerGrows}};
    // The agent reaches 0.5: they touch from 2.5 apart, 2.815 - 0.03 * 11 away.
    constexpr float k_Start = 2.815f, k_Step = 0.03f;
    constexpr int k_In = 20, k_FirstTouch = 11, k_Parting = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& still = Object("still", {0, 0, 0});
        auto reach = [&](float r) {
            if (c.box)
                still.GetComponent<BoxCollider>()->SetSize({2 * r, 2 * r, 2 * r});
            else
                still.GetComponent<SphereCollider>()->SetRadius(r);
        };
        if (c.box)
            WithCollider<BoxCollider>(still, true);
        else
            WithCollider<SphereCollider>(still, true);
        reach(2.0f);
        auto& log = still.AddComponent<ContactRecorder>();
        SceneObject& agent = SphereAgent({k_Start, 0, 0}, 0.5f);
        // Sets how far the agent's centre is from the trigger's edge, plus the trigger's 2.
        auto apart = [&](float distance) {
            switch (c.change) {
            case Change::AgentMoves:
                agent.transform().SetPosition({distance, 0, 0});
                break;
            case Change::TriggerMoves:
                still.transform().SetPosition({k_Start - distance, 0, 0});
                break;
            case Change::TriggerGrows:
                reach(2.0f + k_Start - distance);
                break;
            }
        };
        Frames(3);
        for (int i = 1; i <= k_In; ++i) {
            apart(k_Start - k_Step * static_cast<float>(i));
            Frames(1);
            ASSERT_EQ(log.enters, i >= k_FirstTouch ? 1 : 0) << "step " << i;
        }
        const float deepest = k_Start - k_Step * static_cast<float>(k_In);
        for (int i = 1; i <= k_In; ++i) {
            apart(deepest + k_Step * static_cast<float>(i));
            Frames(1);
            ASSERT_EQ(log.exits, i >= k_Parting ? 1 : 0) << "step " << i;
        }
        EXPECT_EQ(log.enters, 1);
        DestroyImmediate(still);
        DestroyImmediate(agent);
    }
}

// A small sphere beside a turned box trigger and a capsule trigger, at points where the
// bounds overlap: only a sphere that reaches the shape itself is inside.
TEST_F(ContactsTest, SphereInsideTurnedBoxOrCapsuleTriggerOnlyWhereItReachesTheShape) {
    struct Case {
        const char* where;
        bool box; // else the capsule along x: height 4, radius 0.5
        Vector3 offset;
        bool inside;
    };
    const Case cases[] = {
        {"box side, in", true, {1.25f, 0, 0}, true},
        {"box corner, just reaching", true, {1.55f, 0, 0}, true},
        {"box corner, just short", true, {1.7f, 0, 0}, false},
        {"box bounds only", true, {1.2f, 0, 1.2f}, false},
        {"capsule end, reaching", false, {2.2f, 0, 0}, true},
        {"capsule end, short", false, {2.3f, 0, 0}, false},
        {"capsule rim, reaching", false, {1.7f, 0.45f, 0}, true},
        {"capsule bounds only", false, {1.9f, 0.55f, 0.55f}, false},
    };
    std::vector<ContactRecorder*> logs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Vector3 origin(20.0f * static_cast<float>(i), 0, 0); // each case far from the others
        SceneObject& trigger = Object("trigger", origin);
        if (c.box) {
            trigger.transform().SetRotation(AngleAxis(45.0f, {0, 1, 0}));
            WithCollider<BoxCollider>(trigger, true).SetSize({2, 1, 2});
        } else {
            CapsuleCollider& capsule = WithCollider<CapsuleCollider>(trigger, true);
            capsule.SetDirection(0);
            capsule.SetHeight(4.0f);
            capsule.SetRadius(0.5f);
        }
        logs.push_back(&trigger.AddComponent<ContactRecorder>());
        SceneObject& agent = Object("agent", origin + c.offset);
        agent.AddComponent<Rigidbody>().SetIsKinematic(true);
        WithCollider<SphereCollider>(agent).SetRadius(0.25f);
    }
    Frames(2);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(logs[i]->enters, cases[i].inside ? 1 : 0) << cases[i].where;
}

TEST_F(ContactsTest, StaticCollidersWithoutBodiesNeverReport) {
    auto& log = SphereTrigger({0, 0, 0}, 1.0f).sceneObject().AddComponent<ContactRecorder>();
    WithCollider<BoxCollider>(Object("wall", {0.5f, 0, 0}));
    Frames(3);
    EXPECT_EQ(log.enters, 0);
}

TEST_F(ContactsTest, LeavingPlayInsideATriggerReportsExit) {
    const std::pair<const char*, std::function<void(SceneObject&)>> cases[] = {
        {"deactivated", [](SceneObject& o) { o.SetActive(false); }},
        {"destroyed", [](SceneObject& o) { Destroy(o); }},
        {"destroyed now", [](SceneObject& o) { DestroyImmediate(o); }},
        {"collider disabled", [](SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"body disabled", [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetEnabled(false); }},
    };
    // A capsule agent and a sphere one: a sphere in a sphere trigger is tested apart.
    for (const bool sphere : {false, true})
        for (const auto& [name, leave] : cases) {
            SCOPED_TRACE(std::string(name) + (sphere ? ", sphere" : ", capsule"));
            SphereCollider& trigger = SphereTrigger({0, 0, 0}, 1.0f);
            auto& log = trigger.sceneObject().AddComponent<ContactRecorder>();
            SceneObject& agent = sphere ? Object("sphere agent", {0, 0, 0}) : Agent({0, 0, 0});
            if (sphere) {
                agent.AddComponent<Rigidbody>().SetIsKinematic(true);
                WithCollider<SphereCollider>(agent).SetRadius(0.3f);
            }
            const Ref<SceneObject> agentRef(agent);
            Frames(2);
            ASSERT_EQ(log.enters, 1);
            leave(agent);
            Frames(3);
            EXPECT_EQ(log.exits, 1);
            EXPECT_EQ(log.enters, 1);
            Destroy(trigger.sceneObject());
            if (agentRef)
                Destroy(*agentRef);
            Frames(1);
        }
}

TEST_F(ContactsTest, ReactivatedInsideEntersAgain) {
    auto& log = SphereTrigger({0, 0, 0}, 1.0f).sceneObject().AddComponent<ContactRecorder>();
    SceneObject& agent = Agent({0, 0, 0});
    Frames(2);
    agent.SetActive(false);
    Frames(1);
    agent.SetActive(true);
    Frames(2);
    EXPECT_EQ(log.enters, 2);
    EXPECT_EQ(log.exits, 1);
}

TEST_F(ContactsTest, LayerMatrixFiltersPairs) {
    engine->assets().project().SetLayersCollide(8, 9, false);
    struct Case {
        int agentLayer;
        int enters;
    } const cases[] = {{9, 0}, {10, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agentLayer);
        SphereCollider& trigger = SphereTrigger({0, 0, 0}, 1.0f, 8);
        auto& log = trigger.sceneObject().AddComponent<ContactRecorder>();
        SceneObject& agent = Agent({0, 0, 0}, c.agentLayer);
        Frames(2);
        EXPECT_EQ(log.enters, c.enters);
        Destroy(trigger.sceneObject());
        Destroy(agent);
        Frames(1);
    }
}

TEST_F(ContactsTest, LayerChangeTakesEffectOnTouchingPair) {
    engine->assets().project().SetLayersCollide(8, 9, false);
    auto& log = SphereTrigger({0, 0, 0}, 1.0f, 8).sceneObject().AddComponent<ContactRecorder>();
    SceneObject& agent = Agent({0, 0, 0}, 0);
    Frames(2);
    ASSERT_EQ(log.enters, 1);
    agent.SetLayer(9);
    Frames(2);
    EXPECT_EQ(log.exits, 1);
}

// With more objects moving in a frame than the world follows one by one, it brings every
// collider to its pose without reading its settings, unless a layer or shape changed.
TEST_F(ContactsTest, LayerAndShapeChangesTakeEffectWhileACrowdMoves) {
    engine->assets().project().SetLayersCollide(8, 9, false);
    std::vector<SceneObject*> crowd;
    for (int i = 0; i < 600; ++i)
        crowd.push_back(&Object("walker", {100.0f + static_cast<float>(i), 0, 0}));
    struct Case {
        const char* change;
        std::function<void(SphereCollider& trigger, SceneObject& agent)> make;
    } const cases[] = {
        {"layer", [](SphereCollider&, SceneObject& agent) { agent.SetLayer(9); }},
        {"radius", [](SphereCollider& trigger, SceneObject&) { trigger.SetRadius(0.25f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SphereCollider& trigger = SphereTrigger({0, 0, 0}, 1.0f, 8);
        auto& log = trigger.sceneObject().AddComponent<ContactRecorder>();
        SceneObject& agent = Agent({0.8f, 0, 0});
        for (int frame = 0; frame < 4; ++frame) {
            for (SceneObject* walker : crowd)
                walker->transform().SetPosition(walker->transform().position() + Vector3(0, 0, 0.01f));
            if (frame == 2) {
                ASSERT_EQ(log.enters, 1);
                c.make(trigger, agent);
            }
            Frames(1);
        }
        EXPECT_EQ(log.exits, 1);
        Destroy(trigger.sceneObject());
        Destroy(agent);
        Frames(1);
    }
}

// A sphere agent against a collider without a body, one of the two a trigger: the pairs a
// tower's range, a path node and a tower's own box make with each agent. Every change that
// parts the two reports one exit, and undoing it one enter, on both sides.
TEST_F(ContactsTest, ASphereAgentAgainstAStillColliderExitsAndEntersAgainThroughEveryChange) {
    // The still collider is on layer 8 and the agent on 0; layer 9 meets neither.
    engine->assets().project().SetLayersCollide(8, 9, false);
    engine->assets().project().SetLayersCollide(0, 9, false);
    struct Still {
        const char* name;
        bool agentIsTrigger;
        std::function<Collider&(SceneObject&)> make; // reaches 1 along x from its centre
    } const stills[] = {
        {"sphere trigger", false,
         [this](SceneObject& o) -> Collider& {
             SphereCollider& c = WithCollider<SphereCollider>(o, true);
             c.SetRadius(1.0f);
             return c;
         }},
        {"box trigger", false,
         [this](SceneObject& o) -> Collider& {
             BoxCollider& c = WithCollider<BoxCollider>(o, true);
             c.SetSize({2, 2, 2});
             return c;
         }},
        {"solid box, agent a trigger", true,
         [this](SceneObject& o) -> Collider& {
             BoxCollider& c = WithCollider<BoxCollider>(o);
             c.SetSize({2, 2, 2});
             return c;
         }},
    };
    struct Case {
        const char* change;
        std::function<void(Collider& still, SceneObject& agent, bool parted)> make;
    } const cases[] = {
        {"agent's layer", [](Collider&, SceneObject& agent, bool parted) { agent.SetLayer(parted ? 9 : 0); }},
        {"still collider's layer",
         [](Collider& still, SceneObject&, bool parted) { still.sceneObject().SetLayer(parted ? 9 : 8); }},
        {"agent's radius",
         [](Collider&, SceneObject& agent, bool parted) {
             agent.GetComponent<SphereCollider>()->SetRadius(parted ? 0.1f : 0.3f);
         }},
        {"ignored",
         [](Collider& still, SceneObject& agent, bool parted) {
             Physics::IgnoreCollision(still, *agent.GetComponent<Collider>(), parted);
         }},
        {"agent's body", [](Collider&, SceneObject& agent,
                            bool parted) { agent.GetComponent<Rigidbody>()->SetEnabled(!parted); }},
    };
    for (const Still& kind : stills)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.change);
            Collider& still = kind.make(Object("still", {0, 0, 0}, 8));
            auto& stillLog = still.sceneObject().AddComponent<ContactRecorder>();
            SceneObject& agent = SphereAgent({1.2f, 0, 0}, 0.3f); // 0.1 deep
            agent.GetComponent<SphereCollider>()->SetIsTrigger(kind.agentIsTrigger);
            auto& agentLog = agent.AddComponent<ContactRecorder>();
            Frames(2);
            ASSERT_EQ(stillLog.enters, 1);
            c.make(still, agent, true);
            Frames(2);
            EXPECT_EQ(stillLog.exits, 1);
            c.make(still, agent, false);
            Frames(2);
            EXPECT_EQ(stillLog.enters, 2);
            EXPECT_EQ(stillLog.exits, 1);
            EXPECT_EQ(agentLog.enters, 2);
            EXPECT_EQ(agentLog.exits, 1);
            Destroy(still.sceneObject());
            Frames(1);
            EXPECT_EQ(agentLog.exits, 2);
            Destroy(agent);
            Frames(1);
        }
}

TEST_F(ContactsTest, DynamicBodyHittingGroundReportsCollisionWithContacts) {
    SceneObject& ground = Object("ground", {0, -0.5f, 0});
    WithCollider<BoxCollider>(ground).SetSize({10, 1, 10});
    auto& groundLog = ground.AddComponent<ContactRecorder>();
    Rigidbody& ball = Projectile({0, 1, 0}, 0.25f, {0, 0, 0});
    auto& ballLog = ball.sceneObject().AddComponent<ContactRecorder>();
    Seconds(2);
    EXPECT_EQ(ballLog.collisions, 1);
    EXPECT_EQ(groundLog.collisions, 1);
    EXPECT_EQ(ballLog.lastOther, ground.GetComponent<Collider>());
    ASSERT_FALSE(ballLog.contacts.empty());
    EXPECT_NEAR(ballLog.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(ballLog.contacts[0].normal.y, 0.9f);    // from the ground towards the ball
    EXPECT_LT(groundLog.contacts[0].normal.y, -0.9f); // from the ball towards the ground
    EXPECT_NEAR(ball.position().y, 0.25f, 0.05f);     // resting on the ground
}

// A solid collider on a child of a dynamic body moves with the body without being what the
// body is solved with; it still collides with still solids. One on a kinematic body does not.
TEST_F(ContactsTest, ASolidFollowingADynamicBodyHitsStillSolidsAndOneOnAKinematicBodyDoesNot) {
    WithCollider<BoxCollider>(Object("ground", {0, -0.5f, 0})).SetSize({10, 1, 10});
    for (const bool kinematic : {false, true}) {
        SceneObject& carrier = Object("carrier", {kinematic ? 3.0f : -3.0f, 1.0f, 0});
        Rigidbody& body = carrier.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(false);
        WithCollider<SphereCollider>(carrier).SetRadius(0.1f);
        SceneObject& foot = Object("foot", {0, 0, 0});
        foot.transform().SetParent(&carrier.transform(), false);
        foot.transform().SetLocalPosition({0, -0.5f, 0});
        WithCollider<BoxCollider>(foot).SetSize({0.2f, 0.2f, 0.2f});
        auto& log = foot.AddComponent<ContactRecorder>();
        // Down until the foot is in the ground: the dynamic body at its velocity, the
        // kinematic one moved by hand.
        for (int i = 0; i < 40; ++i) {
            if (kinematic)
                carrier.transform().Translate({0, -0.02f, 0}, Space::World);
            else
                body.SetVelocity({0, -1.2f, 0});
            Frames(1);
        }
        EXPECT_LT(foot.transform().position().y, 0.0f);
        EXPECT_EQ(log.collisions, kinematic ? 0 : 1) << (kinematic ? "kinematic" : "dynamic");
    }
}

TEST_F(ContactsTest, IgnoreCollisionSwitchesContactsOffAndOn) {
    SceneObject& ground = Object("ground", {0, -0.5f, 0});
    BoxCollider& box = WithCollider<BoxCollider>(ground);
    box.SetSize({10, 1, 10});
    Rigidbody& ball = Projectile({0, 1, 0}, 0.25f, {0, 0, 0});
    auto& log = ball.sceneObject().AddComponent<ContactRecorder>();
    Collider& ballCollider = *ball.sceneObject().GetComponent<Collider>();

    Physics::IgnoreCollision(ballCollider, box);
    EXPECT_TRUE(Physics::GetIgnoreCollision(box, ballCollider));
    Seconds(1);
    EXPECT_EQ(log.collisions, 0);
    EXPECT_LT(ball.position().y, -1.0f); // fell through

    ball.SetPosition({0, -0.5f, 0}); // inside the box
    Physics::IgnoreCollision(ballCollider, box, false);
    Frames(1);
    EXPECT_EQ(log.collisions, 1);
}

TEST_F(ContactsTest, IgnoringATouchingTriggerReportsExit) {
    SphereCollider& trigger = SphereTrigger({0, 0, 0}, 1.0f);
    auto& log = trigger.sceneObject().AddComponent<ContactRecorder>();
    SceneObject& agent = Agent({0, 0, 0});
    Frames(2);
    Physics::IgnoreCollision(trigger, *agent.GetComponent<Collider>());
    Frames(2);
    EXPECT_EQ(log.exits, 1);
    Physics::IgnoreCollision(trigger, *agent.GetComponent<Collider>(), false);
    Frames(2);
    EXPECT_EQ(log.enters, 2);
}

TEST_F(ContactsTest, FastSmallProjectileHitsThinAgentOnlyWithContinuousDetection) {
    struct Case {
        CollisionDetectionMode mode;
        int hits;
    } const cases[] = {{CollisionDetectionMode::Continuous, 1}, {CollisionDetectionMode::Discrete, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneObject& agent = Agent({10.5f, 0, 0}); // 0.5 wide; a step moves the projectile 1 unit
        auto& log = agent.AddComponent<ContactRecorder>();
        Rigidbody& shot = Projectile({0, 0, 0}, 0.1f, {60, 0, 0});
        shot.SetUseGravity(false);
        shot.SetCollisionDetectionMode(c.mode);
        Frames(30);
        EXPECT_EQ(log.collisions, c.hits);
        Destroy(agent);
        Destroy(shot.sceneObject());
        Frames(1);
    }
}

} // namespace
} // namespace hf
